/*
 * Writes and reads the program's CSV lines. On the writing side csv_zeile converts its texts to
 * UTF-8 and passes views of them to haenge_csv_zeile_an, which sizes the line before filling it.
 * On the reading side CsvLeser walks the bytes from a stored position, pointing at plain fields in
 * place and unquoting others into a buffer of its own; lies_csv drives it to the end and copies
 * the fields out. The bytes given to a CsvLeser must outlive it.
 */
#include "common/csv.h"

#include <array>
#include <cstring>
#include <string>

using namespace Qt::StringLiterals;

namespace zensomat {

QByteArray csv_zeile(const QStringList &felder)
{
    // Owns the bytes that the views below point to, so it must stay alive and unchanged until the
    // line is appended.
    std::vector<QByteArray> utf8;
    utf8.reserve(static_cast<std::size_t>(felder.size()));
    for (const QString &feld : felder)
        utf8.push_back(feld.toUtf8());
    const std::vector<QByteArrayView> ansichten(utf8.begin(), utf8.end());
    QByteArray zeile;
    haenge_csv_zeile_an(zeile, ansichten);
    return zeile;
}

void haenge_csv_zeile_an(QByteArray &ziel, std::span<const QByteArrayView> felder)
{
    // Measures first and writes once: a million rows pass through here.
    std::array<qsizetype, 16> quotes_je_feld {};
    std::vector<qsizetype> mehr_felder;
    if (felder.size() > quotes_je_feld.size())
        mehr_felder.resize(felder.size());
    // Up to 16 fields need no heap allocation for this table.
    qsizetype *const quotes
        = felder.size() > quotes_je_feld.size() ? mehr_felder.data() : quotes_je_feld.data();
    qsizetype laenge = qsizetype(felder.size()) + 1; // separators and CR LF, less one, plus one
    for (std::size_t i = 0; i < felder.size(); ++i) {
        bool quoten = false;
        qsizetype verdoppelt = 0;
        for (const char c : felder[i]) {
            quoten |= c == ';' || c == '"' || c == '\r' || c == '\n';
            verdoppelt += c == '"';
        }
        // -1 marks a field copied as it stands; otherwise this is the number of extra bytes. The
        // field x"y gets 3, one for the doubled quote and two around it, and takes 6 bytes.
        quotes[i] = quoten ? verdoppelt + 2 : -1;
        laenge += felder[i].size() + (quoten ? verdoppelt + 2 : 0);
    }
    const qsizetype alt = ziel.size();
    // Growing may move the bytes of ziel, so the fields must not be views into it.
    ziel.resize(alt + laenge);
    char *p = ziel.data() + alt;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        if (i > 0)
            *p++ = ';';
        const QByteArrayView feld = felder[i];
        if (quotes[i] < 0) {
            std::memcpy(p, feld.data(), std::size_t(feld.size()));
            p += feld.size();
            continue;
        }
        *p++ = '"';
        for (const char c : feld) {
            if (c == '"')
                *p++ = '"';
            *p++ = c;
        }
        *p++ = '"';
    }
    *p++ = '\r';
    *p = '\n';
}

namespace {

// Appends the text of the quoted field that starts at d[i] to `puffer` and
// gives the position after it.
qsizetype zitiertes_feld(const char *d, qsizetype i, qsizetype n, std::string &puffer)
{
    ++i;
    for (; i < n; ++i) {
        if (d[i] == '"') {
            // A doubled quote stands for one and the field goes on; a single one closes it.
            // "a""b"c therefore yields a"bc. Without a closing quote the field runs to the end of
            // the data.
            if (i + 1 < n && d[i + 1] == '"') {
                puffer += '"';
                ++i;
            } else {
                ++i;
                break;
            }
        } else {
            puffer += d[i];
        }
    }
    // Whatever follows the closing quote up to the separator belongs to the
    // field as it stands.
    while (i < n && d[i] != ';' && d[i] != '\r' && d[i] != '\n')
        puffer += d[i++];
    return i;
}

} // namespace

// m_bom is declared before m_daten and so is set first; the slice depends on that.
CsvLeser::CsvLeser(QByteArrayView daten)
    : m_bom(daten.startsWith("\xEF\xBB\xBF") ? 3 : 0)
    , m_daten(daten.sliced(m_bom))
{ }

bool CsvLeser::naechste(std::vector<QByteArrayView> &felder)
{
    felder.clear();
    const qsizetype n = m_daten.size();
    if (m_pos >= n)
        return false;
    const char *d = m_daten.data();
    m_puffer.clear();
    m_felder.clear();

    qsizetype i = m_pos;
    // Steps over one line end, taking CR LF as a single one. Call it only while d[i] is CR or LF.
    const auto zeilenende = [&] {
        if (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n')
            ++i;
        ++i;
    };
    // An empty line returns true with no fields, unlike a line holding just ";", which gives two
    // empty ones.
    if (d[i] == '\r' || d[i] == '\n') {
        zeilenende();
        m_pos = i;
        return true;
    }
    for (;;) {
        const qsizetype anfang = i;
        if (d[i] != '"') {
            // The common case: a plain field, viewed where it stands.
            while (i < n && d[i] != ';' && d[i] != '\r' && d[i] != '\n')
                ++i;
            m_felder.push_back({false, anfang, i - anfang});
        } else {
            // Noted as an offset, not a pointer: a later quoted field in the row may make the
            // buffer grow and move.
            const auto puffer_anfang = static_cast<qsizetype>(m_puffer.size());
            i = zitiertes_feld(d, i, n, m_puffer);
            m_felder.push_back(
                {true, puffer_anfang, static_cast<qsizetype>(m_puffer.size()) - puffer_anfang});
        }
        if (i < n && d[i] == ';') {
            ++i;
            if (i < n)
                continue;
            // The data ends right after a separator, so a last empty field is due: "a;" has two
            // fields. Looping again would read past the end.
            m_felder.push_back({false, i, 0});
        } else if (i < n) {
            zeilenende();
        }
        break;
    }
    m_pos = i;
    felder.reserve(m_felder.size());
    for (const Feld &f : m_felder) {
        // Views are made now that the buffer has its final size for this row; the next call clears
        // it.
        felder.emplace_back(f.im_puffer ? m_puffer.data() + f.anfang : d + f.anfang, f.laenge);
    }
    return true;
}

QList<QStringList> lies_csv(const QByteArray &daten)
{
    QList<QStringList> zeilen;
    CsvLeser leser(daten);
    std::vector<QByteArrayView> felder;
    while (leser.naechste(felder)) {
        QStringList zeile;
        zeile.reserve(static_cast<qsizetype>(felder.size()));
        for (QByteArrayView feld : felder)
            zeile << QString::fromUtf8(feld);
        zeilen << zeile;
    }
    return zeilen;
}

} // namespace zensomat
