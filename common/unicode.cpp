#include "common/unicode.h"

#include "common/utf8.h"

#include <QChar>

#include <algorithm>
#include <iterator>
#include <string>

namespace zensomat {

namespace {

// Properties for the final sigma: whether a character has case, and whether
// case mapping looks through it (marks, format characters, modifiers and the
// apostrophes, full stops and colons inside words).
bool hat_fall(char32_t z)
{
    const auto art = QChar::category(z);
    return art == QChar::Letter_Uppercase || art == QChar::Letter_Lowercase
        || art == QChar::Letter_Titlecase || QChar::toLower(z) != z
        || QChar::toUpper(z) != z
        // Cased without a case mapping: the ordinal indicators, and the
        // squared, circled and negative squared capitals.
        || z == 0xAA || z == 0xBA || (z >= 0x1F130 && z <= 0x1F149)
        || (z >= 0x1F150 && z <= 0x1F169) || (z >= 0x1F170 && z <= 0x1F189);
}

bool fallneutral(char32_t z)
{
    switch (QChar::category(z)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Letter_Modifier:
    case QChar::Symbol_Modifier:
        return true;
    default:
        break;
    }
    static constexpr char32_t im_wort[] = {0x27, 0x2E, 0x3A, 0xB7, 0x387, 0x55F, 0x5F4, 0x2018,
        0x2019, 0x2024, 0x2027, 0xFE13, 0xFE52, 0xFE55, 0xFF07, 0xFF0E, 0xFF1A};
    return std::find(std::begin(im_wort), std::end(im_wort), z) != std::end(im_wort);
}

// A capital sigma ends a word when a cased letter precedes it and none
// follows, looking through case-neutral characters both ways.
bool ist_schluss_sigma(const std::u32string &text, std::size_t i)
{
    std::size_t j = i;
    while (j > 0 && fallneutral(text[j - 1]))
        --j;
    if (j == 0 || !hat_fall(text[j - 1]))
        return false;
    j = i + 1;
    while (j < text.size() && fallneutral(text[j]))
        ++j;
    return j == text.size() || !hat_fall(text[j]);
}

} // namespace

QByteArray klein_utf8(QByteArrayView name)
{
    std::u32string zeichen;
    zeichen.reserve(std::size_t(name.size()));
    for (const char *p = name.data(), *ende = p + name.size(); p < ende;)
        zeichen.push_back(naechstes_utf8_zeichen(p, ende));
    QByteArray klein;
    klein.reserve(name.size() + 8);
    for (std::size_t i = 0; i < zeichen.size(); ++i) {
        const char32_t z = zeichen[i];
        if (z == 0x130) { // İ: i and a combining dot above
            haenge_utf8_an(klein, 0x69);
            haenge_utf8_an(klein, 0x307);
        } else if (z == 0x3A3) {
            haenge_utf8_an(klein, ist_schluss_sigma(zeichen, i) ? 0x3C2 : 0x3C3);
        } else {
            haenge_utf8_an(klein, QChar::toLower(z));
        }
    }
    return klein;
}

QStringView nfc_form(QStringView text, QString &puffer)
{
    // Combining marks, and every character the composed form changes, lie
    // from U+0300 on.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x300; }))
        return text;
    puffer = text.toString().normalized(QString::NormalizationForm_C);
    return puffer;
}

} // namespace zensomat
