/*
 * Writes the frame of a PDF: numbered objects, packed streams, pages, embedded fonts and the
 * closing table. Output gathers in m_aus, and m_geschrieben plus the bytes waiting there is the
 * file position of the next byte, from which objekt_beginnen() records each offset. Objects may
 * come in any order, but abschliessen() comes last, since its table needs all the offsets; without
 * it the target stays untouched.
 */
#include "pdf/objektschreiber.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "pdf/pdf_schreiber.h"
#include "pdf/seitenpacker.h"

#include <QDir>

#include <libdeflate.h>

using namespace Qt::StringLiterals;

namespace zensomat::pdf {

namespace {

// Bytes gather in memory up to this size before they go to the file.
constexpr std::size_t SCHREIBPUFFER = std::size_t(256) * 1024;

} // namespace

// The reserved slots make naechste_nummer() start at the first free number: with 5, the numbers 1
// to 4 are the caller's to write and 5 is the next one.
Objektschreiber::Objektschreiber(const QString &pfad, int erste_freie_nummer)
    : m_pfad(pfad)
    , m_datei(pfad)
    , m_versatz(std::size_t(erste_freie_nummer), 0)
{
    if (!m_datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fehler(m_datei.errorString());
    m_packer = libdeflate_alloc_compressor(KOMPRESSIONSSTUFE);
    if (m_packer == nullptr)
        fehler(u"Der Kompressor ließ sich nicht starten."_s);
    // The comment's bytes above 127 mark the file as binary for transfer tools.
    m_aus << "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

// Without a commit, QSaveFile drops the temporary file by itself, so only the compressor is
// released here.
Objektschreiber::~Objektschreiber()
{
    if (m_packer != nullptr)
        libdeflate_free_compressor(m_packer);
}

// Cancelling also makes a later commit fail, so a caller that catches the Fehler cannot replace
// the target with a partial file.
void Objektschreiber::fehler(const QString &grund)
{
    m_datei.cancelWriting();
    throw Fehler(u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(
        QDir::toNativeSeparators(m_pfad), grund));
}

void Objektschreiber::leeren()
{
    if (!schreibe_alles(m_datei, QByteArrayView(m_aus.daten(), qsizetype(m_aus.groesse()))))
        fehler(m_datei.errorString());
    // Must be counted before the buffer is emptied, or every later offset would be too small.
    m_geschrieben += qint64(m_aus.groesse());
    m_aus.leeren();
}

void Objektschreiber::leeren_wenn_voll()
{
    if (m_aus.groesse() >= SCHREIBPUFFER)
        leeren();
}

void Objektschreiber::objekt_beginnen(int nummer)
{
    if (std::size_t(nummer) >= m_versatz.size())
        m_versatz.resize(std::size_t(nummer) + 1);
    // Taken before the header goes in, because the offset must point at the object's number. With
    // 262144 bytes in the file and 120 gathered it is 262264.
    m_versatz[std::size_t(nummer)] = m_geschrieben + qint64(m_aus.groesse());
    m_aus << nummer << " 0 obj\n";
}

void Objektschreiber::objekt(int nummer, std::string_view koerper)
{
    objekt_beginnen(nummer);
    m_aus << koerper << "\nendobj\n";
}

// Compresses before the object is begun, as /Length stands ahead of the data. m_gepackt only grows
// and is reused from call to call; libdeflate reports output that does not fit as 0.
void Objektschreiber::strom(
    int nummer, std::string_view eintraege, const char *daten, std::size_t laenge)
{
    const std::size_t grenze = libdeflate_zlib_compress_bound(m_packer, laenge);
    if (m_gepackt.size() < grenze)
        m_gepackt.resize(grenze);
    const std::size_t gepackt_laenge
        = libdeflate_zlib_compress(m_packer, daten, laenge, m_gepackt.data(), m_gepackt.size());
    if (gepackt_laenge == 0)
        fehler(u"Der Seiteninhalt ließ sich nicht komprimieren."_s);
    objekt_beginnen(nummer);
    m_aus << "<< " << eintraege << "/Filter /FlateDecode /Length " << (long long)gepackt_laenge
          << " >>\nstream\n"
          << std::string_view(m_gepackt.data(), gepackt_laenge) << "\nendstream\nendobj\n";
}

// Expects `gepackt` already in zlib form and writes it as it is. With a foot, page 10 names 11 and
// 12 as its contents, but only 10 and 11 are written here, so the caller must keep 12 free and
// write it before abschliessen().
void Objektschreiber::seite(
    int nummer, int eltern, int ressourcen, bool fuss, std::string_view gepackt)
{
    objekt_beginnen(nummer);
    m_aus << "<< /Type /Page /Parent ";
    verweis(m_aus, eltern);
    m_aus << " /MediaBox [0 0 ";
    zahl(m_aus, A4_BREITE);
    m_aus << ' ';
    zahl(m_aus, A4_HOEHE);
    m_aus << "] /Resources ";
    verweis(m_aus, ressourcen);
    m_aus << " /Contents ";
    if (fuss) {
        m_aus << '[';
        verweis(m_aus, nummer + 1);
        m_aus << ' ';
        verweis(m_aus, nummer + 2);
        m_aus << ']';
    } else {
        verweis(m_aus, nummer + 1);
    }
    m_aus << " >>\nendobj\n";

    objekt_beginnen(nummer + 1);
    m_aus << "<< /Length " << (long long)gepackt.size() << " /Filter /FlateDecode >>\nstream\n"
          << gepackt << "\nendstream\nendobj\n";
    leeren_wenn_voll();
}

// Call it once the glyphs of all pages are noted. The name is made once, since the font, its CID
// font and the descriptor must carry the same one.
void Objektschreiber::schrift(const EingebetteteSchrift &cid, int nummer)
{
    const QByteArray name = cid.basisname();
    const auto sicht = [](const QByteArray &bytes) {
        return std::string_view(bytes.constData(), std::size_t(bytes.size()));
    };
    Puffer text;
    text << "<< /Type /Font /Subtype /Type0 /BaseFont /" << sicht(name)
         << " /Encoding /Identity-H /DescendantFonts [";
    verweis(text, nummer + 1);
    text << "] /ToUnicode ";
    verweis(text, nummer + 4);
    text << " >>";
    objekt(nummer, text.sicht());
    text.leeren();
    text << "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" << sicht(name)
         << " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
            " /FontDescriptor ";
    verweis(text, nummer + 2);
    // The codes in the pages are glyph numbers, so the identity map holds only as long as the
    // subset keeps them.
    text << " /CIDToGIDMap /Identity /W " << sicht(cid.breiten()) << " >>";
    objekt(nummer + 1, text.sicht());
    text.leeren();
    text << "<< /Type /FontDescriptor /FontName /" << sicht(name) << ' '
         << sicht(cid.beschreibung()) << " /FontFile2 ";
    verweis(text, nummer + 3);
    text << " >>";
    objekt(nummer + 2, text.sicht());
    const QByteArray schriftdatei = cid.teilmenge();
    text.leeren();
    // The size before compression; strom() adds the packed /Length.
    text << "/Length1 " << (long long)schriftdatei.size() << ' ';
    strom(nummer + 3, text.sicht(), schriftdatei.constData(), std::size_t(schriftdatei.size()));
    const QByteArray tabelle = cid.unicode_tabelle();
    strom(nummer + 4, {}, tabelle.constData(), std::size_t(tabelle.size()));
}

void Objektschreiber::abschliessen(
    int katalog, int info, const std::function<void()> &vor_dem_ersetzen)
{
    // Noted before the table goes in: startxref must give the position where the table begins.
    const qint64 xref = m_geschrieben + qint64(m_aus.groesse());
    const auto anzahl = (long long)m_versatz.size();
    m_aus << "xref\n0 " << anzahl << "\n0000000000 65535 f \n";
    for (std::size_t nummer = 1; nummer < m_versatz.size(); ++nummer) {
        zehnstellig(m_aus, m_versatz[nummer]);
        // The format wants entries of exactly 20 bytes, hence the space before the newline.
        m_aus << " 00000 n \n";
        leeren_wenn_voll();
    }
    m_aus << "trailer\n<< /Size " << anzahl << " /Root ";
    verweis(m_aus, katalog);
    m_aus << " /Info ";
    verweis(m_aus, info);
    m_aus << " >>\nstartxref\n" << (long long)xref << "\n%%EOF\n";

    leeren();
    // By now all bytes are in the temporary file; if the callback throws, the commit is not
    // reached and the target keeps its old content.
    if (vor_dem_ersetzen)
        vor_dem_ersetzen();
    if (!m_datei.commit())
        fehler(m_datei.errorString());
}

} // namespace zensomat::pdf
