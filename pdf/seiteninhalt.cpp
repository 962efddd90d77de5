#include "pdf/seiteninhalt.h"

#include <algorithm>

namespace zensomat::pdf {

void Seiteninhalt::zuruecksetzen()
{
    m_im_text = false;
    m_strom.leeren();
    m_schrift = PdfSchrift::Helvetica;
    m_groesse = 12.0;
    m_breite = 1.0;
    m_farbe = {};
    m_fuellung = {};
    m_gesetzte_schrift = 0;
    m_gesetzte_breite = 1.0;
    m_gesetzte_farbe = {};
    m_gesetzte_fuellung = {};
}

void Seiteninhalt::setze_schrift(PdfSchrift schrift, double groesse)
{
    m_schrift = schrift;
    m_groesse = groesse;
}

void Seiteninhalt::schrift_setzen(int nummer)
{
    if (m_gesetzte_schrift == nummer && m_gesetzte_groesse == m_groesse)
        return;
    m_strom << "/F" << nummer << ' ';
    zahl(m_strom, m_groesse);
    m_strom << " Tf\n";
    m_gesetzte_schrift = nummer;
    m_gesetzte_groesse = m_groesse;
}

void Seiteninhalt::fuellung_setzen()
{
    if (m_gesetzte_fuellung == m_fuellung)
        return;
    for (const double anteil : m_fuellung) {
        zahl(m_strom, anteil);
        m_strom << ' ';
    }
    m_strom << "rg\n";
    m_gesetzte_fuellung = m_fuellung;
}

void Seiteninhalt::text_bewegen(int schriftnummer, double x, double y)
{
    schrift_setzen(schriftnummer);
    fuellung_setzen();
    if (!m_im_text) {
        m_strom << "BT\n";
        m_im_text = true;
        m_text_x = 0;
        m_text_y = 0;
    }
    const long long ziel_x = runde(x, HUNDERTSTEL);
    const long long ziel_y = runde(y, HUNDERTSTEL);
    festzahl(m_strom, ziel_x - m_text_x, HUNDERTSTEL);
    m_strom << ' ';
    festzahl(m_strom, ziel_y - m_text_y, HUNDERTSTEL);
    m_text_x = ziel_x;
    m_text_y = ziel_y;
}

void Seiteninhalt::text(const Textlauf &lauf, double x, double y)
{
    text_bewegen(lauf.schriftnummer(), x, y);
    const std::vector<Code> &codes = lauf.codes();
    if (lauf.gesetzt()) {
        m_strom << " Td";
        gesetzter_text(lauf);
        return;
    }
    if (lauf.eingebettet()) {
        static constexpr char hex[] = "0123456789ABCDEF";
        char *ziel = m_strom.platz(4 * codes.size() + 16);
        ziel = std::copy_n(" Td <", 5, ziel);
        for (const Code &c : codes)
            for (int verschiebung = 12; verschiebung >= 0; verschiebung -= 4)
                *ziel++ = hex[(c.code >> verschiebung) & 0xF];
        m_strom.bis(std::copy_n("> Tj\n", 5, ziel));
        return;
    }
    // Each byte escaped takes at most two.
    char *ziel = m_strom.platz(2 * (lauf.ist_ascii() ? lauf.ascii().size() : codes.size()) + 16);
    ziel = std::copy_n(" Td (", 5, ziel);
    const auto schreiben = [&ziel](char byte) {
        if (byte == '(' || byte == ')' || byte == '\\')
            *ziel++ = '\\';
        *ziel++ = byte;
    };
    if (lauf.ist_ascii()) {
        for (const char byte : lauf.ascii())
            schreiben(byte);
    } else {
        for (const Code &c : codes)
            schreiben(char(c.code));
    }
    m_strom.bis(std::copy_n(") Tj\n", 5, ziel));
}

// A set text's glyphs in one array each, with their moves between them: a
// number n after a glyph moves the next n thousandths of the size to the
// left. A glyph raised or lowered by shaping goes in an array of its own
// after the rise (Ts), which is taken back at the end. The glyphs stand in
// the order of the line, each copying as its characters (ToUnicode); readers
// turn right-to-left words back into the order they were typed.
void Seiteninhalt::gesetzter_text(const Textlauf &lauf)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const std::vector<Code> &codes = lauf.codes();
    const std::vector<Versatz> &versatz = lauf.versatz();
    long long hebung = 0;
    bool offen = false;
    long long schritt = 0; // the move still owed before the next glyph
    const auto zahl_schreiben = [this](long long wert) { m_strom << ' ' << wert << ' '; };
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const long long hoehe = runde(double(versatz[i].y) * m_groesse / 1000.0, HUNDERTSTEL);
        if (!offen || hoehe != hebung) {
            if (offen)
                m_strom << "] TJ";
            if (hoehe != hebung) {
                m_strom << ' ';
                festzahl(m_strom, hoehe, HUNDERTSTEL);
                m_strom << " Ts";
                hebung = hoehe;
            }
            m_strom << " [";
            offen = true;
        }
        schritt -= versatz[i].x;
        if (schritt != 0)
            zahl_schreiben(schritt);
        char *ziel = m_strom.platz(6);
        *ziel++ = '<';
        for (int verschiebung = 12; verschiebung >= 0; verschiebung -= 4)
            *ziel++ = hex[(codes[i].code >> verschiebung) & 0xF];
        *ziel++ = '>';
        m_strom.bis(ziel);
        schritt = versatz[i].breite - codes[i].breite + versatz[i].x;
    }
    if (offen)
        m_strom << "] TJ";
    if (hebung != 0)
        m_strom << " 0 Ts";
    m_strom << '\n';
}

// Lines and rectangles may not be drawn inside a text object.
void Seiteninhalt::text_beenden()
{
    if (m_im_text)
        m_strom << "ET\n";
    m_im_text = false;
}

void Seiteninhalt::strich_setzen()
{
    text_beenden();
    if (m_gesetzte_breite != m_breite) {
        zahl(m_strom, m_breite);
        m_strom << " w\n";
        m_gesetzte_breite = m_breite;
    }
    if (m_gesetzte_farbe != m_farbe) {
        for (const double anteil : m_farbe) {
            zahl(m_strom, anteil);
            m_strom << ' ';
        }
        m_strom << "RG\n";
        m_gesetzte_farbe = m_farbe;
    }
}

void Seiteninhalt::linie(double x1, double y1, double x2, double y2)
{
    strich_setzen();
    zahl(m_strom, x1, HUNDERTSTEL);
    m_strom << ' ';
    zahl(m_strom, y1, HUNDERTSTEL);
    m_strom << " m ";
    zahl(m_strom, x2, HUNDERTSTEL);
    m_strom << ' ';
    zahl(m_strom, y2, HUNDERTSTEL);
    m_strom << " l S\n";
}

void Seiteninhalt::rechteck(double x, double y, double breite, double hoehe)
{
    text_beenden();
    fuellung_setzen();
    for (const double wert : {x, y, breite, hoehe}) {
        zahl(m_strom, wert, HUNDERTSTEL);
        m_strom << ' ';
    }
    m_strom << "re f\n";
}

} // namespace zensomat::pdf
