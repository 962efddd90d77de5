/*
 * Prints a test's grade summary as an A4 PDF: heading, key, distribution and, where the rule
 * demands it, the approval block, followed on request by a list of names on pages of its own. The
 * test is graded once, and both the statistics and the name list use that result. On the first
 * page the sections hand on a height: heading, key and distribution each draw from the y they are
 * given and return where the next may start. Font and colours are state of the writer, so a
 * section sets what it needs before it draws.
 */
#include "common/zahlen.h"
#include "grading/noten.h"
#include "klassenarbeit/ausdrucke.h"
#include "klassenarbeit/druckwerte.h"
#include "pdf/pdf_schreiber.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// Lengths are in points, and y grows upwards from the bottom edge: OBEN is the larger value, and
// going down the page means subtracting.
constexpr double RAND = 2.0 * PT_PRO_CM;
constexpr double LINKS = RAND;
constexpr double RECHTS = A4_BREITE - RAND;
constexpr double OBEN = A4_HOEHE - RAND;
constexpr double UNTEN = RAND;
constexpr double ZEILE = 16.0;
constexpr double GRAU = 0.5;

// The distribution table: grade, count, share, and a bar up to the margin.
constexpr double SPALTE_ANZAHL = LINKS + 2.5 * PT_PRO_CM;
constexpr double SPALTE_ANTEIL = LINKS + 4.5 * PT_PRO_CM;
constexpr double BALKEN_X = LINKS + 6.5 * PT_PRO_CM;
// The longest bar ends exactly at the right margin.
constexpr double BALKEN_MAX = RECHTS - BALKEN_X;
constexpr double BALKEN_HOEHE = 10.0;

// The key: grade, percentage, points.
constexpr double SCHLUESSEL_PROZENT = LINKS + 4.0 * PT_PRO_CM;
constexpr double SCHLUESSEL_PUNKTE = LINKS + 7.0 * PT_PRO_CM;

// The name list: name, result, percentage, grade.
constexpr double LISTE_ERGEBNIS = LINKS + 8.0 * PT_PRO_CM;
constexpr double LISTE_PROZENT = LINKS + 10.5 * PT_PRO_CM;
constexpr double LISTE_NOTE = LINKS + 12.5 * PT_PRO_CM;
constexpr double LISTE_ZEILE = 14.0;

// Text in a PDF is painted in the fill colour as well, so whoever calls this sets black again
// before writing ordinary text.
void fuellfarbe_der_note(PdfSchreiber &pdf, int note)
{
    const Druckfarbe farbe = notenfarbe(note);
    pdf.fuellfarbe(farbe.rot, farbe.gruen, farbe.blau);
}

void trennlinie(PdfSchreiber &pdf, double y)
{
    pdf.linienbreite(0.5);
    pdf.strichfarbe(GRAU, GRAU, GRAU);
    pdf.linie(LINKS, y, RECHTS, y);
}

// Draws a section's title with a line under it and returns the baseline of the first row, 20
// points lower. The bold 12 point font stays set, so the caller chooses its own next.
double abschnitt(PdfSchreiber &pdf, double y, QStringView titel)
{
    pdf.schrift(PdfSchrift::HelveticaBold, 12);
    pdf.text(LINKS, y, titel);
    trennlinie(pdf, y - 4.0);
    return y - 20.0;
}

// Also used at the top of each page of the name list. Long entries are held to the right margin by
// text_bis; the returned y depends on how many lines the test has.
double kopf(PdfSchreiber &pdf, const Klassenarbeit &arbeit, QStringView titel)
{
    double y = OBEN;
    pdf.schrift(PdfSchrift::HelveticaBold, 18);
    pdf.text_bis(LINKS, y, titel, RECHTS);
    y -= 26.0;
    pdf.schrift(PdfSchrift::Helvetica, 11);
    QStringList zeilen = {u"Fach/Thema: "_s + (arbeit.fach.isEmpty() ? u"–"_s : arbeit.fach),
        u"Klasse: "_s + arbeit.klasse, u"Datum: "_s + druckdatum(arbeit.datum),
        u"Art: "_s + arbeitsart_text(arbeit)};
    // A dictation without a word count (0) gets no line for it.
    if (arbeit.art == Arbeitsart::Punkte)
        zeilen << u"Maximalpunkte: "_s + druckzahl(arbeit.maximum);
    else if (arbeit.woerter > 0)
        zeilen << u"Wortzahl: %1"_s.arg(arbeit.woerter);
    for (const QString &zeile : zeilen) {
        pdf.text_bis(LINKS, y, zeile, RECHTS);
        y -= ZEILE;
    }
    return y - 10.0;
}

// Draws the thresholds for points or the error limits for a dictation, and returns the height for
// the next section on either path.
double schluessel(PdfSchreiber &pdf, const Klassenarbeit &arbeit, double y)
{
    y = abschnitt(pdf, y, u"Notenschlüssel");
    pdf.schrift(PdfSchrift::HelveticaBold, 10);
    pdf.text(LINKS, y, u"Note");
    if (arbeit.art == Arbeitsart::Punkte) {
        pdf.text(SCHLUESSEL_PROZENT, y, u"ab Prozent");
        pdf.text(SCHLUESSEL_PUNKTE, y, u"ab Punkte");
        y -= LISTE_ZEILE;
        pdf.schrift(PdfSchrift::Helvetica, 10);
        for (const Schluesselstufe &stufe : schluesselstufen(arbeit)) {
            pdf.text(LINKS, y, notenbeschreibung(QString::number(stufe.note)));
            pdf.text(SCHLUESSEL_PROZENT, y, druckzahl(stufe.prozent) + u" %"_s);
            // A step without a points value is one that no score reaches, and is printed as such.
            pdf.text(SCHLUESSEL_PUNKTE, y,
                stufe.ab_punkte ? druckzahl(*stufe.ab_punkte) : u"nicht erreichbar"_s);
            y -= LISTE_ZEILE;
        }
        return y - 10.0;
    }
    // The error limits in table order, in two columns when they are many.
    const std::size_t je_spalte
        = arbeit.grenzen.size() > 8 ? (arbeit.grenzen.size() + 1) / 2 : arbeit.grenzen.size();
    // Up to 8 limits stay in one column. With 15, je_spalte is (15 + 1) / 2 = 8, so 8 stand on the
    // left and 7 on the right, half the text width further over.
    const double spalte_breite = (RECHTS - LINKS) / 2.0;
    pdf.text(SPALTE_ANZAHL, y, u"bis Fehler");
    if (je_spalte < arbeit.grenzen.size()) {
        pdf.text(LINKS + spalte_breite, y, u"Note");
        pdf.text(SPALTE_ANZAHL + spalte_breite, y, u"bis Fehler");
    }
    y -= LISTE_ZEILE;
    pdf.schrift(PdfSchrift::Helvetica, 10);
    for (std::size_t i = 0; i < arbeit.grenzen.size(); ++i) {
        // With 8 per column, index 8 moves to the right half, and 8 % 8 = 0 puts it back in the
        // top row.
        const double x = i < je_spalte ? 0.0 : spalte_breite;
        const double zeile_y = y - double(i % std::max<std::size_t>(je_spalte, 1)) * LISTE_ZEILE;
        pdf.text_bis(LINKS + x, zeile_y, arbeit.grenzen.at(i).first, SPALTE_ANZAHL + x - 4.0);
        pdf.text(SPALTE_ANZAHL + x, zeile_y, druckzahl(arbeit.grenzen.at(i).second));
    }
    // The left column is at least as long as the right, so its length decides where the text goes
    // on.
    y -= double(je_spalte) * LISTE_ZEILE;
    pdf.text(LINKS, y, u"Mehr Fehler: 6"_s);
    return y - LISTE_ZEILE - 10.0;
}

double verteilung(PdfSchreiber &pdf, const Arbeitsstatistik &statistik, double y)
{
    y = abschnitt(pdf, y, u"Verteilung");
    pdf.schrift(PdfSchrift::HelveticaBold, 10);
    pdf.text(LINKS, y, u"Note");
    pdf.text(SPALTE_ANZAHL, y, u"Anzahl");
    pdf.text(SPALTE_ANTEIL, y, u"Anteil");
    y -= ZEILE;
    // The largest count is the full bar length. It is 0 when nobody has a grade, but it divides
    // only where anzahl > 0, and then it is at least 1.
    const int meiste = *std::max_element(statistik.anzahl.begin(), statistik.anzahl.end());
    pdf.schrift(PdfSchrift::Helvetica, 10);
    for (int note = 1; note <= 6; ++note) {
        const int anzahl = statistik.anzahl.at(std::size_t(note - 1));
        pdf.text(LINKS, y, QString::number(note));
        pdf.text_rechts(SPALTE_ANZAHL + 1.0 * PT_PRO_CM, y, QString::number(anzahl));
        // 100.0 makes this a floating-point division: 5 of 20 gives 25.0. With nothing handed in
        // the share is 0 instead of a division by zero.
        const double anteil = statistik.abgegeben > 0 ? 100.0 * anzahl / statistik.abgegeben : 0.0;
        pdf.text_rechts(SPALTE_ANTEIL + 1.5 * PT_PRO_CM, y, druckzahl(anteil, 1) + u" %"_s);
        if (anzahl > 0) {
            fuellfarbe_der_note(pdf, note);
            // A grade given 3 times, where the most frequent occurs 6 times, gets half of
            // BALKEN_MAX. The product is a double already, so nothing is cut off to an integer.
            pdf.rechteck(BALKEN_X, y - 1.5, BALKEN_MAX * anzahl / meiste, BALKEN_HOEHE);
            // Without this the next row's text would take the bar's colour.
            pdf.fuellfarbe(0, 0, 0);
        }
        y -= ZEILE;
    }
    y -= 8.0;
    pdf.schrift(PdfSchrift::Helvetica, 11);
    pdf.text(LINKS, y,
        u"Durchschnitt: "_s
            + (statistik.abgegeben > 0 ? druckzahl(statistik.durchschnitt(), 2) : u"–"_s));
    y -= ZEILE;
    QString anzahlen
        = u"Abgegeben: %1 · Gefehlt: %2"_s.arg(statistik.abgegeben).arg(statistik.fehlend);
    // Open and unreadable rows are mentioned only when there are some.
    if (statistik.offen > 0)
        anzahlen += u" · Noch nicht eingetragen: %1"_s.arg(statistik.offen);
    if (statistik.ungueltig > 0)
        anzahlen += u" · Nicht lesbar: %1"_s.arg(statistik.ungueltig);
    pdf.text(LINKS, y, anzahlen);
    y -= ZEILE;
    pdf.text(LINKS, y,
        u"Anteil der Noten 5 und 6: %1 % (%2 von %3)"_s
            .arg(druckzahl(statistik.anteil_fuenf_sechs(), 1))
            .arg(statistik.fuenf_und_sechs)
            .arg(statistik.abgegeben));
    return y - ZEILE - 10.0;
}

// The approval sentence and the head teacher's two lines.
void genehmigung(PdfSchreiber &pdf, Genehmigungsregel regel, double y)
{
    pdf.schrift(PdfSchrift::HelveticaBold, 11);
    fuellfarbe_der_note(pdf, 6);
    pdf.text_bis(LINKS, y, genehmigungs_satz(regel), RECHTS);
    pdf.fuellfarbe(0, 0, 0);
    y -= 28.0;
    pdf.schrift(PdfSchrift::Helvetica, 11);
    pdf.text(LINKS, y, u"Kenntnis genommen / genehmigt:");
    y -= 40.0;
    // The date line runs 5 cm from the margin, then a gap of 1 cm, and the signature line takes
    // the rest of the width.
    const double mitte = LINKS + 6.0 * PT_PRO_CM;
    pdf.linienbreite(0.5);
    pdf.strichfarbe(0, 0, 0);
    pdf.linie(LINKS, y, mitte - PT_PRO_CM, y);
    pdf.linie(mitte, y, RECHTS, y);
    pdf.schrift(PdfSchrift::Helvetica, 9);
    pdf.text(LINKS, y - 11.0, u"Datum");
    pdf.text(mitte, y - 11.0, u"Unterschrift der Schulleitung");
}

// Prints one row per pupil. ergebnisse must come from grading this same test, because row i is
// paired with result i; a missing result makes at() throw.
void namensliste(
    PdfSchreiber &pdf, const Klassenarbeit &arbeit, const std::vector<Zeilenergebnis> &ergebnisse)
{
    const bool punkte = arbeit.art == Arbeitsart::Punkte;
    double y = 0.0;
    // Starts a page with heading and column heads and sets y, captured by reference, to the first
    // row. It ends by choosing the plain 10 point font that the rows rely on, since the heading
    // changes the font.
    const auto seite = [&] {
        pdf.neue_seite();
        y = kopf(pdf, arbeit, u"Namensliste – nur für die Lehrkraft");
        pdf.schrift(PdfSchrift::HelveticaBold, 10);
        pdf.text(LINKS, y, u"Name");
        pdf.text(LISTE_ERGEBNIS, y, punkte ? u"Punkte" : u"Fehler");
        if (punkte)
            pdf.text(LISTE_PROZENT, y, u"Prozent");
        pdf.text(LISTE_NOTE, y, u"Note");
        trennlinie(pdf, y - 4.0);
        y -= 18.0;
        pdf.schrift(PdfSchrift::Helvetica, 10);
    };
    seite();
    for (std::size_t i = 0; i < arbeit.zeilen.size(); ++i) {
        // Checked before a row is drawn, so none falls below the margin and a new page begins only
        // when another row follows.
        if (y < UNTEN + 20.0)
            seite();
        const Zeilenergebnis &ergebnis = ergebnisse.at(i);
        pdf.text_bis(LINKS, y, arbeit.zeilen.at(i).name, LISTE_ERGEBNIS - 6.0);
        // Only a graded row fills the percentage and grade columns; the other states put their
        // note in the result column.
        switch (ergebnis.stand) {
        case Zeilenstand::Bewertet:
            pdf.text(LISTE_ERGEBNIS, y, druckzahl(ergebnis.wert));
            if (punkte)
                pdf.text(LISTE_PROZENT, y, druckzahl(ergebnis.prozent, 1) + u" %"_s);
            pdf.text_bis(LISTE_NOTE, y, notenbeschreibung(ergebnis.note), RECHTS);
            break;
        case Zeilenstand::Fehlt:
            pdf.text(LISTE_ERGEBNIS, y, u"fehlt");
            break;
        case Zeilenstand::Ungueltig:
            pdf.text_bis(LISTE_ERGEBNIS, y, u"nicht lesbar: "_s + ergebnis.grund, RECHTS);
            break;
        case Zeilenstand::Leer:
            pdf.text(LISTE_ERGEBNIS, y, u"–");
            break;
        }
        y -= LISTE_ZEILE;
    }
}

} // namespace

void schreibe_notenspiegel_pdf(
    const Klassenarbeit &arbeit, Genehmigungsregel regel, bool mit_namensliste, const QString &pfad)
{
    const std::vector<Zeilenergebnis> ergebnisse = bewerte_arbeit(arbeit);
    const Arbeitsstatistik statistik = werte_aus(ergebnisse);
    PdfSchreiber pdf(pfad);
    // The footer counts pages only when the name list is printed, since otherwise there is a
    // single page. It is centred 1 cm above the bottom edge and set before the first page begins.
    if (mit_namensliste)
        pdf.seitenfuss({A4_BREITE / 2, PT_PRO_CM, 8.0, GRAU,
            [](int seite, int seiten) { return u"Seite %1 von %2"_s.arg(seite).arg(seiten); }});
    pdf.neue_seite();
    double y = kopf(pdf, arbeit, u"Notenspiegel");
    y = schluessel(pdf, arbeit, y);
    y = verteilung(pdf, statistik, y);
    if (genehmigung_noetig(statistik, regel))
        genehmigung(pdf, regel, y);
    if (mit_namensliste)
        namensliste(pdf, arbeit, ergebnisse);
    pdf.abschliessen();
}

} // namespace zensomat
