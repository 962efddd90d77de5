#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

namespace zensomat {

// Where the report finds Liberation Sans, whose widths match Helvetica's.
inline constexpr QStringView LIBERATION_REGULAR
    = u"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
inline constexpr QStringView LIBERATION_FETT
    = u"/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

// A TrueType font that a PDF embeds as a subset. Texts take its glyph
// numbers as they are drawn; the subset made at the end keeps every glyph at
// its number, so pages written before then stay valid.
class EingebetteteSchrift
{
public:
    // The font in the file, or nullptr when the file is missing or holds none.
    static std::unique_ptr<EingebetteteSchrift> lade(const QString &pfad);
    ~EingebetteteSchrift();
    EingebetteteSchrift(const EingebetteteSchrift &) = delete;
    EingebetteteSchrift &operator=(const EingebetteteSchrift &) = delete;

    struct Glyphe
    {
        std::uint16_t nummer;
        int breite; // advance in thousandths of the size
    };

    // The glyph that draws the character, noted as used. A character the font
    // lacks gets one visible box, which copies as U+FFFD.
    Glyphe glyphe(char32_t zeichen);

    bool benutzt() const { return !m_benutzt.empty(); }

    // For the PDF: the name with a subset tag, the glyph widths as a /W array,
    // the ToUnicode CMap, the font descriptor's entries after /FontName, and
    // the subset's TrueType bytes (throws a Fehler when subsetting fails).
    QByteArray basisname() const;
    QByteArray breiten() const;
    QByteArray unicode_tabelle() const;
    QByteArray beschreibung() const;
    QByteArray teilmenge() const;

private:
    struct Hb;
    explicit EingebetteteSchrift(std::unique_ptr<Hb> hb);

    std::unique_ptr<Hb> m_hb;
    std::unordered_map<char32_t, Glyphe> m_zeichen;
    std::map<std::uint16_t, std::pair<char32_t, int>> m_benutzt; // glyph: character, width
};

} // namespace zensomat
