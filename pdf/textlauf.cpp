/*
 * Turns a text into the codes and advances of one font, measures it and shortens it with "…".
 * vorbereiten must come first: it settles on plain ASCII bytes, WinAnsi bytes, one glyph per
 * character or shaped runs, and records the choice in m_ist_ascii, m_eingebettet, m_gesetzt and
 * m_art. kuerzen, blankbreite and schriftnummer read that state, so they speak of the text
 * prepared last. Embedded fonts are loaded at first need and kept for later texts.
 */
#include "pdf/textlauf.h"

#include "common/unicode.h"
#include "pdf/bidi.h"

#include <algorithm>

namespace zensomat::pdf {

namespace {

constexpr std::array<QStringView, Textlauf::SCHRIFTARTEN> SCHRIFTDATEIEN
    = {LIBERATION_REGULAR, LIBERATION_FETT, DEJAVU_REGULAR, DEJAVU_FETT};
constexpr std::size_t DEJAVU = 2;
// Marks where a word may be broken; drawn as nothing, though WinAnsi has a
// byte for it, which viewers show as a hyphen.
constexpr char16_t SOFT_HYPHEN = 0xAD;

bool ist_blank(char32_t zeichen)
{
    return zeichen == U' ' || zeichen == 0xA0;
}

} // namespace

EingebetteteSchrift *Textlauf::eingebettete_schrift(std::size_t art)
{
    // Noted before the load, so a font that could not be loaded stays nullptr and is not looked
    // for again with each text.
    if (!m_gesucht[art]) {
        m_gesucht[art] = true;
        m_geladen[art] = EingebetteteSchrift::lade(SCHRIFTDATEIEN[art].toString());
    }
    return m_geladen[art].get();
}

EingebetteteSchrift *Textlauf::passende_schrift(std::u32string_view text)
{
    const std::size_t fett = m_schrift == PdfSchrift::HelveticaBold ? 1 : 0;
    m_art = fett;
    EingebetteteSchrift *liberation = eingebettete_schrift(fett);
    // A missing Liberation counts as lacking one character more than the text has: for 5
    // characters that is 6, so a DejaVu lacking all 5 still wins. At a tie Liberation stays, and
    // DejaVu is not even loaded when Liberation has everything.
    const int fehlen = liberation != nullptr ? liberation->fehlende(text) : int(text.size()) + 1;
    if (fehlen == 0)
        return liberation;
    EingebetteteSchrift *dejavu = eingebettete_schrift(DEJAVU + fett);
    if (dejavu != nullptr && dejavu->fehlende(text) < fehlen) {
        m_art = DEJAVU + fett;
        return dejavu;
    }
    return liberation;
}

int Textlauf::schriftnummer() const
{
    // m_art counts only while m_eingebettet is set; DejaVu bold, art 3, gives /F6.
    if (m_eingebettet)
        return 3 + int(m_art);
    return m_schrift == PdfSchrift::HelveticaBold ? 2 : 1;
}

// Shapes each run of the text in the order the runs stand, into m_glyphen;
// gives the width.
long Textlauf::formen(std::u32string_view text, const EingebetteteSchrift &cid)
{
    m_glyphen.clear();
    for (const Richtungslauf &lauf : richtungslaeufe(text))
        cid.forme(text, lauf.anfang, lauf.ende, lauf.rtl, m_glyphen);
    long summe = 0;
    for (const EingebetteteSchrift::Gesetzt &glyphe : m_glyphen)
        summe += glyphe.vorschub;
    return summe;
}

// Takes the shaped glyphs as the codes, each noted with the characters it
// copies as.
long Textlauf::setzen(std::u32string_view text, EingebetteteSchrift &cid)
{
    const long summe = formen(text, cid);
    m_codes.clear();
    m_versatz.clear();
    for (const EingebetteteSchrift::Gesetzt &g : m_glyphen) {
        // The glyph's range refers to the text just shaped, so formen must have been given the
        // same one. merke's width goes to m_versatz, the shaped advance to m_codes; the two
        // vectors run in step.
        const int breite = cid.merke(
            g.nummer, g.kopiert ? text.substr(g.anfang, g.ende - g.anfang) : std::u32string_view());
        m_codes.push_back({g.nummer, g.vorschub});
        m_versatz.push_back({g.x_versatz, g.y_versatz, breite});
    }
    m_gesetzt = true;
    return summe;
}

long Textlauf::vorbereiten(QStringView text, PdfSchrift schrift)
{
    m_schrift = schrift;
    m_ist_ascii = false;
    m_codes.clear();
    long summe = 0;
    // Most texts are printable Latin-1: their units are their bytes, and
    // they are in the composed form already.
    const char16_t *const einheiten = text.utf16();
    const std::size_t laenge = std::size_t(text.size());
    const std::array<short, 256> &tabelle = breitentabelle(schrift);
    std::size_t i = 0;
    for (; i < laenge; ++i) {
        const char16_t einheit = einheiten[i];
        // One unit outside the range ends the shortcut: "Größe" passes whole, "5 €" stops at
        // U+20AC and is done again from its start below.
        if (einheit >= 0x100 || einheit < 0x20 || (einheit >= 0x7F && einheit < 0xA0)
            || einheit == SOFT_HYPHEN)
            break;
        const int vorschub = tabelle[einheit];
        m_codes.push_back({einheit, vorschub});
        summe += vorschub;
    }
    // Reset before the early return, or a Helvetica text would keep the flags of an embedded one
    // before it. m_versatz may still hold old entries and counts only while m_gesetzt is true.
    m_eingebettet = false;
    m_gesetzt = false;
    if (i == laenge)
        return summe;
    m_codes.clear();

    const QStringView form = nfc_form(text, m_nfc_puffer);
    m_logisch.clear();
    for (const char16_t *zeiger = form.utf16(), *ende = zeiger + form.size(); zeiger != ende;)
        m_logisch.push_back(detail::lies_zeichen(zeiger, ende));
    // Such a text wants an embedded font even if WinAnsi has its characters. Without one it falls
    // through, and what WinAnsi lacks becomes '?'.
    if (braucht_bidi(m_logisch)) {
        EingebetteteSchrift *cid = passende_schrift(m_logisch);
        if (cid != nullptr) {
            m_eingebettet = true;
            return setzen(m_logisch, *cid);
        }
    }
    EingebetteteSchrift *cid = winansi_haelt(form) ? nullptr : passende_schrift(m_logisch);
    m_eingebettet = cid != nullptr;
    return cid == nullptr ? winansi_codes(form) : einzelne_glyphen(form, *cid);
}

// A text the standard fonts hold: its WinAnsi bytes as the codes.
long Textlauf::winansi_codes(QStringView form)
{
    long summe = 0;
    je_winansi_byte(form, [&](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        if (code == SOFT_HYPHEN)
            return; // only U+00AD has this byte; it is invisible
        m_codes.push_back({code, zeichenbreite(m_schrift, code)});
        summe += m_codes.back().breite;
    });
    return summe;
}

// A left-to-right text in an embedded font: a glyph per character, control
// characters as blanks, what prints as nothing left out.
long Textlauf::einzelne_glyphen(QStringView form, EingebetteteSchrift &cid)
{
    long summe = 0;
    const char16_t *zeiger = form.utf16();
    const char16_t *const ende = zeiger + form.size();
    while (zeiger != ende) {
        char32_t zeichen = detail::lies_zeichen(zeiger, ende);
        if (zeichen < 0x20 || (zeichen >= 0x7F && zeichen < 0xA0))
            zeichen = u' ';
        else if ((zeichen >= 0x100 && detail::winansi_sonderzeichen(zeichen) == detail::weglassen)
            || ist_formatzeichen(zeichen))
            continue;
        const EingebetteteSchrift::Glyphe glyphe = cid.glyphe(zeichen);
        m_codes.push_back({glyphe.nummer, glyphe.breite});
        summe += glyphe.breite;
    }
    return summe;
}

long Textlauf::vorbereiten(QUtf8StringView text, PdfSchrift schrift)
{
    long summe = 0;
    const std::array<short, 256> &tabelle = breitentabelle(schrift);
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x20 || code >= 0x7F) {
            // The whole text is converted and the width so far dropped. The view passed on points
            // into this member, which is separate from m_nfc_puffer because the other overload
            // uses that one while reading the view.
            m_utf16_puffer = QString::fromUtf8(text.data(), text.size());
            return vorbereiten(QStringView(m_utf16_puffer), schrift);
        }
        summe += tabelle[code];
    }
    m_schrift = schrift;
    // Only a view: the caller's bytes must live until the text is drawn or cut.
    m_ascii = std::string_view(text.data(), std::size_t(text.size()));
    m_ist_ascii = true;
    m_eingebettet = false;
    m_gesetzt = false;
    return summe;
}

Code Textlauf::eingebetteter_code(char16_t zeichen)
{
    // Call this only while m_eingebettet is set: m_art then names a loaded font, so the pointer is
    // not null.
    const EingebetteteSchrift::Glyphe glyphe = eingebettete_schrift(m_art)->glyphe(zeichen);
    return {glyphe.nummer, glyphe.breite};
}

int Textlauf::blankbreite()
{
    return m_eingebettet ? eingebetteter_code(u' ').breite : zeichenbreite(m_schrift, ' ');
}

// Adds the "…" even to a text that would fit whole, so it is meant for one already measured as too
// wide. When no character fits, the "…" stands alone.
void Textlauf::kuerzen(double platz, double groesse)
{
    if (m_gesetzt) {
        // A set text is cut in its own order and set again: the "…" follows
        // its last character kept, whichever side that is on.
        EingebetteteSchrift &cid = *m_geladen[m_art];
        std::u32string teil;
        const auto mit_ellipse = [&](std::size_t n) -> std::u32string_view {
            teil.assign(m_logisch, 0, n);
            while (!teil.empty() && ist_blank(teil.back()))
                teil.pop_back();
            teil.push_back(U'…');
            return teil;
        };
        std::size_t unten = 0;
        std::size_t oben = m_logisch.size();
        while (unten < oben) {
            // Rounded up so that the search ends: with unten 0 and oben 1 it tries 1, while
            // rounding down would try 0 again and again.
            const std::size_t mitte = unten + (oben - unten + 1) / 2;
            if (double(formen(mit_ellipse(mitte), cid)) * groesse / 1000.0 <= platz)
                unten = mitte;
            else
                oben = mitte - 1;
        }
        setzen(mit_ellipse(unten), cid);
        return;
    }
    const Code ellipse
        = m_eingebettet ? eingebetteter_code(u'…') : Code {0x85, zeichenbreite(m_schrift, 0x85)};
    const std::uint16_t blank = m_eingebettet ? eingebetteter_code(u' ').code : std::uint16_t(' ');
    if (m_ist_ascii) {
        const std::array<short, 256> &tabelle = breitentabelle(m_schrift);
        // The ASCII path kept no codes, so they are built now. m_ist_ascii is then cleared, or
        // drawing would take the uncut bytes of ascii().
        m_codes.clear();
        for (const char byte : m_ascii)
            m_codes.push_back(
                {static_cast<unsigned char>(byte), tabelle[static_cast<unsigned char>(byte)]});
        m_ist_ascii = false;
    }
    long summe = 0;
    std::size_t n = 0;
    // Each step reserves room for the "…". "Hallo" in Helvetica at size 10 with 20 points: H makes
    // 722 + 1000, or 17.22 points, and fits; a would make 22.78, so "H…" remains.
    while (n < m_codes.size()
        && double(summe + m_codes[n].breite + ellipse.breite) * groesse / 1000.0 <= platz)
        summe += m_codes[n++].breite;
    while (n > 0 && m_codes[n - 1].code == blank)
        --n;
    m_codes.resize(n);
    m_codes.push_back(ellipse);
}

} // namespace zensomat::pdf
