/*
 * Times making a backup, restoring it and deriving the key alone. The first two share one
 * Schuljahr, which holds the journal, the file list and a finished backup in a temporary folder;
 * the third works in memory on a backup without files. Preparation happens before the timed loops.
 */
#include "sicherung/sicherung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

const QByteArray passwort = "ein-langes-passwort";

// A points journal of 100,000 lines in a temporary folder, with the backup
// made with the program's own limits.
struct Schuljahr
{
    QTemporaryDir ordner;
    QList<Datei> dateien;
    QString sicherung;

    Schuljahr()
    {
        QByteArray journal = "Datum;Name;Fach;Punkte;Note;Beschreibung\r\n";
        for (int i = 0; i < 100000; ++i)
            journal
                += u"07.03.2025 14:05;Schülerin %1;Mathematik;37.5;2-;gut\r\n"_s.arg(i).toUtf8();
        const QString pfad = ordner.filePath(u"noten_export.csv"_s);
        QFile datei(pfad);
        if (datei.open(QIODevice::WriteOnly))
            datei.write(journal);
        // The backup reads the journal by its path, so the buffered rest must be on disk before
        // erstelle_sicherung runs.
        datei.close();
        dateien = {{PUNKTEJOURNAL_NAME.toString(), pfad, true}};
        sicherung = ordner.filePath(u"sicherung.zsi"_s);
        erstelle_sicherung(sicherung, dateien, passwort, programm_grenzen());
    }
};

Schuljahr &schuljahr()
{
    // Built at the first call and kept until the program ends, when the temporary folder goes too.
    // Callers fetch it before their loop, which keeps the building out of the measured time.
    static Schuljahr jahr;
    return jahr;
}

// Written and read back: two key derivations.
void BM_SicherungErstellen100000Zeilen(benchmark::State &state)
{
    Schuljahr &jahr = schuljahr();
    for (auto _ : state)
        erstelle_sicherung(jahr.sicherung, jahr.dateien, passwort, programm_grenzen());
    state.counters["Dateigroesse_Bytes"] = static_cast<double>(QFileInfo(jahr.sicherung).size());
    state.counters["Journal_Bytes"] = static_cast<double>(QFileInfo(jahr.dateien[0].pfad).size());
}
// A fixed count of three rounds replaces the library's own search for a long enough run.
BENCHMARK(BM_SicherungErstellen100000Zeilen)->Unit(benchmark::kMillisecond)->Iterations(3);

// Checked into the temporary folder, then put in place.
void BM_SicherungWiederherstellen100000Zeilen(benchmark::State &state)
{
    // The constructor has already made a backup, so this benchmark also works when it is run by
    // itself.
    Schuljahr &jahr = schuljahr();
    const QString arbeit = jahr.ordner.filePath(u"arbeit"_s);
    for (auto _ : state) {
        Wiederherstellung w(jahr.sicherung, passwort, jahr.dateien, arbeit, Einstellungen());
        w.ausfuehren(QDateTime::currentDateTime());
    }
}
BENCHMARK(BM_SicherungWiederherstellen100000Zeilen)->Unit(benchmark::kMillisecond)->Iterations(3);

// The key derivation alone, with the program's limits, on an empty backup.
void BM_Schluesselableitung(benchmark::State &state)
{
    // Encrypting happens once, outside the loop; the rounds measure decryption, with next to no
    // content to hide the cost of the derivation.
    const QByteArray leer = verschluessele({}, passwort, programm_grenzen());
    for (auto _ : state)
        benchmark::DoNotOptimize(entschluessele(leer, passwort));
}
BENCHMARK(BM_Schluesselableitung)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
