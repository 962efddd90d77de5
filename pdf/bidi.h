#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The order of right-to-left text on the page, by the Unicode bidirectional
// algorithm (FriBidi).

namespace zensomat::pdf {

// Whether the text holds anything that changes its order: a right-to-left
// letter, an Arabic digit, or a direction mark or embedding.
bool braucht_bidi(std::u32string_view text);

// A stretch of the text at one level: [anfang, ende), right to left when rtl.
struct Richtungslauf
{
    std::size_t anfang;
    std::size_t ende;
    bool rtl;
};

// The text's runs in the order they stand on the line, left to right. The
// paragraph's direction is its first strong letter's, left to right without
// one.
std::vector<Richtungslauf> richtungslaeufe(std::u32string_view text);

// Invisible format characters (direction marks and embeddings, zero-width
// spaces and joiners, the byte order mark, soft hyphens): drawn as nothing.
bool ist_formatzeichen(char32_t zeichen);

} // namespace zensomat::pdf
