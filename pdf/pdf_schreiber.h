#pragma once

#include "pdf/winansi.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QUtf8StringView>

#include <functional>
#include <memory>

namespace zensomat {

inline constexpr double PT_PRO_CM = 72.0 / 2.54;
inline constexpr double A4_BREITE = 21.0 * PT_PRO_CM;
inline constexpr double A4_HOEHE = 29.7 * PT_PRO_CM;

// The text at the foot of every page, centred on x_mitte, in Helvetica of the
// size and grey level given; `text` gets the page's number and the number of
// pages, which is known only once the last page is done.
struct Seitenfuss
{
    double x_mitte;
    double y;
    double groesse;
    double grau;
    std::function<QString(int seite, int seiten)> text;
};

// Writes a PDF of A4 portrait pages with text, straight stroked lines and
// filled rectangles. Texts are normalised to NFC. A text that WinAnsi holds is
// set in Helvetica or Helvetica-Bold; any other in an embedded subset of
// Liberation Sans (regular or bold), which has the same widths, with a
// ToUnicode map so that it can be searched and copied. Positions are in points from the lower-left
// corner and land on the nearest hundredth of a point. Each finished page
// goes to a temporary file beside the target soon, compressed on a second
// thread, so a long report needs little memory; abschliessen() renames the temporary file over
// the target. A writer destroyed before that, or a failed write, leaves no
// new file and any earlier file as it was.
//
// Every page starts with the writer's defaults: Helvetica 12, line width 1,
// black strokes and fills. Settings made on one page do not carry over to the next.
// Drawing before the first neue_seite() begins the first page.
class PdfSchreiber
{
public:
    // Throws a Fehler when the file cannot be created.
    explicit PdfSchreiber(const QString &pfad);
    ~PdfSchreiber();
    PdfSchreiber(const PdfSchreiber &) = delete;
    PdfSchreiber &operator=(const PdfSchreiber &) = delete;

    // Both before the first page.
    void seitenfuss(Seitenfuss fuss);
    void dokumentinfo(const QString &titel, const QString &ersteller, const QDateTime &erstellt);

    // Ends the current page, if one is open, and begins the next.
    void neue_seite();
    void seite_beenden();

    void schrift(PdfSchrift schrift, double groesse);
    // (x, y) is the left end of the baseline.
    void text(double x, double y, QStringView text);
    // A text that would pass x_grenze is cut and ends with "…", a blank's
    // width before x_grenze.
    void text_bis(double x, double y, QStringView text, double x_grenze);
    void text_bis(double x, double y, QUtf8StringView text, double x_grenze);
    // The text ends at x_ende on the baseline y.
    void text_rechts(double x_ende, double y, QStringView text);

    void linienbreite(double breite);
    // Components from 0 to 1.
    void strichfarbe(double rot, double gruen, double blau);
    void linie(double x1, double y1, double x2, double y2);
    // Components from 0 to 1, for texts and rectangles.
    void fuellfarbe(double rot, double gruen, double blau);
    // (x, y) is the lower-left corner.
    void rechteck(double x, double y, double breite, double hoehe);

    // Ends the open page and writes the rest of the document. A document
    // without any page gets one empty page. `vor_dem_ersetzen` runs just
    // before the target is replaced; what it throws leaves the target as it
    // was. Throws a Fehler. Nothing may be drawn afterwards.
    void abschliessen(const std::function<void()> &vor_dem_ersetzen = {});

    int seitenzahl() const;

private:
    template<typename Text> void _text_bis(double x, double y, Text text, double x_grenze);

    struct Daten;
    std::unique_ptr<Daten> d;
};

} // namespace zensomat
