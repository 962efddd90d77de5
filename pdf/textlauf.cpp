#include "pdf/textlauf.h"

#include "common/unicode.h"

namespace zensomat::pdf {

EingebetteteSchrift *Textlauf::eingebettete_schrift()
{
    const std::size_t art = m_schrift == PdfSchrift::HelveticaBold ? 1 : 0;
    if (!m_gesucht[art]) {
        m_gesucht[art] = true;
        m_geladen[art] = EingebetteteSchrift::lade(
            (art == 1 ? LIBERATION_FETT : LIBERATION_REGULAR).toString());
    }
    return m_geladen[art].get();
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
        if (einheit >= 0x100 || einheit < 0x20 || (einheit >= 0x7F && einheit < 0xA0))
            break;
        const int vorschub = tabelle[einheit];
        m_codes.push_back({einheit, vorschub});
        summe += vorschub;
    }
    m_eingebettet = false;
    if (i == laenge)
        return summe;
    m_codes.clear();
    summe = 0;

    const QStringView form = nfc_form(text, m_nfc_puffer);
    EingebetteteSchrift *cid = winansi_haelt(form) ? nullptr : eingebettete_schrift();
    m_eingebettet = cid != nullptr;
    if (cid == nullptr) {
        je_winansi_byte(form, [&](char byte) {
            const auto code = static_cast<unsigned char>(byte);
            m_codes.push_back({code, zeichenbreite(schrift, code)});
            summe += m_codes.back().breite;
        });
        return summe;
    }
    const char16_t *zeiger = form.utf16();
    const char16_t *const ende = zeiger + form.size();
    while (zeiger != ende) {
        char32_t zeichen = detail::lies_zeichen(zeiger, ende);
        if (zeichen < 0x20 || (zeichen >= 0x7F && zeichen < 0xA0))
            zeichen = u' ';
        else if (zeichen >= 0x100 && detail::winansi_sonderzeichen(zeichen) == detail::weglassen)
            continue;
        const EingebetteteSchrift::Glyphe glyphe = cid->glyphe(zeichen);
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
            m_utf16_puffer = QString::fromUtf8(text.data(), text.size());
            return vorbereiten(QStringView(m_utf16_puffer), schrift);
        }
        summe += tabelle[code];
    }
    m_schrift = schrift;
    m_ascii = std::string_view(text.data(), std::size_t(text.size()));
    m_ist_ascii = true;
    m_eingebettet = false;
    return summe;
}

Code Textlauf::eingebetteter_code(char16_t zeichen)
{
    const EingebetteteSchrift::Glyphe glyphe = eingebettete_schrift()->glyphe(zeichen);
    return {glyphe.nummer, glyphe.breite};
}

int Textlauf::blankbreite()
{
    return m_eingebettet ? eingebetteter_code(u' ').breite : zeichenbreite(m_schrift, ' ');
}

void Textlauf::kuerzen(double platz, double groesse)
{
    const Code ellipse
        = m_eingebettet ? eingebetteter_code(u'…') : Code {0x85, zeichenbreite(m_schrift, 0x85)};
    const std::uint16_t blank = m_eingebettet ? eingebetteter_code(u' ').code : std::uint16_t(' ');
    if (m_ist_ascii) {
        const std::array<short, 256> &tabelle = breitentabelle(m_schrift);
        m_codes.clear();
        for (const char byte : m_ascii)
            m_codes.push_back(
                {static_cast<unsigned char>(byte), tabelle[static_cast<unsigned char>(byte)]});
        m_ist_ascii = false;
    }
    long summe = 0;
    std::size_t n = 0;
    while (n < m_codes.size()
        && double(summe + m_codes[n].breite + ellipse.breite) * groesse / 1000.0 <= platz)
        summe += m_codes[n++].breite;
    while (n > 0 && m_codes[n - 1].code == blank)
        --n;
    m_codes.resize(n);
    m_codes.push_back(ellipse);
}

} // namespace zensomat::pdf
