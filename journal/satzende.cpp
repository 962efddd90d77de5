#include "journal/satzende.h"

#include "common/csv.h"
#include "common/fehler.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// Walks the journal piece by piece; what a piece's end leaves open (a quoted
// field, a quote that may be doubled, the byte before) carries over to the
// next piece.
class Satzsuche
{
public:
    void lies(const char *d, qint64 n)
    {
        if (m_pos == 0 && QByteArrayView(d, n).startsWith("\xEF\xBB\xBF"))
            m_feldanfang = 3;
        qint64 i = 0;
        if (m_zustand == Zustand::ZitatEnde) {
            // A quote at the end of the last piece: doubled, or closing.
            m_zustand = d[0] == '"' ? Zustand::Zitat : Zustand::Aussen;
            i = d[0] == '"' ? 1 : 0;
        }
        while (i < n)
            i = m_zustand == Zustand::Zitat ? im_zitat(d, i, n) : aussen(d, i, n);
        m_davor = d[n - 1];
        m_pos += n;
    }

    Satzende ergebnis() const
    {
        Satzende satz = m_satz;
        satz.letztes = m_davor;
        if (m_zustand == Zustand::Aussen || satz.zitat < satz.ende)
            satz.zitat = -1;
        return satz;
    }

private:
    // Inside a quoted field only a quote matters; returns where to go on.
    qint64 im_zitat(const char *d, qint64 i, qint64 n)
    {
        const auto *q = static_cast<const char *>(std::memchr(d + i, '"', size_t(n - i)));
        if (!q)
            return n;
        if (q + 1 == d + n) {
            m_zustand = Zustand::ZitatEnde;
            return n;
        }
        i = q - d + 1;
        if (d[i] == '"')
            return i + 1;
        m_zustand = Zustand::Aussen;
        return i;
    }

    // Outside quotes: the last line end before the next quote, and whether
    // that quote opens a field; returns where to go on.
    qint64 aussen(const char *d, qint64 i, qint64 n)
    {
        const auto *q = static_cast<const char *>(std::memchr(d + i, '"', size_t(n - i)));
        const qint64 bis = q ? q - d : n;
        for (qint64 k = bis - 1; k >= i; --k) {
            if (d[k] == '\n' || d[k] == '\r') {
                m_satz.ende = m_pos + k + 1;
                break;
            }
        }
        if (!q)
            return n;
        const char vor = bis > 0 ? d[bis - 1] : m_davor;
        if (m_pos + bis == m_feldanfang || vor == ';' || vor == '\n' || vor == '\r') {
            m_zustand = Zustand::Zitat;
            m_satz.zitat = m_pos + bis;
        }
        return bis + 1;
    }

    enum class Zustand { Aussen, Zitat, ZitatEnde } m_zustand = Zustand::Aussen;
    Satzende m_satz;
    qint64 m_feldanfang = 0; // the first field's start: after a byte order mark
    char m_davor = '\n';
    qint64 m_pos = 0; // where the next piece starts in the journal
};

} // namespace

Satzende finde_satzende(QFile &datei, const QString &pfad)
{
    Satzsuche suche;
    QByteArray stueck(1 << 20, Qt::Uninitialized);
    datei.seek(0);
    for (;;) {
        const qint64 n = datei.read(stueck.data(), stueck.size());
        if (n < 0)
            throw Fehler(u"Die Datei „%1“ konnte nicht gelesen werden: %2"_s.arg(
                QDir::toNativeSeparators(pfad), datei.errorString()));
        if (n == 0)
            break;
        suche.lies(stueck.constData(), n);
    }
    return suche.ergebnis();
}

bool umschliesst_zeilen(QFile &datei, qint64 zitat, qsizetype spaltenzahl)
{
    datei.seek(zitat + 1);
    const QByteArray rest = datei.read(1 << 20);
    CsvLeser leser(rest);
    std::vector<QByteArrayView> felder;
    while (leser.naechste(felder)) {
        if (leser.gelesen() < rest.size() && qsizetype(felder.size()) >= spaltenzahl)
            return true;
    }
    return false;
}

} // namespace zensomat
