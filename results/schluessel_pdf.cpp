/*
 * Turns a points key or a table of dictation limits into ready-made strings in a SchluesselSeite,
 * then draws such a page as a PDF. The builders do the number and date formatting, so the drawing
 * code handles both kinds alike and adds only the grade descriptions. It moves one baseline y down
 * the page, and the table header is drawn again at the top of each further page.
 */
#include "results/schluessel_pdf.h"

#include "common/leerraum.h"
#include "common/zahlen.h"
#include "grading/noten.h"
#include "grading/punkteschluessel.h"
#include "pdf/pdf_schreiber.h"

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// Heights are measured from the bottom edge of the page, so y shrinks as the text goes down and
// UNTEN is the lowest baseline a row may have.
constexpr double RAND = 2.5 * PT_PRO_CM;
constexpr double LINKS = RAND;
constexpr double RECHTS = A4_BREITE - RAND;
constexpr double UNTEN = RAND;
constexpr double ZEILE = 20.0;
constexpr double SPALTE_BESCHREIBUNG = LINKS + 2.5 * PT_PRO_CM;

QString datum_text(QDate datum)
{
    return datum.toString(u"dd.MM.yyyy"_s);
}

// Leaves the bold font and the thicker line set, so rows drawn afterwards must choose their own.
void tabellenkopf(PdfSchreiber &pdf, const SchluesselSeite &seite, double y)
{
    pdf.schrift(PdfSchrift::HelveticaBold, 12);
    pdf.text(LINKS, y, u"Note");
    pdf.text(SPALTE_BESCHREIBUNG, y, u"Beschreibung");
    pdf.text_rechts(RECHTS, y, seite.wertspalte);
    pdf.linienbreite(0.8);
    pdf.linie(LINKS, y - 6.0, RECHTS, y - 6.0);
}

} // namespace

SchluesselSeite punkteschluessel_seite(
    const QString &fach, double max_p, const NotenSchluessel &schluessel, QDate datum)
{
    SchluesselSeite seite;
    seite.titel = u"Punkteschlüssel"_s;
    // A subject of nothing but white space counts as empty and is printed as "-".
    const QString fach_text = trimme(fach);
    seite.kopfzeilen = {u"Fach: "_s + (fach_text.isEmpty() ? u"-"_s : fach_text),
        u"Maximalpunkte: "_s + zahl_text(max_p), u"Datum: "_s + datum_text(datum)};
    QString grenzen = u"Prozentgrenzen (ab %):"_s;
    for (int note = 1; note <= 6; ++note)
        grenzen += u"  %1: %2"_s.arg(note).arg(zahl_text(schluessel.at(note)));
    seite.kopfzeilen << grenzen;
    seite.wertspalte = u"ab Punkte"_s;
    // A grade without a lowest points value keeps its row, with words in place of the number.
    for (const PunkteZeile &zeile : punkteschluessel(max_p, schluessel))
        seite.zeilen.emplace_back(
            zeile.note, zeile.ab_punkte ? zahl_text(*zeile.ab_punkte) : u"nicht erreichbar"_s);
    return seite;
}

SchluesselSeite fehlergrenzen_seite(const DiktatGrenzen &grenzen, QDate datum)
{
    SchluesselSeite seite;
    seite.titel = u"Fehlergrenzen (Diktat)"_s;
    seite.kopfzeilen = {u"Datum: "_s + datum_text(datum)};
    seite.wertspalte = u"bis Fehler"_s;
    for (const auto &[note, max_fehler] : grenzen)
        seite.zeilen.emplace_back(note, zahl_text(max_fehler));
    return seite;
}

void schreibe_schluessel_pdf(const SchluesselSeite &seite, const QString &pfad)
{
    PdfSchreiber pdf(pfad);
    pdf.neue_seite();
    double y = A4_HOEHE - RAND;
    pdf.schrift(PdfSchrift::HelveticaBold, 20);
    pdf.text(LINKS, y, seite.titel);
    y -= 30.0;
    pdf.schrift(PdfSchrift::Helvetica, 12);
    for (const QString &zeile : seite.kopfzeilen) {
        pdf.text(LINKS, y, zeile);
        y -= 18.0;
    }
    y -= 16.0;
    tabellenkopf(pdf, seite, y);
    for (const auto &[note, wert] : seite.zeilen) {
        y -= ZEILE;
        // Tested before the row is drawn. After a break the header takes the top baseline, so y
        // drops by ZEILE once more to keep the row off it.
        if (y < UNTEN) {
            pdf.neue_seite();
            y = A4_HOEHE - RAND;
            tabellenkopf(pdf, seite, y);
            y -= ZEILE;
        }
        pdf.schrift(PdfSchrift::Helvetica, 12);
        pdf.text(LINKS, y, note);
        pdf.text(SPALTE_BESCHREIBUNG, y, notenbeschreibung(note));
        pdf.text_rechts(RECHTS, y, wert);
        pdf.linienbreite(0.3);
        // Grey is for the row's rule only; black is restored below so that a header on the next
        // page gets a black line.
        pdf.strichfarbe(0.75, 0.75, 0.75);
        pdf.linie(LINKS, y - 6.0, RECHTS, y - 6.0);
        pdf.strichfarbe(0.0, 0.0, 0.0);
    }
    pdf.abschliessen();
}

} // namespace zensomat
