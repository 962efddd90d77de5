#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

namespace zensomat {

// White space as the program understands it (a wider set than QChar::isSpace).
bool ist_leerraum(char32_t zeichen);

// Whether the bytes are valid UTF-8: no overlong forms, no surrogates, nothing
// above U+10FFFF. Fast on long ASCII runs, for journals of a million rows.
bool ist_utf8(QByteArrayView daten);

// Reads the code point that starts at `p` (before `ende`) from UTF-8 and moves
// `p` past it. Meant for bytes ist_utf8 accepted; a sequence cut off by `ende`
// gives U+FFFD and moves `p` to `ende`.
inline char32_t naechstes_utf8_zeichen(const char *&p, const char *ende)
{
    const auto b = static_cast<unsigned char>(*p++);
    if (b < 0x80)
        return b;
    const int folge = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    if (ende - p < folge) {
        p = ende;
        return 0xFFFD;
    }
    char32_t wert = b & (0x3F >> folge);
    for (int k = 0; k < folge; ++k)
        wert = (wert << 6) | (static_cast<unsigned char>(*p++) & 0x3F);
    return wert;
}

// The code point at `p` in UTF-8 and its length in bytes; at `ende` the value
// UTF8_ENDE and the length 0.
inline constexpr char32_t UTF8_ENDE = char32_t(-1);
struct Utf8Zeichen
{
    char32_t wert;
    int laenge;
};
inline Utf8Zeichen utf8_zeichen_bei(const char *p, const char *ende)
{
    if (p >= ende)
        return {UTF8_ENDE, 0};
    const char *const anfang = p;
    const char32_t wert = naechstes_utf8_zeichen(p, ende);
    return {wert, int(p - anfang)};
}

// Appends the code point in UTF-8.
void haenge_utf8_an(QByteArray &aus, char32_t zeichen);

// The text's full Unicode lower case in UTF-8, whose byte order is the order
// of code points: İ becomes i and a combining dot, a capital sigma at the end
// of a word ς.
QByteArray klein_utf8(QByteArrayView text);

// The bytes of a text file this program reads as its own: UTF-8 without a
// byte order mark. The program writes none, so a file with one came from
// elsewhere. Throws a Fehler otherwise.
QString lies_utf8_ohne_bom(const QByteArray &daten);

// The text in Unicode's composed form (NFC). Text below U+0300 is always in
// it and comes back as it is; other text is normalised into `puffer`.
QStringView nfc_form(QStringView text, QString &puffer);

// Removes white space from both ends.
QString trimme(const QString &text);

// Reads an optional sign, digits with at most one decimal point and an optional
// exponent, white space around it ignored. Nothing else, and no value beyond the
// double range, reads.
std::optional<double> lies_zahl(const QString &text);

// Decimal input of an entry field: a comma counts as decimal point. Throws a
// Fehler naming the text when it does not read.
double lies_dezimal(const QString &text);

// Whether the text is an optional sign and digits, white space around it ignored.
bool ist_ganzzahlform(const QString &text);

// Reads a whole number of that form; nothing when it does not fit a long long.
std::optional<long long> lies_ganzzahl(const QString &text);

// Shortest text that reads back to the same double; fixed notation keeps a
// fractional part (40.0), very large and very small magnitudes use an exponent
// (1e+16, 1e-05).
QString zahl_text(double wert);

// Fixed notation with the given number of decimals, correctly rounded with an
// exact tie going to the even digit (97.25 -> 97.2).
QString fest_text(double wert, int stellen);

// "07.03.2025 14:05"
QString datum_stempel(const QDateTime &zeitpunkt = QDateTime::currentDateTime());

} // namespace zensomat
