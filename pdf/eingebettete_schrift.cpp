/*
 * Turns a TrueType file into what a PDF needs to draw and copy text with it, using HarfBuzz for
 * lookup, shaping and subsetting. Text enters either character by character through glyphe(),
 * which notes the glyph itself, or as runs through forme(), which notes nothing: the caller must
 * hand those glyph numbers to merke(). Both paths fill m_benutzt, from which the name tag, widths,
 * ToUnicode map and subset are made. These must therefore be taken after the last glyph is noted,
 * or they disagree with the pages.
 */
#include "pdf/eingebettete_schrift.h"

#include "common/fehler.h"
#include "pdf/bidi.h"

#include <QFile>
#include <QFileInfo>

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// Drawn for a character the font lacks: a white square, which the font has.
constexpr char32_t ERSATZ_GLYPHE = 0x25A1;
// What the box copies as.
constexpr char32_t ERSATZZEICHEN = 0xFFFD;

// The tables a PDF reader needs from a TrueType font in a CID font; the
// layout tables serve shaping, which is done before the glyphs go in.
constexpr hb_tag_t WEGLASSEN[] = {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'),
    HB_TAG('G', 'D', 'E', 'F'), HB_TAG('k', 'e', 'r', 'n')};

// Appends one character as UTF-16 code units in hex, the form a ToUnicode map wants. Beyond U+FFFF
// that is a surrogate pair: U+1F600 gives d83dde00, while U+0041 gives 0041.
void utf16_hex(QByteArray &aus, char32_t zeichen)
{
    if (QChar::requiresSurrogates(zeichen)) {
        aus += QByteArray::number(QChar::highSurrogate(zeichen), 16).rightJustified(4, '0');
        aus += QByteArray::number(QChar::lowSurrogate(zeichen), 16).rightJustified(4, '0');
    } else {
        aus += QByteArray::number(uint(zeichen), 16).rightJustified(4, '0');
    }
}

// Padding to four digits keeps each code two bytes wide, as the CMap's codespace range demands: 36
// gives 0024.
QByteArray hex4(std::uint16_t wert)
{
    return QByteArray::number(wert, 16).rightJustified(4, '0');
}

} // namespace

// Holds the HarfBuzz objects behind the class, so that the header needs no HarfBuzz include. Each
// pointer is one reference owned here.
struct EingebetteteSchrift::Hb
{
    hb_blob_t *blob = nullptr;
    hb_face_t *face = nullptr;
    hb_font_t *font = nullptr;
    // Font units per em; lade() replaces the default with the face's own value.
    unsigned int upem = 1000;

    // Runs for half-loaded fonts too, when lade() gives up early; HarfBuzz ignores the pointers
    // that are still null then.
    ~Hb()
    {
        hb_font_destroy(font);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }

    // The font's scale is left at HarfBuzz's default, the units per em, so positions arrive in
    // font units. With 2048 units per em, 1366 becomes 666.99 and rounds to 667.
    int tausendstel(hb_position_t einheiten) const
    {
        return int(std::lround(double(einheiten) * 1000.0 / double(upem)));
    }
};

EingebetteteSchrift::EingebetteteSchrift(std::unique_ptr<Hb> hb)
    : m_hb(std::move(hb))
{ }

// Defined here because unique_ptr can delete Hb only where the type is complete.
EingebetteteSchrift::~EingebetteteSchrift() = default;

std::unique_ptr<EingebetteteSchrift> EingebetteteSchrift::lade(const QString &pfad)
{
    if (!QFileInfo(pfad).isFile())
        return nullptr;
    auto hb = std::make_unique<Hb>();
    hb->blob = hb_blob_create_from_file_or_fail(QFile::encodeName(pfad).constData());
    if (hb->blob == nullptr)
        return nullptr;
    // hb_face_create() never returns null: bytes that are no font give an empty face, which shows
    // in its glyph count of 0. Index 0 takes the first face of a collection.
    hb->face = hb_face_create(hb->blob, 0);
    if (hb_face_get_glyph_count(hb->face) == 0)
        return nullptr;
    hb->font = hb_font_create(hb->face);
    hb->upem = hb_face_get_upem(hb->face);
    return std::unique_ptr<EingebetteteSchrift>(new EingebetteteSchrift(std::move(hb)));
}

// Maps one character without shaping. The result is cached in m_zeichen, so a repeated character
// skips both the font lookup and the noting, which its first call has done.
EingebetteteSchrift::Glyphe EingebetteteSchrift::glyphe(char32_t zeichen)
{
    if (const auto bekannt = m_zeichen.find(zeichen); bekannt != m_zeichen.end())
        return bekannt->second;
    hb_codepoint_t nummer = 0;
    char32_t kopiert_als = zeichen;
    // On a miss the box's glyph is drawn, but the cache entry still stands under the character
    // asked for, so the next call returns the box straight away.
    if (!hb_font_get_nominal_glyph(m_hb->font, zeichen, &nummer)) {
        hb_font_get_nominal_glyph(m_hb->font, ERSATZ_GLYPHE, &nummer);
        kopiert_als = ERSATZZEICHEN;
    }
    const Glyphe glyphe {
        std::uint16_t(nummer), m_hb->tausendstel(hb_font_get_glyph_h_advance(m_hb->font, nummer))};
    m_zeichen.emplace(zeichen, glyphe);
    // A glyph two characters share copies as the first of them.
    m_benutzt.try_emplace(glyphe.nummer, std::u32string(1, kopiert_als), glyphe.breite);
    return glyphe;
}

// Lets HarfBuzz shape the run, then works out from the cluster values which characters each glyph
// stands for.
void EingebetteteSchrift::forme(std::u32string_view text, std::size_t anfang, std::size_t ende,
    bool rtl, std::vector<Gesetzt> &aus) const
{
    hb_buffer_t *puffer = hb_buffer_create();
    // The whole text goes in with the run as a slice of it, so letters at the run's edges join by
    // their neighbours, and cluster values count from the start of the text, not from `anfang`.
    hb_buffer_add_utf32(puffer, reinterpret_cast<const std::uint32_t *>(text.data()),
        int(text.size()), unsigned(anfang), int(ende - anfang));
    hb_buffer_set_direction(puffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // The language is not the process's: the same text shapes the same on
    // every machine.
    hb_buffer_set_language(puffer, hb_language_from_string("und", -1));
    // Fills in only what is still unset, here the script, so direction and language must be set
    // before it.
    hb_buffer_guess_segment_properties(puffer);
    hb_buffer_set_flags(puffer, hb_buffer_flags_t(HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES));
    hb_shape(m_hb->font, puffer, nullptr, 0);
    unsigned int anzahl = 0;
    const hb_glyph_info_t *glyphen = hb_buffer_get_glyph_infos(puffer, &anzahl);
    const hb_glyph_position_t *orte = hb_buffer_get_glyph_positions(puffer, &anzahl);
    // A cluster reaches to the next cluster of the run in the text's order.
    std::vector<std::size_t> grenzen;
    grenzen.reserve(anzahl + 1);
    for (unsigned int i = 0; i < anzahl; ++i)
        grenzen.push_back(glyphen[i].cluster);
    // The closing border guarantees upper_bound a hit, also for the cluster that ends the run.
    // Sorting is needed since right-to-left clusters come in falling order.
    grenzen.push_back(ende);
    std::sort(grenzen.begin(), grenzen.end());
    for (unsigned int i = 0; i < anzahl;) {
        const std::size_t cluster = glyphen[i].cluster;
        const std::size_t bis = *std::upper_bound(grenzen.begin(), grenzen.end(), cluster);
        unsigned int n = 1;
        while (i + n < anzahl && glyphen[i + n].cluster == cluster)
            ++n;
        // A cluster of several glyphs (a letter and its marks) copies one
        // character a glyph in the text's order, the last glyph taking the
        // rest, so a letter's glyph stands for the letter alone wherever else
        // it is used; a cluster of one glyph (a ligature) copies whole. Right
        // to left, a cluster's glyphs stand in reverse order.
        const std::size_t zeichen = bis - cluster;
        // Right to left with cluster 3, bis 5 and two glyphs, the first glyph gets stelle 1 and
        // the characters [4, 5), the second stelle 0 and [3, 4). With more glyphs than characters,
        // say bis 4 instead, the glyph at stelle 1 gets the empty stretch [4, 4) and kopiert
        // false.
        for (unsigned int j = 0; j < n; ++j) {
            const std::size_t stelle = rtl ? n - 1 - j : j;
            const std::size_t von = std::min(cluster + stelle, bis);
            const std::size_t bis_hier = stelle + 1 == n ? bis : std::min(von + 1, bis);
            const unsigned int k = i + j;
            aus.push_back({std::uint16_t(glyphen[k].codepoint),
                m_hb->tausendstel(orte[k].x_advance), m_hb->tausendstel(orte[k].x_offset),
                m_hb->tausendstel(orte[k].y_offset), von, bis_hier, stelle < zeichen});
        }
        i += n;
    }
    hb_buffer_destroy(puffer);
}

// Format characters are dropped first, so a text made only of them counts as empty and leaves room
// for a later, visible one. The returned width is the font's plain advance, because the /W array
// has one width per glyph; where shaping changed it, Gesetzt::vorschub differs.
int EingebetteteSchrift::merke(std::uint16_t nummer, std::u32string_view text)
{
    std::u32string sichtbar;
    std::copy_if(text.begin(), text.end(), std::back_inserter(sichtbar),
        [](char32_t zeichen) { return !pdf::ist_formatzeichen(zeichen); });
    if (const auto bekannt = m_benutzt.find(nummer); bekannt != m_benutzt.end()) {
        if (bekannt->second.first.empty())
            bekannt->second.first = std::move(sichtbar);
        return bekannt->second.second;
    }
    const int breite = m_hb->tausendstel(hb_font_get_glyph_h_advance(m_hb->font, nummer));
    m_benutzt.emplace(nummer, std::pair(std::move(sichtbar), breite));
    return breite;
}

// Control characters below U+0020 are left out of the count as well. A missing character that
// occurs twice counts twice.
int EingebetteteSchrift::fehlende(std::u32string_view text) const
{
    hb_codepoint_t nummer = 0;
    return int(std::count_if(text.begin(), text.end(), [&](char32_t zeichen) {
        return zeichen >= 0x20 && !pdf::ist_formatzeichen(zeichen)
            && !hb_font_get_nominal_glyph(m_hb->font, zeichen, &nummer);
    }));
}

QByteArray EingebetteteSchrift::basisname() const
{
    char name[128];
    // Goes in as the buffer's size and comes back as the length of the name, cut to fit if need
    // be.
    unsigned int laenge = sizeof name;
    hb_ot_name_get_utf8(
        m_hb->face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &laenge, name);
    // Six capitals that depend on the glyphs mark the font as a subset.
    std::uint32_t streuwert = 2166136261u;
    // m_benutzt is ordered by glyph number, so the same set of glyphs gives the same tag, whatever
    // order the text used them in.
    for (const auto &eintrag : m_benutzt)
        streuwert = (streuwert ^ eintrag.first) * 16777619u;
    QByteArray etikett(6, 'A');
    // Takes six base-26 digits from the hash, lowest first; the value is unsigned, so each
    // remainder is 0 to 25, a letter A to Z.
    for (char &buchstabe : etikett) {
        buchstabe = char('A' + streuwert % 26);
        streuwert /= 26;
    }
    return etikett + '+' + QByteArray(name, laenge);
}

QByteArray EingebetteteSchrift::breiten() const
{
    // Runs of consecutive glyph numbers share one entry: n [w1 w2 ...].
    QByteArray aus = "[";
    // No glyph number equals -2, so the first glyph opens a group, and a negative value says that
    // there is no group to close. Widths 500 and 600 for glyphs 3 and 4 and 250 for glyph 7 give
    // [3 [500 600] 7 [250]], with a newline before the 7; without glyphs the result is [].
    int naechste = -2;
    for (const auto &[nummer, eintrag] : m_benutzt) {
        if (int(nummer) != naechste) {
            if (naechste >= 0)
                aus += "]\n";
            aus += QByteArray::number(nummer) + " [";
        } else {
            aus += ' ';
        }
        aus += QByteArray::number(eintrag.second);
        naechste = int(nummer) + 1;
    }
    if (naechste >= 0)
        aus += ']';
    return aus + ']';
}

QByteArray EingebetteteSchrift::unicode_tabelle() const
{
    QByteArray aus = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // At most 100 entries to a block; a glyph that stands for nothing
    // visible (a mark shaping added) copies as nothing.
    std::vector<std::pair<std::uint16_t, const std::u32string *>> eintraege;
    // The pointers into the map's strings stay valid, as nothing is added to m_benutzt here.
    for (const auto &[nummer, eintrag] : m_benutzt) {
        if (!eintrag.first.empty())
            eintraege.emplace_back(nummer, &eintrag.first);
    }
    // 250 entries make blocks of 100, 100 and 50, with the iterator running on across them. The
    // count before beginbfchar must match the lines that follow, which is why entries with empty
    // text were sorted out beforehand.
    auto eintrag = eintraege.begin();
    for (std::size_t rest = eintraege.size(); rest > 0;) {
        const std::size_t block = std::min<std::size_t>(rest, 100);
        aus += QByteArray::number(qulonglong(block)) + " beginbfchar\n";
        for (std::size_t i = 0; i < block; ++i, ++eintrag) {
            aus += '<' + hex4(eintrag->first) + "> <";
            for (const char32_t zeichen : *eintrag->second)
                utf16_hex(aus, zeichen);
            aus += ">\n";
        }
        aus += "endbfchar\n";
        rest -= block;
    }
    return aus + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

QByteArray EingebetteteSchrift::beschreibung() const
{
    hb_blob_t *kopf = hb_face_reference_table(m_hb->face, HB_TAG('h', 'e', 'a', 'd'));
    unsigned int laenge = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(hb_blob_get_data(kopf, &laenge));
    // The bounding box: four signed 16-bit values from byte 36 of 'head'.
    QByteArray kasten = "[";
    for (int i = 0; i < 4 && laenge >= 44; ++i) {
        // The bytes are big-endian, and the cast to 16 bits restores the sign: 0xFF38 becomes
        // -200. The length check covers byte 43, the last one read; a shorter table leaves the box
        // without numbers.
        const auto wert = std::int16_t((bytes[36 + 2 * i] << 8) | bytes[37 + 2 * i]);
        kasten += (i > 0 ? " " : "") + QByteArray::number(m_hb->tausendstel(wert));
    }
    hb_blob_destroy(kopf);
    hb_font_extents_t hoehen {};
    hb_font_get_h_extents(m_hb->font, &hoehen);
    // Stays 0 when the font states no cap height.
    hb_position_t versalhoehe = 0;
    hb_ot_metrics_get_position(m_hb->font, HB_OT_METRICS_TAG_CAP_HEIGHT, &versalhoehe);
    return "/Flags 32 /FontBBox " + kasten + "] /ItalicAngle 0 /Ascent "
        + QByteArray::number(m_hb->tausendstel(hoehen.ascender)) + " /Descent "
        + QByteArray::number(m_hb->tausendstel(hoehen.descender)) + " /CapHeight "
        + QByteArray::number(m_hb->tausendstel(versalhoehe)) + " /StemV 80";
}

QByteArray EingebetteteSchrift::teilmenge() const
{
    hb_subset_input_t *eingabe = hb_subset_input_create_or_fail();
    if (eingabe == nullptr)
        throw Fehler(u"Die Schrift ließ sich nicht verkleinern."_s);
    hb_set_t *glyphen = hb_subset_input_glyph_set(eingabe);
    // Glyph 0, the one for missing characters, belongs in every TrueType font, used or not.
    hb_set_add(glyphen, 0);
    for (const auto &eintrag : m_benutzt)
        hb_set_add(glyphen, eintrag.first);
    hb_set_t *weglassen = hb_subset_input_set(eingabe, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t tabelle : WEGLASSEN)
        hb_set_add(weglassen, tabelle);
    // Keeps the glyph numbers, leaving the gaps empty. Renumbering would make the codes already
    // written in page streams, the /W array and the ToUnicode map point at other glyphs.
    hb_subset_input_set_flags(eingabe, HB_SUBSET_FLAGS_RETAIN_GIDS);
    hb_face_t *klein = hb_subset_or_fail(m_hb->face, eingabe);
    // Released before the check, so that the throw below leaks nothing.
    hb_subset_input_destroy(eingabe);
    if (klein == nullptr)
        throw Fehler(u"Die Schrift ließ sich nicht verkleinern."_s);
    hb_blob_t *blob = hb_face_reference_blob(klein);
    unsigned int laenge = 0;
    const char *daten = hb_blob_get_data(blob, &laenge);
    // Copies the bytes, since `daten` points into the blob released next.
    QByteArray bytes(daten, qsizetype(laenge));
    hb_blob_destroy(blob);
    hb_face_destroy(klein);
    return bytes;
}

} // namespace zensomat
