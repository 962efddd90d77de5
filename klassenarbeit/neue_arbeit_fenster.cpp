/*
 * Builds the form for a new test, checks what was entered and passes the finished test to a
 * callback. The constructor fills the fields, connects them and shows the window; choosing the
 * kind then changes what the last field asks for. On "Anlegen" the entries are checked from top to
 * bottom, and the first one that fails raises a Fehler, which is shown while the window stays
 * open. Only after the callback has returned without a Fehler does the window close.
 */
#include "klassenarbeit/neue_arbeit_fenster.h"

#include "common/fehler.h"
#include "common/leerraum.h"
#include "common/zahlen.h"
#include "grading/punkteschluessel.h"
#include "ui/meldungen.h"
#include "ui/modales_fenster.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// These two texts are both shown and compared: _art_gewaehlt and _anlegen recognise a dictation by
// the entry's text being DIKTAT, so the combo box must be filled from these constants.
const QString PUNKTE = u"Lernzielkontrolle (Punkte)"_s;
const QString DIKTAT = u"Diktat (Fehler)"_s;
const QString DATUMSFORM = u"dd.MM.yyyy"_s;

} // namespace

NeueArbeitFenster::NeueArbeitFenster(
    QWidget *master, std::vector<Klasse> klassen, const QDate &heute, Rueckruf angelegt)
    : QWidget(master, Qt::Dialog)
    , m_klassen(std::move(klassen))
    , m_angelegt(std::move(angelegt))
{
    setObjectName(u"NeueArbeitFenster"_s);
    QFrame *rahmen = baue_modales_fenster(this, u"Neue Arbeit"_s);
    auto *raster = new QGridLayout(rahmen);
    raster->setContentsMargins(12, 12, 12, 12);

    cmb_klasse = new QComboBox(rahmen);
    cmb_klasse->setObjectName(u"cmb_klasse"_s);
    // One entry per class in the order of m_klassen, because _anlegen uses the combo box's index
    // to find the class.
    for (const Klasse &klasse : m_klassen)
        cmb_klasse->addItem(u"%1 (%2)"_s.arg(klasse.name).arg(klasse.schueler.size()));
    cmb_art = new QComboBox(rahmen);
    cmb_art->setObjectName(u"cmb_art"_s);
    cmb_art->addItems({PUNKTE, DIKTAT});
    cmb_diktatart = new QComboBox(rahmen);
    cmb_diktatart->setObjectName(u"cmb_diktatart"_s);
    cmb_diktatart->addItems(DIKTAT_ARTEN);
    e_fach = new QLineEdit(rahmen);
    e_fach->setObjectName(u"e_fach"_s);
    e_fach->setMaxLength(MAX_TEXTLAENGE);
    e_datum = new QLineEdit(heute.toString(DATUMSFORM), rahmen);
    e_datum->setObjectName(u"e_datum"_s);
    e_maximum = new QLineEdit(rahmen);
    e_maximum->setObjectName(u"e_maximum"_s);
    e_maximum->setMaxLength(12);
    lbl_maximum = new QLabel(rahmen);

    // The "&" letters work through the buddy set below: Alt and the letter move the focus to the
    // field beside the label.
    const std::pair<QString, QWidget *> zeilen[] = {
        {u"&Klasse:"_s, cmb_klasse},
        {u"&Art:"_s, cmb_art},
        {u"&Diktat-Art:"_s, cmb_diktatart},
        {u"&Fach / Thema:"_s, e_fach},
        {u"Da&tum:"_s, e_datum},
    };
    int r = 0;
    for (const auto &[text, feld] : zeilen) {
        auto *label = new QLabel(text, rahmen);
        label->setBuddy(feld);
        raster->addWidget(label, r, 0, Qt::AlignRight);
        raster->addWidget(feld, r++, 1);
    }
    lbl_maximum->setBuddy(e_maximum);
    raster->addWidget(lbl_maximum, r, 0, Qt::AlignRight);
    raster->addWidget(e_maximum, r++, 1);

    auto *abbrechen = new QPushButton(u"Abbrechen"_s, rahmen);
    auto *anlegen = new QPushButton(u"Anlegen"_s, rahmen);
    raster->addWidget(abbrechen, r, 0, Qt::AlignLeft);
    raster->addWidget(anlegen, r, 1, Qt::AlignRight);
    connect(abbrechen, &QPushButton::clicked, this, &QWidget::close);
    connect(anlegen, &QPushButton::clicked, this, &NeueArbeitFenster::_anlegen);
    for (QLineEdit *feld : {e_fach, e_datum, e_maximum})
        connect(feld, &QLineEdit::returnPressed, this, &NeueArbeitFenster::_anlegen);
    // Connected after the entries were added, so filling the box did not trigger it. The direct
    // call that follows gives the last label its first text and sets the dictation box to match
    // the kind.
    connect(cmb_art, &QComboBox::currentIndexChanged, this, &NeueArbeitFenster::_art_gewaehlt);
    _art_gewaehlt();
    show();
    // Opened by the teacher, the window takes the keys at once.
    activateWindow();
    cmb_klasse->setFocus();
}

// The last field serves both kinds. Only its label and placeholder change, so a number already
// typed stays when the kind is switched.
void NeueArbeitFenster::_art_gewaehlt()
{
    const bool diktat = cmb_art->currentText() == DIKTAT;
    cmb_diktatart->setEnabled(diktat);
    lbl_maximum->setText(diktat ? u"&Wortzahl:"_s : u"&Maximalpunkte:"_s);
    e_maximum->setPlaceholderText(diktat ? u"leer: gespeicherte Notengrenzen"_s : QString());
}

// The checks leave by throwing, so a single handler shows the message and keeps the entries for
// correction. The callback runs inside the try block too: a Fehler it throws is shown in the same
// way and the window does not close.
void NeueArbeitFenster::_anlegen()
{
    try {
        const int index = cmb_klasse->currentIndex();
        // currentIndex is -1 when there is no class to choose, and must be caught before the cast
        // to an unsigned index.
        if (index < 0 || std::size_t(index) >= m_klassen.size())
            throw Fehler(u"Bitte eine Klasse wählen."_s);
        const Klasse &klasse = m_klassen.at(std::size_t(index));
        const QString fach = trimme(e_fach->text());
        if (fach.isEmpty())
            throw Fehler(u"Bitte ein Fach oder Thema eingeben."_s);
        // Text that does not fit the format and days that do not exist, such as 31.02., both give
        // an invalid date.
        const QDate datum = QDate::fromString(trimme(e_datum->text()), DATUMSFORM);
        if (!datum.isValid())
            throw Fehler(
                u"Das Datum „%1“ lässt sich nicht lesen (TT.MM.JJJJ)."_s.arg(e_datum->text()));
        Klassenarbeit arbeit;
        if (cmb_art->currentText() == DIKTAT) {
            const QString text = trimme(e_maximum->text());
            int woerter = 0;
            DiktatGrenzen grenzen;
            // Without a word count the saved limits are used as they stand and woerter stays 0.
            // With one, the limits are scaled: the range is checked before the cast to int.
            if (text.isEmpty()) {
                grenzen = lade_diktat_schluessel();
            } else {
                const auto zahl = lies_ganzzahl(text);
                if (!zahl || *zahl < 1 || *zahl > MAX_WOERTER)
                    throw Fehler(
                        u"Bitte eine ganze Wortzahl von 1 bis %1 eingeben."_s.arg(MAX_WOERTER));
                woerter = int(*zahl);
                grenzen = pro_100_woerter(woerter);
            }
            // A dictation has no maximum and no percentage table, so 0.0 and {} fill their places;
            // the call for points below likewise leaves the dictation's values empty.
            arbeit = neue_arbeit(klasse, Arbeitsart::Diktat, fach, datum, 0.0,
                cmb_diktatart->currentText(), woerter, {}, grenzen);
        } else {
            if (trimme(e_maximum->text()).isEmpty())
                throw Fehler(u"Das Feld „Maximalpunkte“ ist leer."_s);
            arbeit = neue_arbeit(klasse, Arbeitsart::Punkte, fach, datum,
                lies_dezimal(e_maximum->text()), {}, 0, lade_schluessel(), {});
        }
        m_angelegt(arbeit);
    } catch (const Fehler &fehler) {
        zeige_fehler(this, fehler.text());
        return;
    }
    close();
}

} // namespace zensomat
