// The class-test screen's grid: its rows built from the test, the keys that
// move between them, a typed mark graded at once and a row's grade shown.

#include "klassenarbeit/klassenarbeit_gui.h"

#include "common/zahlen.h"
#include "grading/noten.h"
#include "grading/punkteschluessel.h"
#include "klassenarbeit/klassenarbeit_gui_teile.h"
#include "ui/ergebnis_rahmen.h"
#include "ui/stil.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// The grid's columns.
enum Spalte { NAME, EINGABE, NOTE, BESCHREIBUNG, PROZENT, AENDERUNG, BEMERKUNG };

// Fixed, so a long reason or grade description does not push the columns after it aside while
// marks are typed.
constexpr int BESCHREIBUNG_BREITE = 130;
constexpr int BEMERKUNG_BREITE = 140;

// A rank for comparing grades: the 15 with tendency in their order, any
// other text by its base grade.
int rang(const QString &note)
{
    // A smaller rank is a better grade. A text not in the list gets its base grade times 3 minus
    // 2: 2 gives 4, and 6 gives 16, behind the 15 listed grades at 0 to 14.
    const qsizetype i = NOTEN_MIT_TENDENZ.indexOf(note);
    return i >= 0 ? int(i) : grundnote(note) * 3 - 2;
}

} // namespace

// Builds all rows anew from m_arbeit. Row i of m_zeilen belongs to row i of the test, and the
// handlers rely on that shared index.
void KlassenarbeitGUI::_baue_raster()
{
    // Takes the old labels and fields with it, so m_zeilen, which points to them, is emptied at
    // once. On the first call m_raster is null and the delete does nothing.
    delete m_raster;
    m_zeilen.clear();
    m_raster = new QWidget(m_rollbereich);
    auto *gitter = new QGridLayout(m_raster);
    gitter->setContentsMargins(4, 4, 4, 4);
    gitter->setVerticalSpacing(2);
    const bool punkte = m_arbeit->art == Arbeitsart::Punkte;
    // The position in this list is the column, so the order must match the enum Spalte. A
    // dictation keeps the percent column with an empty heading, so the columns after it keep their
    // numbers.
    const QStringList koepfe {u"Name"_s, punkte ? u"Punkte"_s : u"Fehler"_s, u"Note"_s,
        u"Beschreibung"_s, punkte ? u"Prozent"_s : QString(), u"Änderung"_s, u"Bemerkung"_s};
    for (qsizetype spalte = 0; spalte < koepfe.size(); ++spalte) {
        auto *kopf = zelle(m_raster, koepfe.at(spalte));
        kopf->setFont(standard_schrift(10, true));
        gitter->addWidget(kopf, 0, int(spalte));
    }
    for (std::size_t i = 0; i < m_arbeit->zeilen.size(); ++i) {
        // The row has to be stored first, because _ordne_zeile_ein reads it back from m_zeilen.
        m_zeilen.push_back(_baue_zeile(i));
        _ordne_zeile_ein(gitter, i);
    }
    // The empty row below the last student takes the spare height, so a small class stays together
    // at the top. With 25 students in rows 1 to 25 that is row 26.
    gitter->setRowStretch(int(m_zeilen.size()) + 1, 1);
    // Set only now that the layout is filled; the scroll area owns the widget from here on.
    m_rollbereich->setWidget(m_raster);
}

KlassenarbeitGUI::Zeile KlassenarbeitGUI::_baue_zeile(std::size_t i)
{
    const ArbeitsZeile &daten = m_arbeit->zeilen.at(i);
    Zeile zeile {};
    zeile.name = zelle(m_raster, daten.name);
    zeile.name->setFixedWidth(170);
    // An empty set means the class list was not read, and then nobody counts as having left.
    if (!m_in_der_klasse.isEmpty() && !m_in_der_klasse.contains(daten.id)) {
        // Left the class; the paper already entered stays.
        zeile.name->setToolTip(u"nicht mehr in der Klasse"_s);
        zeile.name->setAccessibleDescription(u"nicht mehr in der Klasse"_s);
        setze_textfarbe(zeile.name, u"#777"_s);
    }
    zeile.eingabe = new QLineEdit(daten.eingabe, m_raster);
    zeile.eingabe->setObjectName(u"eingabe_%1"_s.arg(i));
    zeile.eingabe->setAccessibleName(daten.name);
    zeile.eingabe->setMaxLength(20);
    zeile.eingabe->setAlignment(Qt::AlignRight);
    setze_breite_in_zeichen(zeile.eingabe, 6);
    // Sends the field's keys through eventFilter first, which moves between the rows.
    zeile.eingabe->installEventFilter(this);
    zeile.name->setBuddy(zeile.eingabe);
    zeile.note = zelle(m_raster);
    zeile.note->setObjectName(u"note_%1"_s.arg(i));
    zeile.note->setFont(standard_schrift(10, true));
    zeile.beschreibung = zelle(m_raster);
    zeile.beschreibung->setObjectName(u"beschreibung_%1"_s.arg(i));
    zeile.beschreibung->setFixedWidth(BESCHREIBUNG_BREITE);
    zeile.prozent = zelle(m_raster);
    zeile.prozent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    zeile.aenderung = zelle(m_raster);
    zeile.aenderung->setObjectName(u"aenderung_%1"_s.arg(i));
    zeile.bemerkung = new QLineEdit(daten.bemerkung, m_raster);
    zeile.bemerkung->setObjectName(u"bemerkung_%1"_s.arg(i));
    zeile.bemerkung->setAccessibleName(u"Bemerkung für "_s + daten.name);
    zeile.bemerkung->setMaxLength(MAX_TEXTLAENGE);
    zeile.bemerkung->setFixedWidth(BEMERKUNG_BREITE);
    zeile.bemerkung->installEventFilter(this);
    return zeile;
}

void KlassenarbeitGUI::_ordne_zeile_ein(QGridLayout *gitter, std::size_t i)
{
    const Zeile &zeile = m_zeilen.at(i);
    // Row 0 of the grid holds the headings.
    const int r = int(i) + 1;
    gitter->addWidget(zeile.name, r, NAME);
    gitter->addWidget(zeile.eingabe, r, EINGABE);
    gitter->addWidget(zeile.note, r, NOTE);
    gitter->addWidget(zeile.beschreibung, r, BESCHREIBUNG);
    gitter->addWidget(zeile.prozent, r, PROZENT);
    gitter->addWidget(zeile.aenderung, r, AENDERUNG);
    gitter->addWidget(zeile.bemerkung, r, BEMERKUNG);
    // textEdited comes from typing only, not from setText, so filling a field by code neither
    // grades nor saves. The index is captured by value and stays right because a rebuilt grid
    // replaces the fields and their connections together.
    connect(zeile.eingabe, &QLineEdit::textEdited, this,
        [this, i](const QString &text) { _eingabe_geaendert(i, text); });
    connect(zeile.bemerkung, &QLineEdit::textEdited, this,
        [this, i](const QString &text) { _bemerkung_geaendert(i, text); });
}

// Handles the moving keys of the two fields in each row. True swallows the key; everything else
// goes on to the base class and so to the field.
bool KlassenarbeitGUI::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() != QEvent::KeyPress)
        return QFrame::eventFilter(objekt, ereignis);
    const auto *taste = static_cast<QKeyEvent *>(ereignis);
    const auto treffer
        = std::find_if(m_zeilen.begin(), m_zeilen.end(), [objekt](const Zeile &zeile) {
              return zeile.eingabe == objekt || zeile.bemerkung == objekt;
          });
    // Shift+Tab and the Alt shortcuts keep their usual effect. The keypad flag is left out of the
    // test so that Enter on the number pad counts as a plain key.
    if (treffer == m_zeilen.end() || (taste->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QFrame::eventFilter(objekt, ereignis);
    const auto i = std::distance(m_zeilen.begin(), treffer);
    const bool in_bemerkung = treffer->bemerkung == objekt;
    // Right at the end of the number goes to the remark, Left at the
    // remark's start back; elsewhere the keys move the cursor.
    if (!in_bemerkung && taste->key() == Qt::Key_Right
        && treffer->eingabe->cursorPosition() == treffer->eingabe->text().size()) {
        treffer->bemerkung->setFocus(Qt::TabFocusReason);
        m_rollbereich->ensureWidgetVisible(treffer->bemerkung);
        return true;
    }
    if (in_bemerkung && taste->key() == Qt::Key_Left && treffer->bemerkung->cursorPosition() == 0) {
        treffer->eingabe->setFocus(Qt::TabFocusReason);
        treffer->eingabe->selectAll();
        return true;
    }
    int ziel = -1;
    switch (taste->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
    case Qt::Key_Tab:
        // Tab is caught here before Qt's own focus order, which would lead elsewhere than to the
        // same column of the next row.
        ziel = int(i) + 1;
        break;
    case Qt::Key_Up:
        ziel = int(i) - 1;
        break;
    default:
        return QFrame::eventFilter(objekt, ereignis);
    }
    // Up in the first row gives -1, and Down in the last of 25 rows gives 25; neither is a row, so
    // the focus stays. The key is swallowed all the same, so Tab does not leave the grid at its
    // end.
    if (ziel >= 0 && ziel < int(m_zeilen.size())) {
        const Zeile &neu = m_zeilen.at(std::size_t(ziel));
        QLineEdit *feld = in_bemerkung ? neu.bemerkung : neu.eingabe;
        feld->setFocus(Qt::TabFocusReason);
        feld->selectAll();
        m_rollbereich->ensureWidgetVisible(feld);
    }
    return true;
}

// Runs at every keystroke, so half-typed entries are stored and graded too. The save comes last:
// if it fails, the grade and figures are already on screen.
void KlassenarbeitGUI::_eingabe_geaendert(std::size_t zeile, const QString &text)
{
    if (!m_arbeit || zeile >= m_arbeit->zeilen.size())
        return;
    m_arbeit->zeilen.at(zeile).eingabe = text;
    // Only this row is graded, with the key as it stands now. m_ergebnisse must have as many
    // entries as the test has rows, or at() throws.
    m_ergebnisse.at(zeile) = Bewerter(*m_arbeit).bewerte(text);
    // A new entry is looked at: its mark goes.
    m_zeilen.at(zeile).vorher.reset();
    _zeige_zeile(zeile);
    zeige_auswertung();
    _speichere();
}

// A remark has no effect on grade or figures, so it is only stored and saved.
void KlassenarbeitGUI::_bemerkung_geaendert(std::size_t zeile, const QString &text)
{
    if (!m_arbeit || zeile >= m_arbeit->zeilen.size())
        return;
    m_arbeit->zeilen.at(zeile).bemerkung = text;
    _speichere();
}

void KlassenarbeitGUI::_zeige_zeile(std::size_t i)
{
    Zeile &zeile = m_zeilen.at(i);
    const Zeilenergebnis &e = m_ergebnisse.at(i);
    zeile.note->setText(e.note);
    // Cleared first because only a graded row of a points test fills it again; otherwise an old
    // percentage would stay beside an entry that became empty or unreadable.
    zeile.prozent->clear();
    switch (e.stand) {
    case Zeilenstand::Leer:
        zeile.beschreibung->clear();
        break;
    case Zeilenstand::Fehlt:
        zeile.beschreibung->setText(u"fehlt"_s);
        setze_textfarbe(zeile.beschreibung, u"#555"_s);
        break;
    case Zeilenstand::Ungueltig:
        zeile.beschreibung->setText(e.grund);
        setze_textfarbe(zeile.beschreibung, u"#c62828"_s);
        break;
    case Zeilenstand::Bewertet:
        zeile.beschreibung->setText(notenbeschreibung(e.note));
        setze_textfarbe(zeile.beschreibung, u"#000"_s);
        // The grade label is coloured only here; in the other states it keeps its last colour.
        setze_textfarbe(zeile.note, farbe_fuer_grundnote(e.grundnote));
        if (m_arbeit->art == Arbeitsart::Punkte)
            zeile.prozent->setText(fest_text(e.prozent, 1) + u" %"_s);
        break;
    }
    if (zeile.vorher) {
        // Up for a better grade, down for a worse one.
        const bool besser = rang(e.note) < rang(*zeile.vorher);
        // Without a grade now there is nothing to compare, so a dot replaces the arrow. A row that
        // went from 3 to 2 reads "▲ war 3".
        zeile.aenderung->setText((e.note.isEmpty() ? u"•"_s
                                         : besser  ? u"▲"_s
                                                   : u"▼"_s)
            + u" war "_s + *zeile.vorher);
    } else {
        // Reached after _eingabe_geaendert has reset `vorher`, which is how a new entry removes
        // the mark.
        zeile.aenderung->clear();
    }
}

} // namespace zensomat
