/*
 * Appends rows to one of two CSV journals and returns a receipt that remembers where the bytes
 * went and what they were. With that receipt the rows can later be replaced or taken back, as long
 * as the file still holds the same bytes at the same place. Both paths first take the journal's
 * lock and clear a leftover rewrite file, then check the file, then change it. A replacement
 * yields a new receipt, which the next operation on those rows needs. Receipts can also be turned
 * into JSON and are checked field by field when read back.
 */
#include "journal/journal.h"

#include "common/csv.h"
#include "common/dateien.h"
#include "common/datum.h"
#include "common/fehler.h"
#include "common/leerraum.h"
#include "common/utf8.h"
#include "common/zahlen.h"
#include "journal/satzende.h"
#include "journal/sperre.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>

#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace zensomat {

// The number after the headings is the zero-based place of "Note" among them: 4 in the points
// journal, 5 in the dictation journal. It has to move along when a column is added before it. Both
// tables are built once, so the returned reference stays valid.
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

// The longest text in a stored receipt: its lines in Base64.
constexpr qsizetype MAX_QUITTUNGSTEXT = qsizetype {8} * 1024 * 1024;

QString anzeige(const QString &pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// The checksum of the `ENDSTUECK` bytes before `bis`.
QByteArray pruefsumme_vor(QFile &datei, qint64 bis)
{
    // Clamped at 0 for a short journal: with `bis` 100000 the sum covers bytes 34464 to 99999,
    // with `bis` 10 just the first ten. The call moves the file position, so a caller that reads
    // afterwards has to seek again.
    const qint64 von = std::max<qint64>(0, bis - ENDSTUECK);
    datei.seek(von);
    return QCryptographicHash::hash(datei.read(bis - von), PRUEFVERFAHREN);
}

} // namespace

// The receipt's insides, for the journal's operations alone.
struct QuittungZugang
{
    // Replacing needs only the receipt's own bytes unchanged, so later rows may follow them;
    // taking back also needs them to be the end of the file.
    enum class Art { Ersetzen, Zuruecknehmen };

    static Quittung haenge_an(
        Journal journal, const QString &pfad, const QList<QStringList> &zeilen)
    {
        // The lock object lives until the method returns, so finding the end, cutting, writing and
        // any cut-back happen under one lock.
        const Journalsperre sperre(pfad);
        raeume_auf(pfad);
        Quittung quittung;
        quittung.m_pfad = pfad;
        quittung.m_journal = journal;
        // Asked before opening, because opening for writing creates a missing file. Undo and the
        // failure path below use the answer to choose between deleting the file and shortening it.
        quittung.m_angelegt = !QFileInfo::exists(pfad);
        // Opened unbuffered, so a failed write is seen where it happens and
        // the cut-back is not undone by a pending buffer.
        QFile datei;
        oeffne_regulaer(datei, pfad,
            QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered,
            u"Die Datei „%1“ konnte nicht geöffnet werden: %2"_s);

        // Both checks come before the first change to the file, so a refusal over an unclosed
        // quotation mark leaves every byte in place.
        const Satzende satz = finde_satzende(datei, pfad);
        const qint64 laenge = datei.size();
        if (satz.zitat >= 0 && umschliesst_zeilen(datei, satz.zitat, spalten(journal).kopf.size()))
            throw Fehler(
                u"In „%1“ öffnet ein Anführungszeichen ein Feld, das nie geschlossen "
                u"wird und die folgenden Zeilen verschluckt. Damit nichts verloren "
                u"geht, wurde nichts geschrieben; bitte die Datei prüfen."_s.arg(anzeige(pfad)));
        // New rows start after the last complete record. If the file has 120 bytes and that record
        // ends at 100, the 20 torn bytes are cut off and `m_vorher` is 100; undo returns to 100
        // and does not bring them back.
        quittung.m_vorher = satz.ende;
        if (satz.ende < laenge && !datei.resize(satz.ende))
            throw Fehler(
                u"Die unvollständige letzte Zeile in „%1“ konnte nicht entfernt werden: %2"_s.arg(
                    anzeige(pfad), datei.errorString()));
        // Taken after the cut and before the write, so it describes exactly the bytes that undo
        // will find in front of the appended block.
        quittung.m_pruefsumme = pruefsumme_vor(datei, quittung.m_vorher);

        // An empty journal gets its heading line first. This prefix is kept apart from the rows:
        // undo removes it with them, while a replacement writes it again unchanged.
        if (quittung.m_vorher == 0)
            quittung.m_vorspann = csv_zeile(spalten(journal).kopf);
        else if (satz.ende == laenge && satz.letztes == '\r')
            quittung.m_vorspann = "\n"; // the last line end was torn after its CR
        for (const QStringList &felder : zeilen)
            quittung.m_zeilen += csv_zeile(felder);
        if (!schreibe_alles(datei, quittung.m_vorspann + quittung.m_zeilen)) {
            // Fetched before the cleanup, since resizing the same file object may replace its
            // error text.
            const QString grund = datei.errorString();
            if (quittung.m_angelegt)
                QFile::remove(pfad);
            else
                datei.resize(quittung.m_vorher);
            throw Fehler(u"In die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(
                anzeige(pfad), grund));
        }
        return quittung;
    }

    static Quittung ersetze(const Quittung &quittung, const QByteArray &zeilen, Art art)
    {
        const QString &pfad = quittung.m_pfad;
        const Journalsperre sperre(pfad);
        raeume_auf(pfad);
        // Only builds the error; each caller throws it. The wording depends on the operation, so
        // every refusal names what was attempted.
        const auto verweigert = [&](const QString &grund) {
            return Fehler((art == Art::Zuruecknehmen
                    ? u"Die letzte Eingabe kann nicht zurückgenommen werden: %1 "
                      u"Die Datei bleibt, wie sie ist."_s
                    : u"Die Zeilen können nicht ersetzt werden: %1 "
                      u"Die Datei bleibt, wie sie ist."_s)
                              .arg(grund));
        };
        // Checked first because opening for reading and writing would create an empty file in
        // place of the missing one.
        if (!QFileInfo::exists(pfad))
            throw verweigert(u"Die Datei „%1“ gibt es nicht mehr."_s.arg(anzeige(pfad)));
        QFile datei;
        try {
            oeffne_regulaer(datei, pfad, QIODevice::ReadWrite | QIODevice::Unbuffered,
                u"Die Datei „%1“ konnte nicht geöffnet werden: %2"_s);
        } catch (const Fehler &fehler) {
            throw verweigert(fehler.text());
        }
        // The appended bytes where they were written; taken back, also the
        // length and the bytes just before them: an unchanged journal
        // matches in all three.
        const QByteArray block = quittung.m_vorspann + quittung.m_zeilen;
        // With `m_vorher` 100 and a block of 40 bytes the end is 140. Taking back demands a file
        // of exactly 140 bytes; replacing also accepts 180, where 40 bytes were added later.
        const qint64 ende = quittung.m_vorher + block.size();
        const bool am_ende = datei.size() == ende
            && pruefsumme_vor(datei, quittung.m_vorher) == quittung.m_pruefsumme;
        // The checksum may have moved the position, so the block's start is sought again before
        // the comparison.
        datei.seek(quittung.m_vorher);
        if ((art == Art::Zuruecknehmen && !am_ende) || datei.size() < ende
            || datei.read(block.size()) != block)
            throw verweigert(
                u"Die Datei „%1“ wurde seit dieser Eingabe verändert."_s.arg(anzeige(pfad)));

        // Position, prefix and checksum stay valid because nothing before the rows changes; only
        // the row bytes differ in the new receipt.
        Quittung neu = quittung;
        neu.m_zeilen = zeilen;
        if (art == Art::Zuruecknehmen) {
            // Cutting the bytes off is one step, so a kill leaves either
            // journal whole and no copy behind.
            if (quittung.m_angelegt) {
                // Closed first, since Windows normally refuses to delete a file that is still
                // open.
                datei.close();
                loesche_datei(pfad);
            } else if (!datei.resize(quittung.m_vorher)) {
                throw verweigert(u"Die Datei „%1“ konnte nicht gekürzt werden: %2"_s.arg(
                    anzeige(pfad), datei.errorString()));
            }
            return neu;
        }
        // Whatever was appended after the block is carried over behind the new rows, which may be
        // longer or shorter than the old ones.
        datei.seek(ende);
        const QByteArray danach = datei.readAll();
        datei.seek(0);
        const QByteArray davor = datei.read(quittung.m_vorher);
        datei.close();
        ersetze_ganz(pfad, davor + quittung.m_vorspann + zeilen + danach, verweigert);
        return neu;
    }

    static const QByteArray &zeilen(const Quittung &quittung) { return quittung.m_zeilen; }

    // Compares the rows as CSV bytes, so every field counts, the date stamp included; the prefix
    // does not.
    static bool schrieb(const Quittung &quittung, const QList<QStringList> &zeilen)
    {
        QByteArray bytes;
        for (const QStringList &felder : zeilen)
            bytes += csv_zeile(felder);
        return bytes == quittung.m_zeilen;
    }

    // The byte fields are encoded as ASCII text, so line ends and quotation marks survive JSON
    // unchanged. The offset becomes a double, the number type of JSON values in Qt.
    static QJsonObject als_json(const Quittung &quittung)
    {
        return {{u"pfad"_s, quittung.m_pfad},
            {u"journal"_s, quittung.m_journal == Journal::Punkte ? u"punkte"_s : u"diktat"_s},
            {u"angelegt"_s, quittung.m_angelegt}, {u"vorher"_s, double(quittung.m_vorher)},
            {u"vorspann"_s, QString::fromLatin1(quittung.m_vorspann.toBase64())},
            {u"zeilen"_s, QString::fromLatin1(quittung.m_zeilen.toBase64())},
            {u"pruefsumme"_s, QString::fromLatin1(quittung.m_pruefsumme.toHex())}};
    }

    static Quittung aus_json(const QJsonObject &objekt)
    {
        const auto kaputt = [] { return Fehler(u"Die Quittung des Journals ist ungültig."_s); };
        const auto text = [&](const QString &schluessel) {
            const QJsonValue wert = objekt.value(schluessel);
            if (!wert.isString() || wert.toString().size() > MAX_QUITTUNGSTEXT)
                throw kaputt();
            return wert.toString();
        };
        // Base64, or hexadecimal for the checksum; read back only when exact.
        const auto bytes = [&](const QString &schluessel, bool hex) {
            const QByteArray kodiert = text(schluessel).toLatin1();
            if (hex) {
                // `fromHex` skips characters that are not hexadecimal, so the result is encoded
                // again and compared. As `toHex` writes lower case, "AB" is refused and "ab"
                // accepted.
                QByteArray gelesen = QByteArray::fromHex(kodiert);
                if (gelesen.toHex() != kodiert)
                    throw kaputt();
                return gelesen;
            }
            auto gelesen
                = QByteArray::fromBase64Encoding(kodiert, QByteArray::AbortOnBase64DecodingErrors);
            if (!gelesen)
                throw kaputt();
            return *gelesen;
        };
        Quittung quittung;
        const QString journal = text(u"journal"_s);
        if (journal != u"punkte"_s && journal != u"diktat"_s)
            throw kaputt();
        quittung.m_journal = journal == u"punkte"_s ? Journal::Punkte : Journal::Diktat;
        quittung.m_pfad = text(u"pfad"_s);
        // Only the journal's own file is ever rewritten by a stored receipt.
        const QFileInfo pfad(quittung.m_pfad);
        if (!pfad.isAbsolute() || pfad.fileName() != spalten(quittung.m_journal).dateiname)
            throw kaputt();
        const QJsonValue angelegt = objekt.value(u"angelegt"_s);
        // A missing or non-numeric offset becomes -1 and is refused, as is a fraction such as 1.5.
        // Up to 2^52 a double holds every whole number exactly, so the conversion below loses
        // nothing.
        const double vorher = objekt.value(u"vorher"_s).toDouble(-1.0);
        if (!angelegt.isBool() || vorher < 0 || vorher > double(qint64 {1} << 52)
            || vorher != std::floor(vorher))
            throw kaputt();
        quittung.m_angelegt = angelegt.toBool();
        quittung.m_vorher = qint64(vorher);
        quittung.m_vorspann = bytes(u"vorspann"_s, false);
        quittung.m_zeilen = bytes(u"zeilen"_s, false);
        quittung.m_pruefsumme = bytes(u"pruefsumme"_s, true);
        // SHA-1 gives 20 bytes, so the text must have 40 hexadecimal digits; an empty one decodes
        // cleanly but fails here.
        if (quittung.m_pruefsumme.size() != QCryptographicHash::hashLength(PRUEFVERFAHREN))
            throw kaputt();
        return quittung;
    }

    // The file beside the journal that a rewrite goes through; under the
    // lock, one found there was left by a crash.
    static QString neue_datei(const QString &pfad) { return pfad + u".neu"_s; }

    // Call this only while holding the lock: otherwise the file could belong to a rewrite still
    // running. Symbolic links and folders of that name are left alone.
    static void raeume_auf(const QString &pfad)
    {
        const QFileInfo neu(neue_datei(pfad));
        if (neu.isFile() && !neu.isSymLink())
            QFile::remove(neu.filePath());
    }

    // Writes the whole new journal beside it, to disk, and renames it over
    // the journal in one step.
    template<typename Verweigert>
    static void ersetze_ganz(const QString &pfad, const QByteArray &inhalt, Verweigert verweigert)
    {
        QFile neu(neue_datei(pfad));
        QString grund;
        // `NewOnly` makes opening fail if the name is already taken. On Unix the content is synced
        // before the rename, so that a power loss does not leave the journal's name on unwritten
        // data.
        if (!neu.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)
            || !schreibe_alles(neu, inhalt))
            grund = neu.errorString();
#ifdef Q_OS_UNIX
        else if (::fsync(neu.handle()) != 0)
            grund = qt_error_string(errno);
#endif
        neu.close();
        if (grund.isEmpty()) {
            // The standard library's rename replaces an existing target, which `QFile::rename`
            // refuses to do. The error code keeps a failure from throwing, so it reaches the
            // cleanup below.
            std::error_code umbenannt;
            std::filesystem::rename(
                dateisystempfad(neu.fileName()), dateisystempfad(pfad), umbenannt);
            if (umbenannt)
                grund = QString::fromLocal8Bit(umbenannt.message());
        }
        if (!grund.isEmpty()) {
            QFile::remove(neu.fileName());
            throw verweigert(
                u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(anzeige(pfad), grund));
        }
    }

    static std::filesystem::path dateisystempfad(const QString &pfad)
    {
#ifdef Q_OS_WIN
        // Wide characters keep names outside the local code page intact.
        return pfad.toStdWString();
#else
        // The same encoding QFile uses for names, so both address the same file.
        return QFile::encodeName(pfad).toStdString();
#endif
    }
};

Quittung haenge_zeilen_an(Journal journal, const QString &pfad, const QList<QStringList> &zeilen)
{
    return QuittungZugang::haenge_an(journal, pfad, zeilen);
}

// The fields must follow the order of the headings in `spalten`, as nothing here matches them by
// name.
Quittung schreibe_csv_zeile(const QString &pfad, const QString &name, const QString &fach,
    double punkte, const QString &note, const QString &beschreibung)
{
    return haenge_zeilen_an(Journal::Punkte, pfad,
        {{datum_stempel(), name, fach, zahl_text(punkte), note, beschreibung}});
}

Quittung diktat_csv_zeile(const QString &pfad, const QString &name, const QString &thema,
    const QString &art, double fehler, const QString &note, const QString &beschreibung)
{
    return haenge_zeilen_an(Journal::Diktat, pfad,
        {{datum_stempel(), name, thema, art, zahl_text(fehler), note, beschreibung}});
}

// An empty list removes the rows but keeps the prefix, so a heading line written with them stays.
Quittung ersetze_zeilen(const Quittung &quittung, const QList<QStringList> &zeilen)
{
    QByteArray neu;
    for (const QStringList &felder : zeilen)
        neu += csv_zeile(felder);
    return QuittungZugang::ersetze(quittung, neu, QuittungZugang::Art::Ersetzen);
}

// Only the row bytes come from `vorher`; place, prefix and checksum come from `quittung`, which
// must be the receipt that matches the file now.
Quittung setze_zurueck(const Quittung &quittung, const Quittung &vorher)
{
    return QuittungZugang::ersetze(
        quittung, QuittungZugang::zeilen(vorher), QuittungZugang::Art::Ersetzen);
}

// The returned receipt is dropped, because its rows are no longer in the file.
void mache_rueckgaengig(const Quittung &quittung)
{
    QuittungZugang::ersetze(quittung, {}, QuittungZugang::Art::Zuruecknehmen);
}

bool schrieb(const Quittung &quittung, const QList<QStringList> &zeilen)
{
    return QuittungZugang::schrieb(quittung, zeilen);
}

QJsonObject quittung_json(const Quittung &quittung)
{
    return QuittungZugang::als_json(quittung);
}

Quittung lies_quittung_json(const QJsonObject &objekt)
{
    return QuittungZugang::aus_json(objekt);
}

} // namespace zensomat
