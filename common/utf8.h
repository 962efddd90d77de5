#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zensomat {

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

// The bytes of a text file this program reads as its own: UTF-8 without a
// byte order mark. The program writes none, so a file with one came from
// elsewhere. Throws a Fehler otherwise.
QString lies_utf8_ohne_bom(const QByteArray &daten);

} // namespace zensomat
