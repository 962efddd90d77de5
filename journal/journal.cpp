#include "journal/journal.h"

#include "common/dateien.h"
#include "common/datum.h"
#include "common/fehler.h"
#include "common/utf8.h"
#include "common/zahlen.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include <algorithm>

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

QString anzeige(const QString &pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// A lock file older than this whose holder cannot be named (a copy killed
// after creating it, before writing itself into it) counts as left over. Its
// removal never takes a lock that is still held, however old: the holder
// keeps the system's file lock on it from the moment it created it.
constexpr int VERWAIST_MS = 100;

// QLockFile guards the removal of a left-over lock with a lock file of its
// own beside it (".rmlock"), and waits 30 seconds before it takes an empty
// one of those for left over: every append in that time would fail.
void entferne_leere_sperre(const QString &sperrdatei)
{
    const QFileInfo info(sperrdatei);
    if (info.exists() && info.size() == 0
        && info.lastModified().msecsTo(QDateTime::currentDateTime()) > VERWAIST_MS)
        QLockFile(sperrdatei).removeStaleLockFile();
}

// Holds the lock beside the journal while it lives. A lock left by a copy
// that was killed is taken over once its process is gone.
class Sperre
{
public:
    explicit Sperre(const QString &pfad)
        : m_sperre(pfad + u".lock"_s)
    {
        m_sperre.setStaleLockTime(VERWAIST_MS);
        // Polled in short steps: QLockFile's own waiting sleeps 100 ms and
        // more between tries, far longer than another copy's append takes.
        const QDeadlineTimer frist(JOURNAL_SPERRFRIST_MS);
        while (!m_sperre.tryLock(0)) {
            if (m_sperre.error() != QLockFile::LockFailedError)
                throw Fehler(u"Die Sperrdatei „%1“ konnte nicht angelegt werden, "
                             u"darum wurde nichts in „%2“ geschrieben."_s.arg(
                                 anzeige(m_sperre.fileName()), anzeige(pfad)));
            if (frist.hasExpired())
                throw Fehler(
                    u"Die Datei „%1“ wird gerade von einem anderen laufenden Zensomat "
                    u"benutzt (Sperrdatei „%2“). Bitte gleich noch einmal versuchen."_s.arg(
                        anzeige(pfad), anzeige(m_sperre.fileName())));
            entferne_leere_sperre(m_sperre.fileName() + u".rmlock"_s);
            QThread::msleep(2);
        }
    }

private:
    QLockFile m_sperre;
};

} // namespace

Quittung haenge_zeile_an(Journal journal, const QString &pfad, const QStringList &felder)
{
    const Sperre sperre(pfad);
    Quittung quittung {pfad, !QFileInfo::exists(pfad), 0, {}, {}};
    // Opened unbuffered, so a failed write is seen where it happens and the
    // cut-back is not undone by a pending buffer.
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        throw Fehler(u"Die Datei „%1“ konnte nicht geöffnet werden: %2"_s.arg(
            anzeige(pfad), datei.errorString()));

    // Reads the journal once: the receipt's checksum covers every whole line,
    // and what follows the last line end is a line a crash tore.
    QCryptographicHash pruefsumme(PRUEFVERFAHREN);
    QByteArray offen;
    datei.seek(0); // appending opens at the end
    QByteArray stueck(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = datei.read(stueck.data(), stueck.size());
        if (n < 0)
            throw Fehler(u"Die Datei „%1“ konnte nicht gelesen werden: %2"_s.arg(
                anzeige(pfad), datei.errorString()));
        if (n == 0)
            break;
        const QByteArrayView gelesen = QByteArrayView(stueck).first(n);
        const qsizetype lf = gelesen.lastIndexOf('\n');
        if (lf < 0) {
            offen += gelesen;
            continue;
        }
        pruefsumme.addData(offen);
        pruefsumme.addData(gelesen.first(lf + 1));
        offen = gelesen.sliced(lf + 1).toByteArray();
    }
    quittung.vorher = datei.size() - offen.size();
    if (!offen.isEmpty() && !datei.resize(quittung.vorher))
        throw Fehler(
            u"Die unvollständige letzte Zeile in „%1“ konnte nicht entfernt werden: %2"_s.arg(
                anzeige(pfad), datei.errorString()));
    quittung.pruefsumme = pruefsumme.result();

    if (quittung.vorher == 0)
        quittung.zeilen = csv_zeile(spalten(journal).kopf);
    quittung.zeilen += csv_zeile(felder);
    if (!schreibe_alles(datei, quittung.zeilen)) {
        const QString grund = datei.errorString();
        if (quittung.angelegt)
            datei.remove();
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
    const Sperre sperre(pfad);
    const auto verweigert = [&](const QString &grund) {
        return Fehler(u"Die letzte Eingabe kann nicht zurückgenommen werden: %1 "
                      u"Die Datei bleibt, wie sie ist."_s.arg(grund));
    };
    QFile datei(pfad);
    if (!datei.exists())
        throw verweigert(u"Die Datei „%1“ gibt es nicht mehr."_s.arg(anzeige(pfad)));
    if (!datei.open(QIODevice::ReadOnly))
        throw verweigert(u"Die Datei „%1“ konnte nicht gelesen werden: %2"_s.arg(
            anzeige(pfad), datei.errorString()));
    const qint64 laenge = quittung.vorher + quittung.zeilen.size();
    // A longer file is read only this far: it has changed either way.
    const QByteArray inhalt = datei.size() == laenge ? datei.read(laenge) : QByteArray();
    datei.close();
    const QByteArrayView davor
        = QByteArrayView(inhalt).first(std::min<qsizetype>(inhalt.size(), quittung.vorher));
    if (inhalt.size() != laenge || !inhalt.endsWith(quittung.zeilen)
        || QCryptographicHash::hash(davor, PRUEFVERFAHREN) != quittung.pruefsumme)
        throw verweigert(
            u"Die Datei „%1“ wurde seit dieser Eingabe verändert."_s.arg(anzeige(pfad)));
    if (quittung.angelegt)
        loesche_datei(pfad);
    else
        schreibe_atomar(pfad, davor.toByteArray());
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
