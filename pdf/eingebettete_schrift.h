#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zensomat {

// Where the report finds Liberation Sans, whose widths match Helvetica's.
inline constexpr QStringView LIBERATION_REGULAR
    = u"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
inline constexpr QStringView LIBERATION_FETT
    = u"/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
// DejaVu Sans, for the scripts Liberation Sans lacks (Arabic among them).
inline constexpr QStringView DEJAVU_REGULAR = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr QStringView DEJAVU_FETT = u"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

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

    // A glyph as shaping places it, in thousandths of the size; [anfang,
    // ende) are the characters it copies as, none when `kopiert` is false.
    struct Gesetzt
    {
        std::uint16_t nummer;
        int vorschub;
        int x_versatz;
        int y_versatz;
        std::size_t anfang;
        std::size_t ende;
        bool kopiert;
    };

    // Shapes text[anfang, ende) with the font's own rules (Arabic joining,
    // ligatures, marks), right to left when `rtl`; the text around it is the
    // context. Appends the glyphs in the order they stand, left to right.
    // Format characters give no glyph.
    void forme(std::u32string_view text, std::size_t anfang, std::size_t ende, bool rtl,
        std::vector<Gesetzt> &aus) const;

    // Notes a glyph as used, copied as `text` (nothing when empty; a glyph
    // noted so before takes the first text it is given); gives its advance
    // as the font has it.
    int merke(std::uint16_t nummer, std::u32string_view text);

    // How many characters of the text the font lacks, format characters aside.
    int fehlende(std::u32string_view text) const;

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
    std::map<std::uint16_t, std::pair<std::u32string, int>> m_benutzt; // glyph: characters, width
};

} // namespace zensomat
