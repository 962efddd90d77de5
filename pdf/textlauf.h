#pragma once

#include "pdf/eingebettete_schrift.h"
#include "pdf/winansi.h"

#include <QString>
#include <QStringView>
#include <QUtf8StringView>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zensomat::pdf {

// One character's code in the content stream and its advance.
struct Code
{
    std::uint16_t code; // WinAnsi byte or glyph number
    int breite; // thousandths of the size
};

// Where shaping moved a glyph from the place its advance gives, and the
// advance the font's width table gives it, in thousandths of the size.
struct Versatz
{
    int x;
    int y;
    int breite;
};

// The text being drawn, as the codes of the font chosen for it: a text that
// WinAnsi holds stays in Helvetica, byte for byte; any other goes in an
// embedded Liberation Sans (regular or bold, each loaded when a text first
// needs it), or in DejaVu Sans when that has more of its characters, or with
// '?' marks when neither is there. A text with right-to-left letters, Arabic
// digits or direction marks is set: its runs are ordered by the
// bidirectional algorithm and shaped (Arabic letters joined), and its format
// characters drop out. Measures the text and cuts it with "…".
class Textlauf
{
public:
    // Takes the text's codes and gives its width in thousandths of the size.
    long vorbereiten(QStringView text, PdfSchrift schrift);
    // The same for UTF-8: printable ASCII stays as its bytes, any other text
    // goes through UTF-16.
    long vorbereiten(QUtf8StringView text, PdfSchrift schrift);

    // Cuts the text so that it and a closing "…" take at most `platz` points
    // at `groesse`; blanks before the "…" go too.
    void kuerzen(double platz, double groesse);

    // A blank's advance in thousandths, in the font the text is set in.
    int blankbreite();

    // Whether the codes are glyph numbers of an embedded font.
    bool eingebettet() const { return m_eingebettet; }
    // Whether the text was set: each code's advance may then differ from the
    // font's, and its glyph be moved (versatz()).
    bool gesetzt() const { return m_gesetzt; }
    const std::vector<Versatz> &versatz() const { return m_versatz; }
    // The number of the font's resource: /F1 and /F2 Helvetica, from /F3 on
    // the embedded fonts in the order of schrift().
    int schriftnummer() const;
    // Printable ASCII is its own WinAnsi text: it is drawn from its bytes
    // (ascii()), and codes() is filled only when the text must be cut.
    bool ist_ascii() const { return m_ist_ascii; }
    std::string_view ascii() const { return m_ascii; }
    const std::vector<Code> &codes() const { return m_codes; }

    // The embedded fonts: Liberation Sans regular and bold, DejaVu Sans
    // regular and bold; nullptr for one never needed or missing.
    const EingebetteteSchrift *schrift(std::size_t art) const { return m_geladen[art].get(); }
    static constexpr std::size_t SCHRIFTARTEN = 4;

private:
    EingebetteteSchrift *eingebettete_schrift(std::size_t art);
    // The font with the most of the text's characters, Liberation Sans when
    // both have them all; sets m_art.
    EingebetteteSchrift *passende_schrift(std::u32string_view text);
    Code eingebetteter_code(char16_t zeichen);
    long setzen(std::u32string_view text, EingebetteteSchrift &cid);
    long formen(std::u32string_view text, const EingebetteteSchrift &cid);
    long winansi_codes(QStringView form);
    long einzelne_glyphen(QStringView form, EingebetteteSchrift &cid);

    PdfSchrift m_schrift = PdfSchrift::Helvetica;
    std::size_t m_art = 0;
    std::array<std::unique_ptr<EingebetteteSchrift>, SCHRIFTARTEN> m_geladen;
    std::array<bool, SCHRIFTARTEN> m_gesucht {};

    QString m_nfc_puffer;
    QString m_utf16_puffer;
    std::vector<Code> m_codes;
    bool m_eingebettet = false;
    std::u32string m_logisch; // the text as typed, composed, for setting
    std::vector<EingebetteteSchrift::Gesetzt> m_glyphen;
    std::vector<Versatz> m_versatz;
    bool m_gesetzt = false;
    std::string_view m_ascii;
    bool m_ist_ascii = false;
};

} // namespace zensomat::pdf
