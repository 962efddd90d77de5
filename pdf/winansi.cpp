#include "pdf/winansi.h"

#include <algorithm>
#include <array>

namespace zensomat {

namespace {

// The characters of the codes 0x80 to 0x9F, where code page 1252 differs from
// Latin-1; 0 where it leaves a code unused.
constexpr std::array<char16_t, 32> CP1252_AB_0X80 = {
    u'€', 0, u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š', u'‹', u'Œ', 0, u'Ž', 0, //
    0, u'‘', u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›', u'œ', 0, u'ž', u'Ÿ', //
};

// The same backwards, for the two ranges of those characters: from U+0150 to
// U+02DF (Œ Š Ž ƒ ˆ ˜ and their small letters) and from U+2010 to U+2122
// (dashes, quotes, …, €, ™); 0 for every other character.
template<char32_t ANFANG, std::size_t LAENGE>
constexpr std::array<unsigned char, LAENGE> rueckwaerts()
{
    std::array<unsigned char, LAENGE> bytes {};
    for (std::size_t i = 0; i < CP1252_AB_0X80.size(); ++i) {
        const char32_t zeichen = CP1252_AB_0X80[i];
        if (zeichen >= ANFANG && zeichen < ANFANG + LAENGE)
            bytes[zeichen - ANFANG] = static_cast<unsigned char>(0x80 + i);
    }
    return bytes;
}
constexpr auto AB_0150 = rueckwaerts<0x0150, 0x190>();
constexpr auto AB_2010 = rueckwaerts<0x2010, 0x113>();
static_assert(std::count_if(AB_0150.begin(), AB_0150.end(), [](auto b) { return b != 0; })
        + std::count_if(AB_2010.begin(), AB_2010.end(), [](auto b) { return b != 0; })
    == 27);

} // namespace

namespace detail {

int winansi_sonderzeichen(char32_t zeichen)
{
    if (zeichen < 0x20 || (zeichen >= 0x7F && zeichen < 0xA0))
        return ' ';
    if (zeichen < 0x100)
        return int(zeichen);
    if (zeichen - 0x0150 < AB_0150.size() && AB_0150[zeichen - 0x0150])
        return AB_0150[zeichen - 0x0150];
    if (zeichen - 0x2010 < AB_2010.size() && AB_2010[zeichen - 0x2010])
        return AB_2010[zeichen - 0x2010];
    const bool verbindet
        = (zeichen >= 0x200B && zeichen <= 0x200D) || zeichen == 0x2060 || zeichen == 0xFEFF;
    const bool waehlt_form = (zeichen >= 0xFE00 && zeichen <= 0xFE0F)
        || (zeichen >= 0xE0100 && zeichen <= 0xE01EF) || (zeichen >= 0x1F3FB && zeichen <= 0x1F3FF);
    return verbindet || waehlt_form ? weglassen : '?';
}

} // namespace detail

bool winansi_haelt(QStringView text)
{
    const char16_t *zeiger = text.utf16();
    const char16_t *const ende = zeiger + text.size();
    while (zeiger != ende) {
        if (*zeiger < 0x100) {
            ++zeiger;
            continue;
        }
        if (detail::winansi_sonderzeichen(detail::lies_zeichen(zeiger, ende)) == '?')
            return false;
    }
    return true;
}

QByteArray zu_winansi(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    je_winansi_byte(text, [&bytes](char byte) { bytes.append(byte); });
    return bytes;
}

QStringView ohne_emoji(QStringView titel)
{
    const char16_t *zeiger = titel.utf16();
    const char16_t *const ende = zeiger + titel.size();
    if (zeiger == ende)
        return titel;
    const char32_t symbol = detail::lies_zeichen(zeiger, ende);
    if (symbol < 0x100 || detail::winansi_sonderzeichen(symbol) != '?')
        return titel;
    // Marks after the symbol belong to it.
    for (const char16_t *naechstes = zeiger; naechstes != ende; zeiger = naechstes)
        if (detail::winansi_sonderzeichen(detail::lies_zeichen(naechstes, ende))
            != detail::weglassen)
            break;
    if (zeiger == ende || *zeiger != u' ')
        return titel;
    return titel.sliced(zeiger + 1 - titel.utf16());
}

namespace {

using Breiten = std::array<short, 256>;

// Advance widths in thousandths of the font size for the WinAnsi codes from
// 0x20 on, from the standard Helvetica and Helvetica-Bold font metrics. The
// codes WinAnsi leaves unused carry the bullet's width, as readers draw them.
constexpr Breiten breiten_ab_leerzeichen(const std::array<short, 224> &ab_0x20)
{
    Breiten alle {};
    for (std::size_t i = 0; i < ab_0x20.size(); ++i)
        alle[i + 0x20] = ab_0x20[i];
    return alle;
}

constexpr Breiten HELVETICA = breiten_ab_leerzeichen({
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, // 0x20
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, // 0x30
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, // 0x40
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556, // 0x50
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, // 0x60
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 350, // 0x70
    556, 350, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 350, 611, 350, // 0x80
    350, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 350, 500, 667, // 0x90
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333, // 0xA0
    400, 584, 333, 333, 333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611, // 0xB0
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278, // 0xC0
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611, // 0xD0
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278, // 0xE0
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500, // 0xF0
});

constexpr Breiten HELVETICA_BOLD = breiten_ab_leerzeichen({
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, // 0x20
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611, // 0x30
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778, // 0x40
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556, // 0x50
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611, // 0x60
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584, 350, // 0x70
    556, 350, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 350, 611, 350, // 0x80
    350, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 350, 500, 667, // 0x90
    278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333, 737, 333, // 0xA0
    400, 584, 333, 333, 333, 611, 556, 278, 333, 333, 365, 556, 834, 834, 834, 611, // 0xB0
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278, // 0xC0
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611, // 0xD0
    556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278, // 0xE0
    611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556, // 0xF0
});

const Breiten &breiten(PdfSchrift schrift)
{
    return schrift == PdfSchrift::HelveticaBold ? HELVETICA_BOLD : HELVETICA;
}

} // namespace

const std::array<short, 256> &breitentabelle(PdfSchrift schrift)
{
    return breiten(schrift);
}

} // namespace zensomat
