#pragma once

#include <QDateTime>
#include <QStringView>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

// The PDF writer's output buffer and the number forms it writes. Inline: the
// drawing of a long report writes millions of numbers.
namespace zensomat::pdf {

// Positions go into the content in whole hundredths of a point, at most a
// two-thousandth of a millimetre off, which keeps the stream short; sizes,
// widths and colours in ten-thousandths.
inline constexpr int HUNDERTSTEL = 2;
inline constexpr int ZEHNTAUSENDSTEL = 4;
inline constexpr std::array<long long, 5> ZEHNERPOTENZ = {1, 10, 100, 1000, 10000};

// A growing byte buffer that is written through a pointer: the caller asks
// for room, writes, and says where it stopped. It keeps its memory when
// emptied, so a page reuses the room of the one before.
class Puffer
{
public:
    char *platz(std::size_t bytes)
    {
        if (m_groesse + bytes > m_daten.size())
            m_daten.resize(std::max(2 * m_daten.size(), m_groesse + bytes));
        return m_daten.data() + m_groesse;
    }
    void bis(char *ende) { m_groesse = std::size_t(ende - m_daten.data()); }
    void leeren() { m_groesse = 0; }
    const char *daten() const { return m_daten.data(); }
    std::size_t groesse() const { return m_groesse; }
    std::string_view sicht() const { return {m_daten.data(), m_groesse}; }

    Puffer &operator<<(std::string_view text)
    {
        if (text.empty())
            return *this; // an empty view may carry no pointer at all
        char *ziel = platz(text.size());
        std::memcpy(ziel, text.data(), text.size());
        bis(ziel + text.size());
        return *this;
    }
    Puffer &operator<<(char zeichen)
    {
        char *ziel = platz(1);
        *ziel = zeichen;
        bis(ziel + 1);
        return *this;
    }
    Puffer &operator<<(long long zahl)
    {
        char *ziel = platz(24);
        bis(std::to_chars(ziel, ziel + 24, zahl).ptr);
        return *this;
    }
    Puffer &operator<<(int zahl) { return *this << (long long)zahl; }

private:
    std::vector<char> m_daten;
    std::size_t m_groesse = 0;
};

inline long long runde(double wert, int stellen)
{
    if (std::isnan(wert))
        return 0;
    const double skaliert = std::clamp(wert, -1e9, 1e9) * double(ZEHNERPOTENZ[stellen]);
    return static_cast<long long>(skaliert < 0 ? skaliert - 0.5 : skaliert + 0.5);
}

// A rounded number with its decimals but without trailing zeros, never an
// exponent or "-0", and independent of the C locale: 56.69, 0.5, 12.
inline void festzahl(Puffer &aus, long long wert, int stellen)
{
    char *ziel = aus.platz(32);
    if (wert < 0) {
        *ziel++ = '-';
        wert = -wert;
    }
    ziel = std::to_chars(ziel, ziel + 24, wert / ZEHNERPOTENZ[stellen]).ptr;
    long long rest = wert % ZEHNERPOTENZ[stellen];
    if (rest != 0) {
        *ziel = '.';
        for (int i = stellen; i >= 1; --i, rest /= 10)
            ziel[i] = char('0' + rest % 10);
        while (ziel[stellen] == '0')
            --stellen;
        ziel += stellen + 1;
    }
    aus.bis(ziel);
}

inline void zahl(Puffer &aus, double wert, int stellen = ZEHNTAUSENDSTEL)
{
    festzahl(aus, runde(wert, stellen), stellen);
}

// An indirect reference "N 0 R".
inline void verweis(Puffer &aus, int nummer)
{
    aus << nummer << " 0 R";
}

// A byte offset of the cross-reference table: ten digits with leading zeros.
void zehnstellig(Puffer &aus, long long wert);

// A text string of the document information in UTF-16 with its byte order
// mark, which any reader takes for every character.
void textstring(Puffer &aus, QStringView text);

// D:YYYYMMDDHHmmSS+HH'mm'
void pdf_datum(Puffer &aus, const QDateTime &zeitpunkt);

} // namespace zensomat::pdf
