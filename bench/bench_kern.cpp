#include "common/text.h"
#include "config/einstellungen.h"
#include "grading/schluessel.h"
#include "grading/zensomat.h"
#include "points/journal.h"

#include <QDir>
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

// One journal line: open, append, close, as each calculation does. The file
// grows over the run, so this also shows that an append does not depend on
// the journal's length.
void BM_JournalZeile(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath(u"noten_export.csv"_s);
    for (auto _ : state)
        schreibe_csv_zeile(
            pfad, u"Anna Beispiel"_s, u"Mathe"_s, 37.5, u"3"_s, u"befriedigend (3)"_s);
}
BENCHMARK(BM_JournalZeile);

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
