#include "common/csv.h"
#include "common/dateien.h"
#include "common/zahlen.h"
#include "config/einstellungen.h"
#include "grading/schluessel.h"
#include "grading/zensomat.h"
#include "journal/csv_ordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

void BM_Berechne(benchmark::State &state)
{
    double punkte = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zensomat(50.0, DEFAULT_SCHLUESSEL).berechne(punkte));
        punkte = punkte >= 50.0 ? 0.0 : punkte + 0.25;
    }
}
BENCHMARK(BM_Berechne);

void BM_DezimaleingabeUndZahltext(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zahl_text(lies_dezimal(u" 37,5 "_s)));
}
BENCHMARK(BM_DezimaleingabeUndZahltext);

namespace {

// A journal of `zeilen` rows in a fresh folder; gives its path.
QString lege_journal_an(const QTemporaryDir &ordner, std::int64_t zeilen)
{
    QString pfad = QDir(ordner.path()).filePath(u"noten_export.csv"_s);
    if (zeilen > 0) {
        QByteArray journal = csv_zeile(spalten(Journal::Punkte).kopf);
        for (std::int64_t i = 0; i < zeilen; ++i)
            journal += csv_zeile({u"07.03.2025 14:05"_s, u"Anna Beispiel"_s, u"Mathe"_s, u"37.5"_s,
                u"3"_s, u"befriedigend (3)"_s});
        schreibe_atomar(pfad, journal);
    }
    return pfad;
}

} // namespace

// One journal line as each calculation writes it: the lock beside the
// journal, the search for its last complete record (which reads the whole
// journal), the receipt's checksum of the 64 KiB before the line and the
// append. Measured on journals of 0 to 1,000,000 rows, each cut back to its
// length after every append.
void BM_JournalZeile(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString pfad = lege_journal_an(ordner, state.range(0));
    const qint64 laenge = QFileInfo(pfad).size();
    for (auto _ : state) {
        schreibe_csv_zeile(
            pfad, u"Anna Beispiel"_s, u"Mathe"_s, 37.5, u"3"_s, u"befriedigend (3)"_s);
        state.PauseTiming();
        QFile::resize(pfad, laenge);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_JournalZeile)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

// Taking a line back: the lock, the receipt's check and the cut-back. Each
// round appends the line first, outside the measured time.
void BM_Rueckgaengig(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString pfad = lege_journal_an(ordner, state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const Quittung quittung = schreibe_csv_zeile(
            pfad, u"Anna Beispiel"_s, u"Mathe"_s, 37.5, u"3"_s, u"befriedigend (3)"_s);
        state.ResumeTiming();
        mache_rueckgaengig(quittung);
    }
}
BENCHMARK(BM_Rueckgaengig)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_LadeSchluessel(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath(u"noten_schluessel.json"_s);
    speichere_schluessel(DEFAULT_SCHLUESSEL, pfad);
    for (auto _ : state)
        benchmark::DoNotOptimize(lade_schluessel(pfad));
}
BENCHMARK(BM_LadeSchluessel);

// Temporary file, write, rename: what the percentage dialog does on saving.
void BM_SpeichereSchluessel(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath(u"noten_schluessel.json"_s);
    for (auto _ : state)
        speichere_schluessel(DEFAULT_SCHLUESSEL, pfad);
}
BENCHMARK(BM_SpeichereSchluessel);

// config.ini with one section of `n` keys: reading must grow linearly, so
// the reported complexity should come out as O(N).
void BM_LiesIni(benchmark::State &state)
{
    QByteArray text = "[paths]\n";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += "schluessel_" + QByteArray::number(i) + " = wert\n";
    for (auto _ : state) {
        Einstellungen ziel;
        lies_ini(text, ziel);
        benchmark::DoNotOptimize(ziel);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LiesIni)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();

} // namespace
