#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QStringView>

#include <array>

// Text for the two standard PDF fonts Helvetica and Helvetica-Bold in the
// WinAnsi encoding (Windows code page 1252), and the widths of their glyphs.

namespace zensomat {

enum class PdfSchrift { Helvetica, HelveticaBold };

namespace detail {

inline constexpr int weglassen = -1;

// The WinAnsi byte for a character outside printable ASCII, or `weglassen`.
int winansi_sonderzeichen(char32_t zeichen);

// The character at `zeiger`, which moves past it: a pair of surrogate halves
// is one character, a lone half stays one (unmappable) unit.
inline char32_t lies_zeichen(const char16_t *&zeiger, const char16_t *ende)
{
    char32_t zeichen = *zeiger++;
    if (QChar::isHighSurrogate(zeichen) && zeiger != ende && QChar::isLowSurrogate(*zeiger))
        zeichen = QChar::surrogateToUcs4(char16_t(zeichen), *zeiger++);
    return zeichen;
}

} // namespace detail

// Calls `ausgabe(char)` with the WinAnsi byte of each character of the text,
// without allocating. A character the fonts lack (an emoji, another script, a
// lone surrogate half) becomes one '?', a pair of surrogate halves counting as
// one character; control characters (tab, line break) become a blank; marks
// that only modify or join their neighbour (variation selectors such as
// U+FE0F, zero-width joiners, skin tones) draw nothing and are left out.
template<typename Ausgabe> void je_winansi_byte(QStringView text, Ausgabe &&ausgabe)
{
    const char16_t *zeiger = text.utf16();
    const char16_t *const ende = zeiger + text.size();
    while (zeiger != ende) {
        const char32_t zeichen = detail::lies_zeichen(zeiger, ende);
        // Printable ASCII and Latin-1 keep their codes.
        if ((zeichen >= 0x20 && zeichen < 0x7F) || (zeichen >= 0xA0 && zeichen < 0x100)) {
            ausgabe(char(zeichen));
            continue;
        }
        const int byte = detail::winansi_sonderzeichen(zeichen);
        if (byte != detail::weglassen)
            ausgabe(char(byte));
    }
}

// Whether every character of the text has its WinAnsi byte, or draws nothing.
bool winansi_haelt(QStringView text);

// Advance widths of the WinAnsi bytes in thousandths of the size, from the
// fonts' standard metrics (without kerning, as the text is drawn).
const std::array<short, 256> &breitentabelle(PdfSchrift schrift);

inline int zeichenbreite(PdfSchrift schrift, unsigned char byte)
{
    return breitentabelle(schrift)[byte];
}

// The text in WinAnsi bytes, as je_winansi_byte gives them.
QByteArray zu_winansi(QStringView text);

// The titles start with an emoji and a blank ("📘 Zensomat – Gesamtübersicht"),
// which the standard fonts cannot draw. This gives the text without a leading
// character the fonts lack, its modifying marks and the one blank after it;
// any other text comes back whole.
QStringView ohne_emoji(QStringView titel);

} // namespace zensomat
