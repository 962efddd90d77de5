#include "pdf/bidi.h"

#include <QChar>

#include <fribidi.h>

#include <algorithm>

namespace zensomat::pdf {

bool braucht_bidi(std::u32string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char32_t zeichen) {
        if (zeichen < 0x0590)
            return false; // Latin, Greek, Cyrillic and the rest before Hebrew
        const FriBidiCharType art = fribidi_get_bidi_type(zeichen);
        return FRIBIDI_IS_RTL(art) || FRIBIDI_IS_ARABIC(art) || FRIBIDI_IS_EXPLICIT(art)
            || FRIBIDI_IS_ISOLATE(art) || zeichen == 0x200E;
    });
}

std::vector<Richtungslauf> richtungslaeufe(std::u32string_view text)
{
    const auto laenge = FriBidiStrIndex(text.size());
    const auto *zeichen = reinterpret_cast<const FriBidiChar *>(text.data());
    std::vector<FriBidiCharType> arten(text.size());
    std::vector<FriBidiBracketType> klammern(text.size());
    std::vector<FriBidiLevel> ebenen(text.size());
    fribidi_get_bidi_types(zeichen, laenge, arten.data());
    fribidi_get_bracket_types(zeichen, laenge, arten.data(), klammern.data());
    FriBidiParType richtung = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(
            arten.data(), klammern.data(), laenge, &richtung, ebenen.data())
        == 0)
        return {{0, text.size(), false}}; // no memory: as typed

    std::vector<Richtungslauf> laeufe;
    // Levels run from 0 to 125 once the algorithm succeeded.
    std::vector<int> lauf_ebenen;
    for (std::size_t anfang = 0; anfang < text.size();) {
        std::size_t ende = anfang + 1;
        while (ende < text.size() && ebenen[ende] == ebenen[anfang])
            ++ende;
        const int ebene = static_cast<unsigned char>(ebenen[anfang]);
        laeufe.push_back({anfang, ende, (ebene & 1) != 0});
        lauf_ebenen.push_back(ebene);
        anfang = ende;
    }
    if (laeufe.empty())
        return laeufe;
    // Rule L2: from the highest level down to the lowest odd one, every
    // stretch of runs at that level or above turns round.
    const int hoechste = *std::max_element(lauf_ebenen.begin(), lauf_ebenen.end());
    const int niedrigste_ungerade = *std::min_element(lauf_ebenen.begin(), lauf_ebenen.end()) | 1;
    for (int ebene = hoechste; ebene >= niedrigste_ungerade; --ebene) {
        for (std::size_t i = 0; i < laeufe.size();) {
            if (lauf_ebenen[i] < ebene) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < laeufe.size() && lauf_ebenen[j] >= ebene)
                ++j;
            std::reverse(laeufe.begin() + std::ptrdiff_t(i), laeufe.begin() + std::ptrdiff_t(j));
            std::reverse(
                lauf_ebenen.begin() + std::ptrdiff_t(i), lauf_ebenen.begin() + std::ptrdiff_t(j));
            i = j;
        }
    }
    return laeufe;
}

bool ist_formatzeichen(char32_t zeichen)
{
    if (zeichen < 0xAD)
        return false;
    // The Arabic number signs and the like are format characters with a
    // visible form.
    if ((zeichen >= 0x0600 && zeichen <= 0x0605) || zeichen == 0x06DD || zeichen == 0x070F
        || zeichen == 0x08E2 || zeichen == 0x110BD || zeichen == 0x110CD)
        return false;
    return QChar::category(zeichen) == QChar::Other_Format;
}

} // namespace zensomat::pdf
