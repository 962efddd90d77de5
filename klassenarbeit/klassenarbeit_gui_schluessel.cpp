// The class-test screen's key beside the grid: the presets and the
// thresholds for points, the error limits for a dictation, and the whole
// test graded again when they change, with the grades that changed marked.

#include "klassenarbeit/klassenarbeit_gui.h"

#include "common/fehler.h"
#include "common/leerraum.h"
#include "common/zahlen.h"
#include "grading/punkteschluessel.h"
#include "klassenarbeit/klassenarbeit_gui_teile.h"
#include "modus/vorlagenfrage.h"
#include "ui/meldungen.h"
#include "ui/stil.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

// Rebuilds the key box for m_arbeit, which must be set because it is read without a check. Grid
// row 0 takes the preset picker or the word count button, the limit fields start in row 1, and the
// error label goes below the number of rows that _baue_grenzfelder returns.
void KlassenarbeitGUI::_baue_schluessel()
{
    // The box is built afresh for each test: points and dictation differ.
    delete box_schluessel->layout();
    // Deleting a layout leaves its widgets alive, so the children go one by one. findChildren
    // returns a list of its own, which stays valid while they are deleted.
    for (QWidget *kind : box_schluessel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete kind;
    // These pointers refer to fields just deleted; they must be dropped before _baue_grenzfelder
    // adds the new ones.
    m_schluesselfelder.clear();
    cmb_vorlage = nullptr;
    auto *gitter = new QGridLayout(box_schluessel);
    gitter->setVerticalSpacing(4);
    if (m_arbeit->art == Arbeitsart::Punkte)
        _baue_vorlagenwahl(gitter);
    else
        _baue_wortzahlknopf(gitter);
    const int zeilen = _baue_grenzfelder(gitter);
    lbl_schluessel_fehler = zelle(box_schluessel);
    lbl_schluessel_fehler->setVisible(false);
    lbl_schluessel_fehler->setObjectName(u"lbl_schluessel_fehler"_s);
    lbl_schluessel_fehler->setWordWrap(true);
    setze_textfarbe(lbl_schluessel_fehler, u"#c62828"_s);
    // Ten columns span the widest grid: five pairs of caption and field for a dictation.
    gitter->addWidget(lbl_schluessel_fehler, 1 + zeilen, 0, 1, 10);
}

void KlassenarbeitGUI::_baue_vorlagenwahl(QGridLayout *gitter)
{
    auto *vorlage_label = zelle(box_schluessel, u"&Vorlage:"_s);
    cmb_vorlage = new QComboBox(box_schluessel);
    cmb_vorlage->setObjectName(u"vorlage"_s);
    cmb_vorlage->addItems(VORLAGEN);
    cmb_vorlage->setPlaceholderText(u"bitte wählen"_s);
    // Adding entries to an empty combo box selects the first, so the selection is taken back to
    // let the placeholder show.
    cmb_vorlage->setCurrentIndex(-1);
    vorlage_label->setBuddy(cmb_vorlage);
    // activated fires only on the user's choice, even for the entry already shown, so the same
    // preset can be applied again.
    connect(cmb_vorlage, &QComboBox::activated, this,
        [this](int index) { _vorlage(cmb_vorlage->itemText(index)); });
    gitter->addWidget(vorlage_label, 0, 0, 1, 2);
    gitter->addWidget(cmb_vorlage, 0, 2, 1, 4);
}

void KlassenarbeitGUI::_baue_wortzahlknopf(QGridLayout *gitter)
{
    auto *woerter = new QPushButton(u"Pro 100 &Wörter…"_s, box_schluessel);
    connect(woerter, &QPushButton::clicked, this, &KlassenarbeitGUI::_pro_100_woerter);
    gitter->addWidget(zelle(box_schluessel, u"Höchstens so viele Fehler:"_s), 0, 0, 1, 6);
    gitter->addWidget(woerter, 0, 6, 1, 4, Qt::AlignRight);
}

// Creates one field per limit, in the order of the test's own table. That order is the contract
// with _schluessel_geaendert and _pro_100_woerter, which find a grade's field by its index.
// Returns the number of rows used, without row 0.
int KlassenarbeitGUI::_baue_grenzfelder(QGridLayout *gitter)
{
    const Klassenarbeit &arbeit = *m_arbeit;
    QStringList beschriftungen;
    QStringList werte;
    if (arbeit.art == Arbeitsart::Punkte) {
        for (const auto &[note, prozent] : arbeit.schluessel) {
            beschriftungen << u"%1 ab %:"_s.arg(note);
            werte << zahl_text(prozent);
        }
    } else {
        for (const auto &[note, fehler] : arbeit.grenzen) {
            beschriftungen << u"%1:"_s.arg(note);
            werte << zahl_text(fehler);
        }
    }
    // Three columns of caption and field for points, five for a
    // dictation's limits; rows top to bottom first.
    const qsizetype spalten = arbeit.art == Arbeitsart::Punkte ? 3 : 5;
    // Division rounded up: 6 limits in 3 columns give (6 + 2) / 3 = 2 rows. An empty table gives 0
    // rows, but then the loop with its division does not run.
    const qsizetype zeilen = (beschriftungen.size() + spalten - 1) / spalten;
    for (qsizetype i = 0; i < beschriftungen.size(); ++i) {
        auto *feld = new QLineEdit(werte.at(i), box_schluessel);
        feld->setObjectName(u"grenze_%1"_s.arg(i));
        setze_breite_in_zeichen(feld, 5);
        feld->setAlignment(Qt::AlignRight);
        auto *label = zelle(box_schluessel, beschriftungen.at(i));
        label->setBuddy(feld);
        // With 2 rows, index 3 lands in row 1 + 3 % 2 = 2 and caption column 2 * (3 / 2) = 2, its
        // field in column 3.
        const int r = 1 + int(i % zeilen);
        const int s = 2 * int(i / zeilen);
        gitter->addWidget(label, r, s, Qt::AlignRight);
        gitter->addWidget(feld, r, s + 1);
        // textEdited reacts to typing but not to setText, so _vorlage and _pro_100_woerter can
        // fill all the fields and then have the key checked once, as a whole.
        connect(feld, &QLineEdit::textEdited, this, &KlassenarbeitGUI::_schluessel_geaendert);
        m_schluesselfelder.push_back(feld);
    }
    return int(zeilen);
}

// Takes the fields over into the test. Everything is read and checked first, so a bad entry shows
// its message and leaves key, grades and saved test as they were. Runs at each edit, so half-typed
// values arrive here too.
void KlassenarbeitGUI::_schluessel_geaendert()
{
    if (!m_arbeit)
        return;
    Klassenarbeit &arbeit = *m_arbeit;
    std::vector<double> werte;
    for (QLineEdit *feld : m_schluesselfelder) {
        QString text = trimme(feld->text());
        // A decimal comma becomes a point before reading: "12,5" is read as "12.5".
        const auto wert = lies_zahl(text.replace(u',', u'.'));
        if (!wert) {
            _zeige_schluesselfehler(u"„%1“ ist keine Zahl."_s.arg(feld->text()));
            return;
        }
        werte.push_back(*wert);
    }
    if (arbeit.art == Arbeitsart::Punkte) {
        NotenSchluessel neu;
        std::size_t i = 0;
        // Values are matched to grades by position, in the same iteration order that built the
        // fields.
        for (const auto &[note, alt] : arbeit.schluessel)
            neu[note] = werte.at(i++);
        if (!ist_monoton_absteigend(neu)) {
            _zeige_schluesselfehler(u"Grenzen müssen fallend sein (1 > 2 > 3 ...)."_s);
            return;
        }
        arbeit.schluessel = neu;
    } else {
        for (std::size_t i = 0; i + 1 < werte.size(); ++i) {
            // Equal neighbours may stand: 0, 0.5, 0.5 passes, 1, 0.5 does not. Written as a
            // negation, the test also rejects a NaN, for which each comparison is false.
            if (!(werte.at(i) <= werte.at(i + 1))) {
                _zeige_schluesselfehler(
                    u"Grenzen müssen aufsteigend sein (z. B. 0, 0.5, 1, 2, …)."_s);
                return;
            }
        }
        for (std::size_t i = 0; i < werte.size(); ++i)
            arbeit.grenzen.at(i).second = werte.at(i);
    }
    _zeige_schluesselfehler({});
    _bewerte_alle(true);
    _speichere();
}

void KlassenarbeitGUI::_zeige_schluesselfehler(const QString &text)
{
    lbl_schluessel_fehler->setText(text);
    lbl_schluessel_fehler->setVisible(!text.isEmpty());
}

void KlassenarbeitGUI::_vorlage(const QString &name)
{
    const auto werte = frage_vorlage(this, name);
    if (!werte)
        return;
    std::size_t i = 0;
    for (const auto &[note, prozent] : *werte) {
        // The index moves on only for an accepted entry, so one outside 1 to 6 does not shift the
        // grades after it.
        if (note >= 1 && note <= 6 && i < m_schluesselfelder.size())
            m_schluesselfelder.at(i++)->setText(zahl_text(prozent));
    }
    _schluessel_geaendert();
}

void KlassenarbeitGUI::_pro_100_woerter()
{
    const auto eingabe = frage_eingabe(this, u"Pro 100 Wörter"_s,
        u"Wie viele Wörter hat das Diktat? Die eingebauten Grenzen gelten für 100 Wörter "
        "und werden umgerechnet (auf halbe Fehler gerundet)."_s);
    if (!eingabe || !m_arbeit)
        return;
    const auto woerter = lies_ganzzahl(*eingabe);
    if (!woerter || *woerter < 1 || *woerter > MAX_WOERTER) {
        zeige_fehler(this, u"Bitte eine ganze Wortzahl von 1 bis %1 eingeben."_s.arg(MAX_WOERTER));
        return;
    }
    m_arbeit->woerter = int(*woerter);
    for (const auto &[note, fehler] : pro_100_woerter(int(*woerter))) {
        // Matched by the grade's name, not by position; a limit without a counterpart in the
        // scaled table keeps its field. Only the fields change here, and _schluessel_geaendert
        // copies them into the test and saves it together with the word count.
        for (std::size_t i = 0; i < m_arbeit->grenzen.size(); ++i) {
            if (m_arbeit->grenzen.at(i).first == note)
                m_schluesselfelder.at(i)->setText(zahl_text(fehler));
        }
    }
    // The title names the word count.
    _zeige_titel();
    _schluessel_geaendert();
}

// Grades the whole test again and redraws the rows. With markieren the new grades are compared
// with m_ergebnisse, so that may be replaced only after the first loop.
void KlassenarbeitGUI::_bewerte_alle(bool markieren)
{
    std::vector<Zeilenergebnis> neu = bewerte_arbeit(*m_arbeit);
    for (std::size_t i = 0; i < neu.size() && i < m_zeilen.size(); ++i) {
        Zeile &zeile = m_zeilen.at(i);
        if (markieren && i < m_ergebnisse.size()) {
            const QString alt = m_ergebnisse.at(i).note;
            // vorher holds the grade from before the first change, not the last one: from 2 to 3
            // to 4 it stays 2, and back at 2 the mark goes. A row that had no grade gets no mark.
            if (!zeile.vorher && alt != neu.at(i).note && !alt.isEmpty())
                zeile.vorher = alt;
            else if (zeile.vorher && *zeile.vorher == neu.at(i).note)
                zeile.vorher.reset();
        }
    }
    m_ergebnisse = std::move(neu);
    bool markiert = false;
    for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
        _zeige_zeile(i);
        markiert = markiert || m_zeilen.at(i).vorher.has_value();
    }
    // Marks left from earlier calls count as well, even when this call set none.
    btn_gesehen->setEnabled(markiert);
    zeige_auswertung();
}

// Drops the marks, so the next change of the key is measured against the grades now shown.
void KlassenarbeitGUI::_gesehen()
{
    for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
        m_zeilen.at(i).vorher.reset();
        _zeige_zeile(i);
    }
    btn_gesehen->setEnabled(false);
}

} // namespace zensomat
