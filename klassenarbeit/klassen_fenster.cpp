/*
 * Shows the classes in a window and lets the teacher create them and add, import, rename or remove
 * names. A change is made on a copy of the selected class, which _speichere writes to disk; _lade
 * then reads the whole folder again, so the display follows the files and not the attempted
 * change. The position in cmb_klasse is also the index into m_klassen, so the two must be filled
 * together and in the same order. The list entries carry the student's id, by which renaming and
 * removing find their target.
 */
#include "klassenarbeit/klassen_fenster.h"

#include "common/fehler.h"
#include "ui/meldungen.h"
#include "ui/modales_fenster.h"
#include "ui/stil.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

KlassenFenster::KlassenFenster(QWidget *master, std::function<void()> geschlossen)
    : QWidget(master, Qt::Dialog)
    , m_geschlossen(std::move(geschlossen))
{
    setObjectName(u"KlassenFenster"_s);
    QFrame *rahmen = baue_modales_fenster(this, u"Klassen"_s);
    auto *raster = new QGridLayout(rahmen);
    raster->setContentsMargins(12, 12, 12, 12);

    _baue_klassenliste(rahmen, raster);
    _baue_einfuegen(rahmen, raster);

    lbl_fehler = new QLabel(rahmen);
    lbl_fehler->setObjectName(u"lbl_fehler"_s);
    lbl_fehler->setTextFormat(Qt::PlainText);
    lbl_fehler->setWordWrap(true);
    setze_textfarbe(lbl_fehler, u"#c62828"_s);
    raster->addWidget(lbl_fehler, 6, 0, 1, 3);
    auto *schliessen = new QPushButton(u"Schließen"_s, rahmen);
    raster->addWidget(schliessen, 7, 2, Qt::AlignRight);

    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    // This must follow the building of the widgets, since _lade fills cmb_klasse, m_namen and
    // lbl_fehler. The empty name selects the first class.
    _lade({});
    show();
    // Opened by the teacher, the window takes the keys at once.
    activateWindow();
    cmb_klasse->setFocus();
}

// The class to work on and its names, with what changes a name.
void KlassenFenster::_baue_klassenliste(QFrame *rahmen, QGridLayout *raster)
{
    cmb_klasse = new QComboBox(rahmen);
    cmb_klasse->setObjectName(u"cmb_klasse"_s);
    cmb_klasse->setMinimumContentsLength(12);
    auto *klasse_label = new QLabel(u"&Klasse:"_s, rahmen);
    klasse_label->setBuddy(cmb_klasse);
    auto *neu = new QPushButton(u"&Neue Klasse…"_s, rahmen);
    raster->addWidget(klasse_label, 0, 0);
    raster->addWidget(cmb_klasse, 0, 1);
    raster->addWidget(neu, 0, 2);

    m_namen = new QListWidget(rahmen);
    m_namen->setObjectName(u"namen"_s);
    m_namen->setMinimumSize(260, 320);
    // The list spans rows 1 to 4 and two columns, level with the label, input field and two
    // buttons that _baue_einfuegen puts in the third column.
    raster->addWidget(m_namen, 1, 0, 4, 2);
    auto *umbenennen = new QPushButton(u"&Umbenennen…"_s, rahmen);
    auto *entfernen = new QPushButton(u"&Entfernen"_s, rahmen);
    raster->addWidget(umbenennen, 5, 0);
    raster->addWidget(entfernen, 5, 1, Qt::AlignLeft);

    connect(cmb_klasse, &QComboBox::currentIndexChanged, this, &KlassenFenster::_zeige_klasse);
    connect(neu, &QPushButton::clicked, this, &KlassenFenster::_neue_klasse);
    connect(umbenennen, &QPushButton::clicked, this, &KlassenFenster::_umbenennen);
    connect(entfernen, &QPushButton::clicked, this, &KlassenFenster::_entfernen);
}

// Names pasted or typed, one per line, or imported from a file.
void KlassenFenster::_baue_einfuegen(QFrame *rahmen, QGridLayout *raster)
{
    auto *einfuegen_label
        = new QLabel(u"Namen einfügen, einer pro &Zeile\n(auch eine Spalte aus einer Tabelle,\n"
                     "„Nachname, Vorname“ geht):"_s,
            rahmen);
    m_einfuegen = new QPlainTextEdit(rahmen);
    m_einfuegen->setObjectName(u"einfuegen"_s);
    // Tab moves on to the next control instead of typing a tab, so the field can be left by
    // keyboard; pasted tabs still arrive.
    m_einfuegen->setTabChangesFocus(true);
    m_einfuegen->setMinimumWidth(260);
    einfuegen_label->setBuddy(m_einfuegen);
    auto *hinzufuegen = new QPushButton(u"&Hinzufügen"_s, rahmen);
    auto *importieren = new QPushButton(u"Datei &importieren…"_s, rahmen);
    raster->addWidget(einfuegen_label, 1, 2);
    raster->addWidget(m_einfuegen, 2, 2);
    raster->addWidget(hinzufuegen, 3, 2, Qt::AlignLeft);
    raster->addWidget(importieren, 4, 2, Qt::AlignLeft | Qt::AlignTop);

    connect(hinzufuegen, &QPushButton::clicked, this, &KlassenFenster::_einfuegen);
    connect(importieren, &QPushButton::clicked, this, &KlassenFenster::_importieren);
}

KlassenFenster::~KlassenFenster()
{
    // Calling an empty std::function would throw, and a throw out of a destructor ends the
    // program.
    if (m_geschlossen)
        m_geschlossen();
}

void KlassenFenster::_lade(const QString &waehlen)
{
    const Klassenliste liste = lade_klassen(klassen_ordner());
    // Replacing the vector ends the life of pointers that _klasse gave out earlier.
    m_klassen = liste.klassen;
    lbl_fehler->setText(liste.fehler.join(u'\n'));
    // Without the blocker, clearing and refilling the box would run _zeige_klasse in between, on a
    // half-filled box. The display is therefore updated once by hand at the end.
    const QSignalBlocker stumm(cmb_klasse);
    cmb_klasse->clear();
    for (const Klasse &klasse : m_klassen)
        cmb_klasse->addItem(klasse.name);
    const int index = cmb_klasse->findText(waehlen);
    // A name that isn't found, for instance that of a new class whose save failed, falls back to
    // the first entry. With no classes at all the box has no current index, and _klasse returns
    // null.
    cmb_klasse->setCurrentIndex(index >= 0 ? index : 0);
    _zeige_klasse();
}

Klasse *KlassenFenster::_klasse()
{
    const int index = cmb_klasse->currentIndex();
    if (index < 0 || std::size_t(index) >= m_klassen.size())
        return nullptr;
    // The pointer is good only until the next _lade, so the slots copy the class before they
    // change it.
    return &m_klassen.at(std::size_t(index));
}

void KlassenFenster::_zeige_klasse()
{
    m_namen->clear();
    const Klasse *klasse = _klasse();
    if (!klasse)
        return;
    for (const Schueler &schueler : klasse->schueler) {
        auto *eintrag = new QListWidgetItem(schueler.name(), m_namen);
        eintrag->setData(Qt::UserRole, schueler.id);
    }
    // Selecting the first row gives renaming and removing a target at once; only an empty class
    // leaves them without one.
    if (m_namen->count() > 0)
        m_namen->setCurrentRow(0);
}

// The argument must not refer into m_klassen: _lade replaces that vector before it looks up the
// name passed to it. After a failed save the reload brings back what is on disk, and the change is
// dropped.
void KlassenFenster::_speichere(const Klasse &geaendert)
{
    try {
        speichere_klasse(geaendert, klassen_ordner());
    } catch (const Fehler &fehler) {
        zeige_fehler(this, fehler.text());
    }
    _lade(geaendert.name);
}

void KlassenFenster::_neue_klasse()
{
    const auto eingabe = frage_eingabe(this, u"Neue Klasse"_s, u"Name der Klasse (z. B. 7b):"_s);
    if (!eingabe)
        return;
    const QString name = bereinige_namen(*eingabe);
    // 40 matches the limit that lies_klassen_json sets for the name; a longer one could be written
    // but not read back.
    if (name.isEmpty() || name.size() > 40) {
        zeige_fehler(this, u"Der Name einer Klasse hat 1 bis 40 Zeichen."_s);
        return;
    }
    for (const Klasse &klasse : m_klassen) {
        // The file names are compared too, since "7/b" and "7:b" would share one file. The folder
        // plays no part in that, so it is left empty.
        if (klasse.name.compare(name, Qt::CaseInsensitive) == 0
            || klassen_datei({}, klasse.name) == klassen_datei({}, name)) {
            zeige_fehler(this, u"Die Klasse %1 gibt es schon."_s.arg(klasse.name));
            return;
        }
    }
    Klasse neu;
    neu.name = name;
    _speichere(neu);
    m_einfuegen->setFocus();
}

void KlassenFenster::_einfuegen()
{
    Klasse *klasse = _klasse();
    if (!klasse) {
        zeige_fehler(this, u"Bitte zuerst eine Klasse anlegen („Neue Klasse…“)."_s);
        return;
    }
    Klasse geaendert = *klasse;
    try {
        // On an error the input field keeps its text, so the teacher can correct the name and try
        // again.
        fuege_hinzu(geaendert, lies_namensliste(m_einfuegen->toPlainText()), m_ordnung);
    } catch (const Fehler &fehler) {
        zeige_fehler(this, fehler.text());
        return;
    }
    m_einfuegen->clear();
    _speichere(geaendert);
}

void KlassenFenster::_importieren()
{
    Klasse *klasse = _klasse();
    if (!klasse) {
        zeige_fehler(this, u"Bitte zuerst eine Klasse anlegen („Neue Klasse…“)."_s);
        return;
    }
    const QString pfad = QFileDialog::getOpenFileName(
        this, u"Namensliste importieren"_s, {}, u"Listen (*.csv *.txt);;Alle Dateien (*)"_s);
    // A cancelled file dialog returns an empty path.
    if (pfad.isEmpty())
        return;
    Klasse geaendert = *klasse;
    try {
        // Apart from the source of the names this is the same step as in _einfuegen, so the same
        // checks apply and one bad name stops the whole import.
        fuege_hinzu(geaendert, lies_namensdatei(pfad), m_ordnung);
    } catch (const Fehler &fehler) {
        zeige_fehler(this, fehler.text());
        return;
    }
    _speichere(geaendert);
}

void KlassenFenster::_umbenennen()
{
    Klasse *klasse = _klasse();
    QListWidgetItem *eintrag = m_namen->currentItem();
    if (!klasse || !eintrag)
        return;
    const auto eingabe = frage_eingabe(this, u"Umbenennen"_s,
        u"Neuer Name für %1 („Vorname Nachname“ oder „Nachname, Vorname“):"_s.arg(eintrag->text()));
    if (!eingabe)
        return;
    Klasse geaendert = *klasse;
    try {
        const std::vector<Name> namen = lies_namensliste(*eingabe);
        // The input is parsed as a name list so that both spellings work, which means it could
        // also yield no name or several. The throw is caught just below and shown like an error
        // from benenne_um.
        if (namen.size() != 1)
            throw Fehler(u"Bitte genau einen Namen eingeben."_s);
        benenne_um(geaendert, eintrag->data(Qt::UserRole).toInt(), namen.front(), m_ordnung);
    } catch (const Fehler &fehler) {
        zeige_fehler(this, fehler.text());
        return;
    }
    _speichere(geaendert);
}

void KlassenFenster::_entfernen()
{
    Klasse *klasse = _klasse();
    QListWidgetItem *eintrag = m_namen->currentItem();
    if (!klasse || !eintrag)
        return;
    if (!frage(this, u"Entfernen"_s,
            u"Möchtest du %1 aus der Klasse %2 entfernen?\n\nEingetragene Noten in "
            "Klassenarbeiten bleiben erhalten."_s.arg(eintrag->text(), klasse->name)))
        return;
    Klasse geaendert = *klasse;
    // The id and not the shown name picks the student. No try is needed here, since entferne
    // raises no Fehler and _speichere handles its own.
    entferne(geaendert, eintrag->data(Qt::UserRole).toInt());
    _speichere(geaendert);
}

} // namespace zensomat
