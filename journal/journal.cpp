#include "journal/journal.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/text.h"
#include "journal/sperre.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace zensomat {

const Journalspalten &spalten(Journal journal)
{
    static const Journalspalten punkte {u"noten_export.csv"_s,
        {u"Datum"_s, u"Name"_s, u"Fach"_s, u"Punkte"_s, u"Note"_s, u"Beschreibung"_s}, 4};
    static const Journalspalten diktat {u"diktat_export.csv"_s,
        {u"Datum"_s, u"Name"_s, u"Diktat-Thema"_s, u"Art"_s, u"Fehler"_s, u"Note"_s,
            u"Beschreibung"_s},
        5};
    return journal == Journal::Punkte ? punkte : diktat;
}

namespace {

constexpr QCryptographicHash::Algorithm PRUEFVERFAHREN = QCryptographicHash::Sha1;

// How much of the journal before an append's bytes the receipt's checksum
// covers: undo then costs the same on any journal.
constexpr qint64 ENDSTUECK = qint64 {64} * 1024;

QString anzeige(const QString &pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// Where a journal's last complete record ends, read the way the reader
// reads: CR LF, LF and a lone CR end a line, a quote opens quoting only at
// the start of a field, and a line end inside a quoted field belongs to the
// field. What follows that end is a record a crash tore.
struct Satzende
{
    qint64 ende = 0; // just past the last line end outside quotes
    qint64 zitat = -1; // where an unclosed quoted field at the end opens
    char letztes = '\n'; // the journal's last byte
};

Satzende finde_satzende(QFile &datei, const QString &pfad)
{
    enum class Zustand { Aussen, Zitat, ZitatEnde } zustand = Zustand::Aussen;
    Satzende satz;
    qint64 feldanfang = 0; // the first field's start: after a byte order mark
    char davor = '\n';
    QByteArray stueck(1 << 20, Qt::Uninitialized);
    datei.seek(0);
    for (qint64 pos = 0;;) {
        const qint64 n = datei.read(stueck.data(), stueck.size());
        if (n < 0)
            throw Fehler(u"Die Datei „%1“ konnte nicht gelesen werden: %2"_s.arg(
                anzeige(pfad), datei.errorString()));
        if (n == 0)
            break;
        const char *d = stueck.constData();
        if (pos == 0 && QByteArrayView(d, n).startsWith("\xEF\xBB\xBF"))
            feldanfang = 3;
        qint64 i = 0;
        if (zustand == Zustand::ZitatEnde) {
            // A quote at the end of the last piece: doubled, or closing.
            zustand = d[0] == '"' ? Zustand::Zitat : Zustand::Aussen;
            i = d[0] == '"' ? 1 : 0;
        }
        while (i < n) {
            if (zustand == Zustand::Zitat) {
                const auto *q = static_cast<const char *>(std::memchr(d + i, '"', size_t(n - i)));
                if (!q) {
                    i = n;
                } else if (q + 1 == d + n) {
                    zustand = Zustand::ZitatEnde;
                    i = n;
                } else {
                    i = q - d + 1;
                    if (d[i] == '"')
                        ++i;
                    else
                        zustand = Zustand::Aussen;
                }
                continue;
            }
            const auto *q = static_cast<const char *>(std::memchr(d + i, '"', size_t(n - i)));
            const qint64 bis = q ? q - d : n;
            for (qint64 k = bis - 1; k >= i; --k) {
                if (d[k] == '\n' || d[k] == '\r') {
                    satz.ende = pos + k + 1;
                    break;
                }
            }
            if (!q) {
                i = n;
                continue;
            }
            const char vor = bis > 0 ? d[bis - 1] : davor;
            if (pos + bis == feldanfang || vor == ';' || vor == '\n' || vor == '\r') {
                zustand = Zustand::Zitat;
                satz.zitat = pos + bis;
            }
            i = bis + 1;
        }
        davor = d[n - 1];
        pos += n;
    }
    satz.letztes = davor;
    if (zustand == Zustand::Aussen || satz.zitat < satz.ende)
        satz.zitat = -1;
    return satz;
}

// Whether an unclosed quoted field at the journal's end holds what reads as
// whole rows of the journal: then a stray quote swallowed them, rather than
// a crash tearing a field, and cutting the field would lose them.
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

// The checksum of the `ENDSTUECK` bytes before `bis`.
QByteArray pruefsumme_vor(QFile &datei, qint64 bis)
{
    const qint64 von = std::max<qint64>(0, bis - ENDSTUECK);
    datei.seek(von);
    return QCryptographicHash::hash(datei.read(bis - von), PRUEFVERFAHREN);
}

} // namespace

Quittung haenge_zeile_an(Journal journal, const QString &pfad, const QStringList &felder)
{
    const Journalsperre sperre(pfad);
    Quittung quittung {pfad, !QFileInfo::exists(pfad), 0, {}, {}};
    // Opened unbuffered, so a failed write is seen where it happens and the
    // cut-back is not undone by a pending buffer.
    QFile datei;
    oeffne_regulaer(datei, pfad, QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered,
        u"Die Datei „%1“ konnte nicht geöffnet werden: %2"_s);

    const Satzende satz = finde_satzende(datei, pfad);
    const qint64 laenge = datei.size();
    if (satz.zitat >= 0 && umschliesst_zeilen(datei, satz.zitat, spalten(journal).kopf.size()))
        throw Fehler(u"In „%1“ öffnet ein Anführungszeichen ein Feld, das nie geschlossen "
                     u"wird und die folgenden Zeilen verschluckt. Damit nichts verloren geht, "
                     u"wurde nichts geschrieben; bitte die Datei prüfen."_s.arg(anzeige(pfad)));
    quittung.vorher = satz.ende;
    if (satz.ende < laenge && !datei.resize(satz.ende))
        throw Fehler(
            u"Die unvollständige letzte Zeile in „%1“ konnte nicht entfernt werden: %2"_s.arg(
                anzeige(pfad), datei.errorString()));
    quittung.pruefsumme = pruefsumme_vor(datei, quittung.vorher);

    if (quittung.vorher == 0)
        quittung.zeilen = csv_zeile(spalten(journal).kopf);
    else if (satz.ende == laenge && satz.letztes == '\r')
        quittung.zeilen = "\n"; // the last line end was torn after its CR
    quittung.zeilen += csv_zeile(felder);
    if (!schreibe_alles(datei, quittung.zeilen)) {
        const QString grund = datei.errorString();
        if (quittung.angelegt)
            QFile::remove(pfad);
        else
            datei.resize(quittung.vorher);
        throw Fehler(
            u"In die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(anzeige(pfad), grund));
    }
    return quittung;
}

Quittung schreibe_csv_zeile(const QString &pfad, const QString &name, const QString &fach,
    double punkte, const QString &note, const QString &beschreibung)
{
    return haenge_zeile_an(Journal::Punkte, pfad,
        {datum_stempel(), name, fach, zahl_text(punkte), note, beschreibung});
}

Quittung diktat_csv_zeile(const QString &pfad, const QString &name, const QString &thema,
    const QString &art, double fehler, const QString &note, const QString &beschreibung)
{
    return haenge_zeile_an(Journal::Diktat, pfad,
        {datum_stempel(), name, thema, art, zahl_text(fehler), note, beschreibung});
}

void mache_rueckgaengig(const Quittung &quittung)
{
    const QString &pfad = quittung.pfad;
    const Journalsperre sperre(pfad);
    const auto verweigert = [&](const QString &grund) {
        return Fehler(u"Die letzte Eingabe kann nicht zurückgenommen werden: %1 "
                      u"Die Datei bleibt, wie sie ist."_s.arg(grund));
    };
    if (!QFileInfo::exists(pfad))
        throw verweigert(u"Die Datei „%1“ gibt es nicht mehr."_s.arg(anzeige(pfad)));
    QFile datei;
    try {
        oeffne_regulaer(datei, pfad, QIODevice::ReadWrite | QIODevice::Unbuffered,
            u"Die Datei „%1“ konnte nicht geöffnet werden: %2"_s);
    } catch (const Fehler &fehler) {
        throw verweigert(fehler.text());
    }
    // Length, the bytes appended and those just before them: an unchanged
    // journal matches in all three.
    const qint64 laenge = quittung.vorher + quittung.zeilen.size();
    const bool unveraendert = datei.size() == laenge
        && pruefsumme_vor(datei, quittung.vorher) == quittung.pruefsumme
        && datei.read(quittung.zeilen.size()) == quittung.zeilen;
    if (!unveraendert)
        throw verweigert(
            u"Die Datei „%1“ wurde seit dieser Eingabe verändert."_s.arg(anzeige(pfad)));
    // Cutting the bytes off is one step, so a kill leaves either journal
    // whole and no copy behind.
    if (quittung.angelegt) {
        datei.close();
        loesche_datei(pfad);
    } else if (!datei.resize(quittung.vorher)) {
        throw verweigert(u"Die Datei „%1“ konnte nicht gekürzt werden: %2"_s.arg(
            anzeige(pfad), datei.errorString()));
    }
}

QByteArray lies_journal(const QString &pfad)
{
    QByteArray bytes = lies_datei(pfad);
    if (!ist_utf8(bytes))
        throw Fehler(u"Die Datei „%1“ ist nicht in UTF-8 geschrieben."_s.arg(anzeige(pfad)));
    return bytes;
}

Journalzeilen::Journalzeilen(QByteArrayView bytes)
    : m_leser(bytes)
{
    std::vector<QByteArrayView> kopf;
    m_leser.naechste(kopf);
}

bool Journalzeilen::naechste(std::vector<QByteArrayView> &felder)
{
    return m_leser.naechste(felder);
}

} // namespace zensomat
