/*
 * Prints the feedback slips of a class test, one per graded row and four to an A4 page. The test
 * is graded once, the indices of the graded rows are collected, and each slip is then drawn from
 * the top down. Heights grow upwards, so every step down subtracts from y, and the head and the
 * distribution return the height where the next block starts. Font and colours are state of the
 * one PdfSchreiber that all helpers share, so each block sets its own font and goes back to black
 * after a coloured piece.
 */
#include "common/fehler.h"
#include "grading/noten.h"
#include "klassenarbeit/ausdrucke.h"
#include "klassenarbeit/druckwerte.h"
#include "pdf/pdf_schreiber.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// Four A6 slips to an A4 page: two across, two down, in reading order.
constexpr int JE_SEITE = 4;
// A slip is exactly a quarter of the sheet with no gap to its neighbour, so a single cut parts two
// slips.
constexpr double BREITE = A4_BREITE / 2;
constexpr double HOEHE = A4_HOEHE / 2;
constexpr double INNEN = 1.0 * PT_PRO_CM;
// The cut marks: 5 mm at each end of the two cut lines and a cross where
// they meet, thin and grey, so they show without framing the slips.
constexpr double MARKE = 0.5 * PT_PRO_CM;
constexpr double MARKE_BREITE = 0.25;
constexpr double MARKE_GRAU = 0.6;
// The class's distribution: a small bar per grade, six across the slip.
constexpr double BALKEN_ABSTAND = 4.0;
// Six bars and the five gaps between them fill the width inside the margins. With A4 about 595
// points wide that is (297.6 - 56.7 - 20) / 6, roughly 36.8 points a bar.
constexpr double BALKEN_BREITE = (BREITE - 2 * INNEN - 5 * BALKEN_ABSTAND) / 6;
constexpr double BALKEN_HOEHE_MAX = 1.0 * PT_PRO_CM;

// The colour stays set for whatever is filled or written next, so both callers set black again
// after their coloured piece.
void fuellfarbe_der_note(PdfSchreiber &pdf, int note)
{
    const Druckfarbe farbe = notenfarbe(note);
    pdf.fuellfarbe(farbe.rot, farbe.gruen, farbe.blau);
}

void schnittmarken(PdfSchreiber &pdf)
{
    pdf.linienbreite(MARKE_BREITE);
    pdf.strichfarbe(MARKE_GRAU, MARKE_GRAU, MARKE_GRAU);
    pdf.linie(BREITE, A4_HOEHE, BREITE, A4_HOEHE - MARKE);
    pdf.linie(BREITE, 0, BREITE, MARKE);
    pdf.linie(0, HOEHE, MARKE, HOEHE);
    pdf.linie(A4_BREITE, HOEHE, A4_BREITE - MARKE, HOEHE);
    pdf.linie(BREITE - MARKE, HOEHE, BREITE + MARKE, HOEHE);
    pdf.linie(BREITE, HOEHE - MARKE, BREITE, HOEHE + MARKE);
}

// Built once per run and shared by all slips; a slip that gets a null pointer instead leaves the
// distribution out.
struct Klassenbild
{
    Arbeitsstatistik statistik;
    QString zeile;
};

// The slip's head: what it is, the student's name, the class, subject and
// date; returns the height below it.
double zettelkopf(PdfSchreiber &pdf, double x, double y, double rechts, const Klassenarbeit &arbeit,
    const QString &name)
{
    pdf.schrift(PdfSchrift::Helvetica, 8);
    pdf.fuellfarbe(0.35, 0.35, 0.35);
    pdf.text_bis(x, y,
        arbeit.art == Arbeitsart::Punkte ? u"Rückmeldung zur Klassenarbeit"_s
                                         : u"Rückmeldung zum Diktat"_s,
        rechts);
    pdf.fuellfarbe(0, 0, 0);
    y -= 22.0;
    pdf.schrift(PdfSchrift::HelveticaBold, 15);
    pdf.text_bis(x, y, name, rechts);
    y -= 18.0;
    pdf.schrift(PdfSchrift::Helvetica, 10);
    pdf.text_bis(x, y,
        u"Klasse "_s + arbeit.klasse + u" · "_s + (arbeit.fach.isEmpty() ? u"–"_s : arbeit.fach),
        rechts);
    y -= 14.0;
    pdf.text_bis(x, y, druckdatum(arbeit.datum) + u" · "_s + arbeitsart_text(arbeit), rechts);
    // The steps add up to 22 + 18 + 14 + 30, so the next block starts 84 points below the height
    // passed in.
    return y - 30.0;
}

// The class's distribution as bars in the grades' colours, with the
// class's line under it; returns the height below it.
double notenspiegel(PdfSchreiber &pdf, double x, double y, double rechts, const Klassenbild &klasse)
{
    pdf.schrift(PdfSchrift::HelveticaBold, 8);
    pdf.text(x, y, u"Notenspiegel der Klasse");
    y -= 6.0;
    // The most frequent grade gets the full height and the others are scaled to it. The lower
    // limit of 1 keeps the division below from being by zero when all counts are 0.
    const int meiste = std::max(
        1, *std::max_element(klasse.statistik.anzahl.begin(), klasse.statistik.anzahl.end()));
    const double grund = y - BALKEN_HOEHE_MAX;
    pdf.schrift(PdfSchrift::Helvetica, 8);
    for (int note = 1; note <= 6; ++note) {
        const int anzahl = klasse.statistik.anzahl.at(std::size_t(note - 1));
        const double spalte = x + double(note - 1) * (BALKEN_BREITE + BALKEN_ABSTAND);
        if (anzahl > 0) {
            fuellfarbe_der_note(pdf, note);
            // Evaluated from left to right in double: 3 papers with a maximum of 4 give three
            // quarters of a centimetre. With anzahl / meiste in brackets, integer division would
            // flatten all but the tallest bars to 0.
            pdf.rechteck(spalte, grund, BALKEN_BREITE, BALKEN_HOEHE_MAX * anzahl / meiste);
            pdf.fuellfarbe(0, 0, 0);
        }
        // Written for a count of 0 too, so the six columns keep their places.
        pdf.text(spalte, grund - 10.0, u"%1: %2"_s.arg(note).arg(anzahl));
    }
    y = grund - 22.0;
    pdf.text_bis(x, y, klasse.zeile, rechts);
    return y - 20.0;
}

// The slip with its upper-left corner at (links, oben).
void zettel(PdfSchreiber &pdf, double links, double oben, const Klassenarbeit &arbeit,
    const ArbeitsZeile &zeile, const Zeilenergebnis &ergebnis, const Klassenbild *klasse)
{
    const double x = links + INNEN;
    const double rechts = links + BREITE - INNEN;
    double y = zettelkopf(pdf, x, oben - INNEN - 8.0, rechts, arbeit, zeile.name);

    pdf.schrift(PdfSchrift::Helvetica, 11);
    pdf.text_bis(x, y, ergebnis_text(arbeit, ergebnis), rechts);
    y -= 26.0;
    pdf.schrift(PdfSchrift::HelveticaBold, 18);
    // The colour goes by grundnote, while the words beside it come from note.
    fuellfarbe_der_note(pdf, ergebnis.grundnote);
    pdf.text_bis(x, y, u"Note: "_s + notenbeschreibung(ergebnis.note), rechts);
    pdf.fuellfarbe(0, 0, 0);
    y -= 30.0;

    pdf.schrift(PdfSchrift::HelveticaBold, 8);
    pdf.text(x, y,
        arbeit.art == Arbeitsart::Punkte ? u"Notenschlüssel (Punkte)" : u"Notenschlüssel (Fehler)");
    y -= 11.0;
    pdf.schrift(PdfSchrift::Helvetica, 8);
    pdf.text_bis(x, y, schluessel_zeile(arbeit), rechts);
    y -= 24.0;

    // Without the distribution y stays as it is, and the remark moves up into its place.
    if (klasse != nullptr)
        y = notenspiegel(pdf, x, y, rechts, *klasse);

    // A remark of nothing but blanks counts as none, so no lone heading is printed.
    if (!zeile.bemerkung.trimmed().isEmpty()) {
        pdf.schrift(PdfSchrift::HelveticaBold, 9);
        pdf.text(x, y, u"Bemerkung:");
        y -= 13.0;
        pdf.schrift(PdfSchrift::Helvetica, 10);
        pdf.text_bis(x, y, zeile.bemerkung, rechts);
    }
}

} // namespace

void schreibe_rueckmeldungen_pdf(
    const Klassenarbeit &arbeit, bool mit_verteilung, const QString &pfad)
{
    const std::vector<Zeilenergebnis> ergebnisse = bewerte_arbeit(arbeit);
    std::vector<std::size_t> abgegeben;
    for (std::size_t i = 0; i < ergebnisse.size(); ++i) {
        // Indices are kept, not results, because the same index finds both the row in
        // arbeit.zeilen and its result.
        if (ergebnisse[i].stand == Zeilenstand::Bewertet)
            abgegeben.push_back(i);
    }
    // Checked before the PdfSchreiber is created, so a test without graded rows does not start a
    // PDF.
    if (abgegeben.empty())
        throw Fehler(u"Noch ist keine Arbeit bewertet: es gibt keine Rückmeldung zu drucken."_s);
    Klassenbild klasse {werte_aus(ergebnisse), {}};
    klasse.zeile = u"Durchschnitt der Klasse: %1 · abgegeben: %2"_s
                       .arg(druckzahl(klasse.statistik.durchschnitt(), 2))
                       .arg(klasse.statistik.abgegeben);

    PdfSchreiber pdf(pfad);
    for (std::size_t n = 0; n < abgegeben.size(); ++n) {
        const int platz = int(n % JE_SEITE);
        // A page is begun only when a slip is due for it: 8 slips give two pages, not an empty
        // third.
        if (platz == 0) {
            pdf.neue_seite();
            schnittmarken(pdf);
        }
        const double links = double(platz % 2) * BREITE;
        // Integer division on purpose: places 0 and 1 are the upper row, 2 and 3 the lower. The
        // sixth slip, n = 5, has place 1 and lands at the upper right of page two.
        const int reihe = platz / 2;
        const double oben = A4_HOEHE - double(reihe) * HOEHE;
        const std::size_t i = abgegeben[n];
        zettel(pdf, links, oben, arbeit, arbeit.zeilen.at(i), ergebnisse.at(i),
            mit_verteilung ? &klasse : nullptr);
    }
    pdf.abschliessen();
}

} // namespace zensomat
