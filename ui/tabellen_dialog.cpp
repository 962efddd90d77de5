#include "ui/tabellen_dialog.h"

#include "common/fehler.h"
#include "ui/knopfleiste.h"
#include "ui/meldungen.h"
#include "ui/modales_fenster.h"
#include "ui/stil.h"
#include "ui/zugang.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace zensomat {

std::vector<QLineEdit *> baue_tabellen_dialog(QWidget *dialog, const QString &titel,
    const QString &ueberschrift, const std::vector<TabellenZeile> &zeilen, Qt::Alignment feldtext,
    const QString &hinweis, std::function<void()> speichern, QWidget *oben, QWidget *unten)
{
    QFrame *rahmen = baue_modales_fenster(dialog, titel);
    setze_fensterrolle(dialog, QAccessible::Dialog);
    auto *raster = new QGridLayout(rahmen);
    raster->setContentsMargins(12, 12, 12, 12);

    auto *kopf = new QLabel(ueberschrift, rahmen);
    kopf->setFont(standard_schrift(10, true));
    kopf->setContentsMargins(0, 4, 0, 4);
    raster->addWidget(kopf, 0, 0, 1, 2, Qt::AlignHCenter);

    int zeile = 1;
    if (oben)
        raster->addWidget(oben, zeile++, 0, 1, 2);

    std::vector<QLineEdit *> felder;
    for (const TabellenZeile &z : zeilen) {
        auto *beschriftung = new QLabel(z.beschriftung, rahmen);
        // The error limits' grades come from their file as they stand.
        beschriftung->setTextFormat(Qt::PlainText);
        beschriftung->setContentsMargins(4, 2, 4, 2);
        raster->addWidget(beschriftung, zeile, 0, Qt::AlignRight);
        auto *feld = new QLineEdit(z.wert, rahmen);
        feld->setObjectName(u"note_%1"_s.arg(felder.size() + 1));
        feld->setAlignment(feldtext);
        setze_breite_in_zeichen(feld, 10);
        beschriftung->setBuddy(feld);
        raster->addWidget(feld, zeile, 1, Qt::AlignLeft);
        felder.push_back(feld);
        ++zeile;
    }

    if (!hinweis.isEmpty()) {
        auto *hinweis_zeile = new QLabel(hinweis, rahmen);
        setze_textfarbe(hinweis_zeile, HINWEISTEXT);
        hinweis_zeile->setContentsMargins(0, 8, 0, 2);
        raster->addWidget(hinweis_zeile, zeile, 0, 1, 2, Qt::AlignHCenter);
    }
    ++zeile;
    if (unten)
        raster->addWidget(unten, zeile++, 0, 1, 2, Qt::AlignHCenter);

    QDialogButtonBox *leiste = baue_knopfleiste(rahmen,
        {{QDialogButtonBox::Save, u"Speichern"_s}, {QDialogButtonBox::Cancel, u"Abbrechen"_s}});
    leiste->setContentsMargins(0, 10, 0, 0);
    raster->addWidget(leiste, zeile, 0, 1, 2);
    QObject::connect(leiste, &QDialogButtonBox::rejected, dialog, &QWidget::close);
    QObject::connect(leiste, &QDialogButtonBox::accepted, dialog, std::move(speichern));

    // No field is chosen for the teacher: the window itself takes the focus
    // when it becomes active, where Qt would otherwise give it to the first
    // field.
    dialog->setFocus();
    dialog->show();
    return felder;
}

void speichere_und_schliesse(QWidget *dialog, const std::function<void()> &speichern,
    const QString &misslungen, const std::function<void()> &gespeichert)
{
    try {
        speichern();
    } catch (const Fehler &fehler) {
        // The entries were fine: the disk or the folder is not, and the
        // previous file stays as it was.
        zeige_fehler(dialog, misslungen.arg(fehler.text()));
        return;
    }
    gespeichert();
    dialog->close();
}

} // namespace zensomat
