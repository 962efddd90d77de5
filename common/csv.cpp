#include "common/csv.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>

using namespace Qt::StringLiterals;

namespace zensomat {

QByteArray csv_zeile(const QStringList &felder)
{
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
        quotes[i] = quoten ? verdoppelt + 2 : -1;
        laenge += felder[i].size() + (quoten ? verdoppelt + 2 : 0);
    }
    const qsizetype alt = ziel.size();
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

void haenge_journal_zeile_an(
    const QString &pfad, const QStringList &kopf, const QStringList &felder)
{
    QByteArray zeilen;
    if (!QFileInfo::exists(pfad))
        zeilen = csv_zeile(kopf);
    zeilen += csv_zeile(felder);
    haenge_an(pfad, zeilen);
}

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
    const auto zeilenende = [&] {
        if (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n')
            ++i;
        ++i;
    };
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
            const auto puffer_anfang = static_cast<qsizetype>(m_puffer.size());
            ++i;
            for (; i < n; ++i) {
                if (d[i] == '"') {
                    if (i + 1 < n && d[i + 1] == '"') {
                        m_puffer += '"';
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    m_puffer += d[i];
                }
            }
            // Whatever follows the closing quote up to the separator belongs
            // to the field as it stands.
            while (i < n && d[i] != ';' && d[i] != '\r' && d[i] != '\n')
                m_puffer += d[i++];
            m_felder.push_back(
                {true, puffer_anfang, static_cast<qsizetype>(m_puffer.size()) - puffer_anfang});
        }
        if (i < n && d[i] == ';') {
            ++i;
            if (i < n)
                continue;
            m_felder.push_back({false, i, 0});
        } else if (i < n) {
            zeilenende();
        }
        break;
    }
    m_pos = i;
    felder.reserve(m_felder.size());
    for (const Feld &f : m_felder) {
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

void lies_csv_datei(const QString &pfad,
    const std::function<void(const std::vector<QByteArrayView> &)> &zeile, qsizetype stueck)
{
    QFile datei(pfad);
    const auto lesefehler = [&] {
        return Fehler(u"Die Datei „%1“ konnte nicht gelesen werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), datei.errorString()));
    };
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw lesefehler();
    // The rest of the last piece that may hold an unfinished row, then the next piece.
    QByteArray puffer;
    std::vector<QByteArrayView> felder;
    for (bool ende = false; !ende;) {
        const qsizetype rest = puffer.size();
        // A row longer than a piece doubles the next read, so it is not
        // parsed again piece after piece.
        const qsizetype mehr = std::max(stueck, rest);
        puffer.resize(rest + mehr);
        const qint64 n = datei.read(puffer.data() + rest, mehr);
        if (n < 0)
            throw lesefehler();
        puffer.resize(rest + n);
        ende = n == 0;
        // The reader skips a byte order mark at the start of any buffer; past
        // the file's start that can only shorten a row's first field.
        CsvLeser leser(puffer);
        qsizetype fertig = 0;
        while (leser.naechste(felder)) {
            // A row that runs to the end of the piece may go on in the next one.
            if (!ende && leser.gelesen() == puffer.size())
                break;
            fertig = leser.gelesen();
            zeile(felder);
        }
        // Rows end at an ASCII line end, so no character is split here.
        if (!ist_utf8(QByteArrayView(puffer).first(fertig)))
            throw Fehler(u"Die Datei „%1“ ist nicht in UTF-8 geschrieben."_s.arg(
                QDir::toNativeSeparators(pfad)));
        puffer.remove(0, fertig);
    }
}

} // namespace zensomat
