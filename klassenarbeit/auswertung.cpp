/*
 * Turns typed entries into grades, grades into class figures, and figures into the answer whether
 * approval is needed. bewerte_arbeit runs each row through one Bewerter, werte_aus counts the
 * results, and genehmigung_noetig compares two of the counts under the chosen rule. The rule is
 * kept in the settings as a short word, which the table below ties to the enum and to the menu
 * text.
 */
#include "klassenarbeit/auswertung.h"

#include "common/leerraum.h"
#include "common/zahlen.h"
#include "config/einstellungen.h"
#include "grading/noten.h"

#include <array>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

const QString ABSCHNITT = u"klassenarbeit"_s;
const QString SCHLUESSEL = u"genehmigung"_s;

// Each rule's value in config.ini and its words in the menu and the sentence.
struct Regelnamen
{
    Genehmigungsregel regel;
    QStringView wert;
    QStringView text;
};
// The second column is what the settings hold: if a word here changes, a setting saved with the
// old one no longer matches and reads as Drittel.
constexpr std::array<Regelnamen, 4> REGELNAMEN = {{
    {Genehmigungsregel::Drittel, u"drittel", u"mehr als ein Drittel"},
    {Genehmigungsregel::Dreissig, u"30", u"mehr als 30 %"},
    {Genehmigungsregel::Haelfte, u"haelfte", u"mehr als die Hälfte"},
    {Genehmigungsregel::Keine, u"keine", u"keine"},
}};

const Regelnamen &namen_von(Genehmigungsregel regel)
{
    for (const Regelnamen &namen : REGELNAMEN) {
        if (namen.regel == regel)
            return namen;
    }
    // Reached only for a value missing from the table; it then gets the last entry, so Keine must
    // stay at the end.
    return REGELNAMEN.back();
}

QString regel_wert(Genehmigungsregel regel)
{
    return namen_von(regel).wert.toString();
}

} // namespace

// Keeps a reference to the test, so the test must outlive the Bewerter. The calculator is set up
// for a dictation too, but bewerte asks it only for points.
Bewerter::Bewerter(const Klassenarbeit &arbeit)
    : m_arbeit(arbeit)
    , m_rechner(arbeit.maximum, arbeit.schluessel)
{ }

// Sorts an entry in order: blank, absent, not a number, out of range, graded. It does not throw
// for a bad entry; the reason goes into the result.
Zeilenergebnis Bewerter::bewerte(const QString &eingabe) const
{
    Zeilenergebnis ergebnis;
    QString text = trimme(eingabe);
    if (text.isEmpty())
        return ergebnis;
    // Must come before the number is read, or an absence mark would end as "keine Zahl". Letter
    // case does not matter, so "F" works as well.
    if (text == u"-" || text.compare(u"f"_s, Qt::CaseInsensitive) == 0
        || text.compare(u"fehlt"_s, Qt::CaseInsensitive) == 0) {
        ergebnis.stand = Zeilenstand::Fehlt;
        return ergebnis;
    }
    // Set in advance, so each early return below needs to add just its reason. The state turns to
    // Bewertet once a grade is found.
    ergebnis.stand = Zeilenstand::Ungueltig;
    // "12,5" becomes "12.5" before it is read; the caller's text is untouched, as text is a local
    // copy.
    const auto zahl = lies_zahl(text.replace(u',', u'.'));
    if (!zahl) {
        ergebnis.grund = u"keine Zahl"_s;
        return ergebnis;
    }
    const double wert = *zahl;
    if (m_arbeit.art == Arbeitsart::Punkte) {
        if (wert < 0.0) {
            ergebnis.grund = u"unter 0 Punkten"_s;
            return ergebnis;
        }
        if (wert > m_arbeit.maximum) {
            ergebnis.grund = u"über dem Maximum %1"_s.arg(zahl_text(m_arbeit.maximum));
            return ergebnis;
        }
        ergebnis.note = m_rechner.berechne(wert);
        // 18 of 24 points give 75. pruefe refuses a maximum of 0, so the division holds for tests
        // made or read by this program.
        ergebnis.prozent = wert / m_arbeit.maximum * 100.0;
    } else {
        // Errors have no upper limit here, unlike points; the lookup decides the grade for a large
        // count.
        if (wert < 0.0) {
            ergebnis.grund = u"weniger als 0 Fehler"_s;
            return ergebnis;
        }
        ergebnis.note = diktat_note_von_fehlern(wert, m_arbeit.grenzen);
    }
    ergebnis.stand = Zeilenstand::Bewertet;
    ergebnis.wert = wert;
    ergebnis.grundnote = grundnote(ergebnis.note);
    return ergebnis;
}

// Gives one result per row in the rows' order, so result i belongs to row i, including blank and
// unreadable rows.
std::vector<Zeilenergebnis> bewerte_arbeit(const Klassenarbeit &arbeit)
{
    const Bewerter bewerter(arbeit);
    std::vector<Zeilenergebnis> ergebnisse;
    ergebnisse.reserve(arbeit.zeilen.size());
    for (const ArbeitsZeile &zeile : arbeit.zeilen)
        ergebnisse.push_back(bewerter.bewerte(zeile.eingabe));
    return ergebnisse;
}

double Arbeitsstatistik::durchschnitt() const
{
    if (abgegeben == 0)
        return 0.0;
    // Weights each grade by its count: two papers with 2 and one with 5 give 9, and 9 / 3 is 3.0.
    int summe = 0;
    for (int note = 1; note <= 6; ++note)
        summe += note * anzahl.at(std::size_t(note - 1));
    // Without the cast the division would drop the fraction, making 7 / 2 an average of 3 instead
    // of 3.5.
    return static_cast<double>(summe) / abgegeben;
}

double Arbeitsstatistik::anteil_fuenf_sechs() const
{
    // Starting with 100.0 makes the whole calculation floating point: 5 of 16 papers give 31.25.
    return abgegeben == 0 ? 0.0 : 100.0 * fuenf_und_sechs / abgegeben;
}

// Each result raises exactly one of offen, fehlend, ungueltig and abgegeben, so the four add up to
// the number of rows.
Arbeitsstatistik werte_aus(const std::vector<Zeilenergebnis> &ergebnisse)
{
    Arbeitsstatistik statistik;
    for (const Zeilenergebnis &ergebnis : ergebnisse) {
        switch (ergebnis.stand) {
        case Zeilenstand::Leer:
            ++statistik.offen;
            break;
        case Zeilenstand::Fehlt:
            ++statistik.fehlend;
            break;
        case Zeilenstand::Ungueltig:
            ++statistik.ungueltig;
            break;
        case Zeilenstand::Bewertet: {
            // A dictation table may hold grades outside 1 to 6; like the
            // journals' distribution, they count as 6.
            const int note
                = ergebnis.grundnote >= 1 && ergebnis.grundnote <= 6 ? ergebnis.grundnote : 6;
            ++statistik.anzahl.at(std::size_t(note - 1));
            ++statistik.abgegeben;
            // Uses the adjusted note, so a grade outside 1 to 6 also counts towards the approval
            // rule.
            if (note >= 5)
                ++statistik.fuenf_und_sechs;
            break;
        }
        }
    }
    return statistik;
}

bool genehmigung_noetig(const Arbeitsstatistik &statistik, Genehmigungsregel regel)
{
    // The wider type keeps the products below from overflowing an int. With no papers handed in
    // each comparison is 0 > 0, so no approval is needed.
    const long long schlecht = statistik.fuenf_und_sechs;
    const long long alle = statistik.abgegeben;
    switch (regel) {
    case Genehmigungsregel::Drittel:
        return 3 * schlecht > alle;
    case Genehmigungsregel::Dreissig:
        // The share schlecht / alle > 3 / 10, multiplied out: 3 of 10 gives 30 > 30, no; 4 of 13
        // gives 40 > 39, yes.
        return 10 * schlecht > 3 * alle;
    case Genehmigungsregel::Haelfte:
        return 2 * schlecht > alle;
    case Genehmigungsregel::Keine:
        break;
    }
    return false;
}

QString regel_text(Genehmigungsregel regel)
{
    return namen_von(regel).text.toString();
}

// The sentences are written out in full because the verb changes with the rule ("ist" or "sind"),
// so regel_text cannot simply be put into a common one.
QString genehmigungs_satz(Genehmigungsregel regel)
{
    switch (regel) {
    case Genehmigungsregel::Drittel:
        return u"Mehr als ein Drittel der Arbeiten ist mit 5 oder 6 bewertet – Genehmigung "
               "erforderlich."_s;
    case Genehmigungsregel::Dreissig:
        return u"Mehr als 30 % der Arbeiten sind mit 5 oder 6 bewertet – Genehmigung "
               "erforderlich."_s;
    case Genehmigungsregel::Haelfte:
        return u"Mehr als die Hälfte der Arbeiten ist mit 5 oder 6 bewertet – Genehmigung "
               "erforderlich."_s;
    case Genehmigungsregel::Keine:
        break;
    }
    return {};
}

Genehmigungsregel genehmigungsregel(const Einstellungen &einstellungen)
{
    const QString wert = einstellungen.wert(ABSCHNITT, SCHLUESSEL);
    // The comparison is exact, including letter case. A rule missing from GENEHMIGUNGSREGELN could
    // be saved but would not be recognised here.
    for (const Genehmigungsregel regel : GENEHMIGUNGSREGELN) {
        if (wert == regel_wert(regel))
            return regel;
    }
    return Genehmigungsregel::Drittel;
}

void setze_genehmigungsregel(Einstellungen &einstellungen, Genehmigungsregel regel)
{
    // Stores the word from the same table that genehmigungsregel compares with, so each of the
    // four rules reads back as itself.
    einstellungen.setze(ABSCHNITT, SCHLUESSEL, regel_wert(regel));
}

} // namespace zensomat
