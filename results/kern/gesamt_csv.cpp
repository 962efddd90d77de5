/*
 * Collects the rows as CSV text in memory, in the order given, and writes it out in pieces of
 * about 1 MiB. A QSaveFile takes the output, so `pfad` changes only at the final commit.
 */
#include "results/kern/gesamt_csv.h"

#include "common/csv.h"
#include "common/dateien.h"
#include "common/fehler.h"

#include <QDir>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// How many rows ahead the loop fetches them: sorted rows lie scattered.
constexpr std::size_t VORLAUF = 16;

} // namespace

void write_gesamt_csv(const std::vector<UnifiedRow> &zeilen, const QString &pfad)
{
    constexpr qsizetype PUFFER = 1024 * 1024;
    QSaveFile datei(pfad);
    // Always throws, so nothing after a call to it runs and the commit is not reached.
    const auto fehler = [&] {
        throw Fehler(u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), datei.errorString()));
    };
    // Unbuffered, so a failed write is seen where it happens.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fehler();
    QByteArray puffer;
    // The size is tested after a row is appended, so the text can pass PUFFER by part of a row;
    // the extra 64 KiB make room for that.
    puffer.reserve(PUFFER + 64 * 1024);
    puffer += "Datum;Name;Fach/Thema;Art;Punkte/Fehler;Note;Beschreibung\r\n";
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        if (i + VORLAUF < zeilen.size())
            zeilen[i + VORLAUF].vorladen();
        const UnifiedRow &z = zeilen[i];
        const QByteArrayView felder[]
            = {z.datum(), z.name(), z.fach(), z.art(), z.punkte(), z.note(), z.beschreibung()};
        haenge_csv_zeile_an(puffer, felder);
        if (puffer.size() >= PUFFER) {
            if (!schreibe_alles(datei, puffer))
                fehler();
            puffer.clear();
        }
    }
    // Writes what is left, with no rows just the header; a failed write skips the commit.
    if (!schreibe_alles(datei, puffer) || !datei.commit())
        fehler();
}
} // namespace zensomat
