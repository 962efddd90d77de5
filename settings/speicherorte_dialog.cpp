/*
 * Lets the user set the folders for CSV and PDF files. The constructor fills two fields from
 * APP_CONFIG, and the choose buttons only replace the text in them. Saving is the one step that
 * changes settings: it puts both texts into APP_CONFIG first and then writes the file, so memory
 * and file can differ when writing fails. The folder chooser sits behind a replaceable function
 * that applies to the whole process.
 */
#include "settings/speicherorte_dialog.h"

#include "config/einstellungen.h"
#include "config/orte.h"
#include "ui/meldungen.h"
#include "ui/modales_fenster.h"
#include "ui/stil.h"
#include "ui/zugang.h"

#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// The static is created on first use, empty, and returned by reference so that setze_ordnerwahl
// can assign to it.
Ordnerwahl &ordnerwahl()
{
    static Ordnerwahl wahl;
    return wahl;
}

QString waehle_ordner(QWidget *eltern, const QString &titel)
{
    if (ordnerwahl())
        return ordnerwahl()(eltern, titel);
    // The text already in the field is not passed on as the starting folder.
    return QFileDialog::getExistingDirectory(eltern, titel);
}

} // namespace

void setze_ordnerwahl(Ordnerwahl wahl)
{
    ordnerwahl() = std::move(wahl);
}

// Qt::Dialog makes this a window of its own although it has a parent; `root` still owns it.
SpeicherorteDialog::SpeicherorteDialog(QWidget *root)
    : QWidget(root, Qt::Dialog)
{
    setObjectName(u"SpeicherorteDialog"_s);
    QFrame *rahmen = baue_modales_fenster(this, u"Speicherorte festlegen"_s);
    setze_fensterrolle(this, QAccessible::Dialog);
    auto *raster = new QGridLayout(rahmen);
    // 12 px of frame padding and 4 px around every cell of the two folder rows.
    raster->setContentsMargins(16, 16, 16, 12);
    raster->setSpacing(8);

    // Builds one row and returns its field and button. `schluessel` is both the field's object
    // name and its key in section "paths", so renaming it affects stored settings as well.
    const auto ordnerzeile = [&](int zeile, const QString &beschriftung, const QString &schluessel,
                                 const QString &art) {
        auto *label = new QLabel(beschriftung, rahmen);
        raster->addWidget(label, zeile, 0, Qt::AlignRight);
        auto *feld = new QLineEdit(rahmen);
        feld->setObjectName(schluessel);
        setze_breite_in_zeichen(feld, 45);
        const QString wert = APP_CONFIG.wert(u"paths"_s, schluessel);
        // Only a null value is replaced by the application folder, shown with the platform's
        // separators. A stored text appears unchanged, and one that is stored but empty leaves the
        // field empty.
        feld->setText(wert.isNull() ? QDir::toNativeSeparators(CONFIG_DIR()) : wert);
        label->setBuddy(feld);
        feld->setAccessibleName(beschriftung);
        raster->addWidget(feld, zeile, 1);
        auto *knopf = new QPushButton(u"Ordner wählen…"_s, rahmen);
        // Two buttons of the same caption: the name says which folder.
        knopf->setAccessibleName(u"Ordner wählen… (%1)"_s.arg(art));
        raster->addWidget(knopf, zeile, 2);
        return std::pair {feld, knopf};
    };
    QPushButton *csv_knopf = nullptr;
    QPushButton *pdf_knopf = nullptr;
    // The field goes into the member because choosing and saving read it later; the button is
    // needed only for the connections below.
    std::tie(csv_entry, csv_knopf) = ordnerzeile(1, u"CSV-Ordner:"_s, u"csv_dir"_s, u"CSV"_s);
    std::tie(pdf_entry, pdf_knopf) = ordnerzeile(2, u"PDF-Ordner:"_s, u"pdf_dir"_s, u"PDF"_s);
    connect(csv_knopf, &QPushButton::clicked, this, &SpeicherorteDialog::choose_csv);
    connect(pdf_knopf, &QPushButton::clicked, this, &SpeicherorteDialog::choose_pdf);

    auto *hinweis
        = new QLabel(u"Hinweis: Bestehende Dateien bleiben an ihrem bisherigen Ort.\n"
                     u"Neue Dateien werden ab jetzt in die gewählten Ordner geschrieben."_s,
            rahmen);
    hinweis->setObjectName(u"hinweis"_s);
    hinweis->setAlignment(Qt::AlignCenter);
    hinweis->setContentsMargins(0, 4, 0, 6);
    setze_textfarbe(hinweis, NEBENTEXT);
    raster->addWidget(hinweis, 3, 0, 1, 3, Qt::AlignHCenter);

    auto *abbrechen = new QPushButton(u"Abbrechen"_s, rahmen);
    auto *speichern = new QPushButton(u"Speichern"_s, rahmen);
    raster->addWidget(abbrechen, 4, 0, Qt::AlignLeft | Qt::AlignBottom);
    // Both buttons at the window's edges, as in every dialog of the program.
    raster->addWidget(speichern, 4, 1, 1, 2, Qt::AlignRight | Qt::AlignBottom);
    // Closing leaves out save_and_close, so edited fields are dropped and APP_CONFIG stays as it
    // is.
    connect(abbrechen, &QPushButton::clicked, this, &QWidget::close);
    connect(speichern, &QPushButton::clicked, this, &SpeicherorteDialog::save_and_close);

    // The window itself takes the focus when it becomes active, where Qt would
    // give it to the first field.
    setFocus();
    show();
}

void SpeicherorteDialog::_choose(QLineEdit *feld, const QString &titel)
{
    const QString ordner = waehle_ordner(this, titel);
    // An empty answer means the choice was cancelled, and the field keeps its text. A chosen
    // folder is not stored before saving.
    if (!ordner.isEmpty())
        feld->setText(ordner);
}

void SpeicherorteDialog::choose_csv()
{
    _choose(csv_entry, u"Ordner für CSV-Dateien wählen"_s);
}

void SpeicherorteDialog::choose_pdf()
{
    _choose(pdf_entry, u"Ordner für PDF-Dateien wählen"_s);
}

// APP_CONFIG changes before the file is written. If writing fails, the dialog stays open for
// another try, but Abbrechen no longer takes the new folders back.
void SpeicherorteDialog::save_and_close()
{
    // The new folders hold for this run even when the file cannot be written.
    setze_speicherorte(APP_CONFIG, csv_entry->text(), pdf_entry->text(), CONFIG_DIR());
    // Declared outside the try block because the success message needs it. It stays empty unless
    // save_app_config returns the path under which an unreadable old file was kept.
    QString sicherung;
    try {
        sicherung = save_app_config(APP_CONFIG);
    } catch (const std::exception &fehler) {
        zeige_fehler(this,
            u"Die Speicherorte konnten nicht in die Einstellungsdatei geschrieben werden.\n"
            u"Die gewählten Ordner gelten trotzdem, bis Zensomat beendet wird.\n\n"_s
                + QString::fromUtf8(fehler.what()));
        return;
    }
    QString text = u"Die Speicherorte wurden gespeichert.\n\n"
                   u"Neue Dateien werden ab jetzt in diesen Ordnern abgelegt."_s;
    // arg() is applied to the added sentence alone, before it is appended to the message.
    if (!sicherung.isEmpty())
        text
            += u"\n\nDie bisherige Einstellungsdatei war fehlerhaft und konnte nicht gelesen "
               u"werden. Sie wurde als „%1“ aufbewahrt."_s.arg(QDir::toNativeSeparators(sicherung));
    zeige_meldung(this, MeldungsArt::Information, u"Gespeichert"_s, text);
    close();
}

SpeicherorteDialog *open_speicherorte_dialog(QWidget *root)
{
    // The constructor shows the window itself, so creating it is enough. `root` owns the result;
    // the caller must not hold it beyond the parent's life.
    return new SpeicherorteDialog(root);
}

} // namespace zensomat
