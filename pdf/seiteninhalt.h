#pragma once

#include "pdf/puffer.h"
#include "pdf/textlauf.h"
#include "pdf/winansi.h"

#include <array>
#include <string_view>

namespace zensomat::pdf {

using Farbe = std::array<double, 3>;

// The content stream of the open page. Each drawing sets only the font, width
// and colours that differ from what the stream has set so far; texts in a row
// share one text object and move from one to the next by whole hundredths, so
// the positions stay exact and the repeated moves of a table compress well.
class Seiteninhalt
{
public:
    // An empty stream and the writer's defaults: Helvetica 12, line width 1, black.
    void zuruecksetzen();

    // What the next text or line asks for.
    void setze_schrift(PdfSchrift schrift, double groesse);
    void setze_breite(double breite) { m_breite = breite; }
    void setze_farbe(const Farbe &farbe) { m_farbe = farbe; }
    void setze_fuellung(const Farbe &fuellung) { m_fuellung = fuellung; }
    PdfSchrift schrift() const { return m_schrift; }
    double groesse() const { return m_groesse; }

    // Draws the prepared run with its left end at (x, y).
    void text(const Textlauf &lauf, double x, double y);
    // Closes the open text object, if any.
    void text_beenden();
    void linie(double x1, double y1, double x2, double y2);
    // (x, y) is the lower-left corner.
    void rechteck(double x, double y, double breite, double hoehe);
    // Operators of the caller's own, such as the foot's "q" and "Q".
    void roh(std::string_view text) { m_strom << text; }

    const Puffer &strom() const { return m_strom; }

private:
    void schrift_setzen(int nummer);
    void fuellung_setzen();
    void strich_setzen();
    void text_bewegen(int schriftnummer, double x, double y);
    void gesetzter_text(const Textlauf &lauf);

    Puffer m_strom;
    PdfSchrift m_schrift = PdfSchrift::Helvetica;
    double m_groesse = 12.0;
    double m_breite = 1.0;
    Farbe m_farbe {};
    Farbe m_fuellung {};

    bool m_im_text = false;
    long long m_text_x = 0;
    long long m_text_y = 0;
    int m_gesetzte_schrift = 0; // the font's resource number, 0 for none yet
    double m_gesetzte_groesse = 0.0;
    double m_gesetzte_breite = 1.0;
    Farbe m_gesetzte_farbe {};
    Farbe m_gesetzte_fuellung {};
};

} // namespace zensomat::pdf
