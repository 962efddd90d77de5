#include "grading/punkteschluessel.h"
#include "klassenarbeit/auswertung.h"
#include "klassenarbeit/klasse.h"
#include "klassenarbeit/namensordnung.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// A class with names as German classes have them, and a test with a paper
// from nearly everyone: decimal commas, a few absent, one not readable.
Klasse klasse(int anzahl)
{
    const QStringList vornamen {u"Jörg"_s, u"Änne"_s, u"Lukas"_s, u"Özlem"_s, u"Marie-Luise"_s,
        u"Ben"_s, u"Sören"_s, u"Zoë"_s, u"Jürgen"_s, u"Fatma"_s};
    const QStringList nachnamen {u"Müller"_s, u"Schäfer"_s, u"Weiß"_s, u"Groß"_s, u"Krüger"_s,
        u"Yılmaz"_s, u"Hoffmann"_s, u"Böhm"_s, u"Ärmel"_s, u"Öztürk"_s};
    Klasse k;
    k.name = u"Q1"_s;
    std::vector<Name> namen;
    namen.reserve(std::size_t(anzahl));
    for (int i = 0; i < anzahl; ++i)
        namen.push_back({vornamen.at(i % vornamen.size()) + QString::number(i),
            nachnamen.at((i / vornamen.size()) % nachnamen.size())});
    fuege_hinzu(k, namen, Namensordnung());
    return k;
}

Klassenarbeit arbeit(int anzahl)
{
    Klassenarbeit a = neue_arbeit(klasse(anzahl), Arbeitsart::Punkte, u"Mathematik"_s,
        QDate(2025, 3, 7), 48.0, {}, 0, DEFAULT_SCHLUESSEL, {});
    std::mt19937 zufall(42);
    for (std::size_t i = 0; i < a.zeilen.size(); ++i) {
        const int halbe = int(zufall() % 97);
        a.zeilen.at(i).eingabe = i % 13 == 5 ? u"f"_s
            : i % 29 == 7                    ? u"4O"_s
                                             : QString::number(halbe / 2.0).replace(u'.', u',');
    }
    return a;
}

// The key turned: the whole test graded afresh, with its distribution, the
// share of 5 and 6 and the approval rule, as the screen does at each change.
void BM_Neubewertung(benchmark::State &state)
{
    Klassenarbeit a = arbeit(int(state.range(0)));
    const NotenSchluessel schluessel[] = {DEFAULT_SCHLUESSEL, vorlage(u"IHK"_s)};
    int n = 0;
    for (auto _ : state) {
        a.schluessel = schluessel[n++ % 2];
        const auto ergebnisse = bewerte_arbeit(a);
        const Arbeitsstatistik statistik = werte_aus(ergebnisse);
        benchmark::DoNotOptimize(genehmigung_noetig(statistik, Genehmigungsregel::Drittel));
        benchmark::DoNotOptimize(statistik.durchschnitt());
    }
}
BENCHMARK(BM_Neubewertung)->Arg(40)->Unit(benchmark::kMicrosecond);

// Opening a saved test: its file read and checked, its class read and the
// rows brought in line with it, every row graded and counted.
void BM_ArbeitOeffnen(benchmark::State &state)
{
    QTemporaryDir ordner;
    const int anzahl = int(state.range(0));
    const Klassenarbeit a = arbeit(anzahl);
    const QString pfad = ordner.filePath(u"arbeit.json"_s);
    speichere_arbeit(a, pfad);
    speichere_klasse(klasse(anzahl), ordner.path());
    const QString klassenpfad = klassen_datei(ordner.path(), u"Q1"_s);
    for (auto _ : state) {
        Klassenarbeit geladen = lade_arbeit(pfad);
        gleiche_ab(geladen, lade_klasse(klassenpfad));
        benchmark::DoNotOptimize(werte_aus(bewerte_arbeit(geladen)));
    }
}
BENCHMARK(BM_ArbeitOeffnen)->Arg(200)->Unit(benchmark::kMicrosecond);

// The save after every keystroke: the whole test through a temporary file
// and a rename.
void BM_ArbeitSpeichern(benchmark::State &state)
{
    QTemporaryDir ordner;
    const Klassenarbeit a = arbeit(int(state.range(0)));
    const QString pfad = ordner.filePath(u"arbeit.json"_s);
    for (auto _ : state)
        speichere_arbeit(a, pfad);
}
BENCHMARK(BM_ArbeitSpeichern)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Sorting a course of 200 by surname and first name in German order.
void BM_Sortieren(benchmark::State &state)
{
    const Klasse k = klasse(int(state.range(0)));
    for (auto _ : state) {
        std::vector<Schueler> schueler(k.schueler.rbegin(), k.schueler.rend());
        sortiere(schueler, Namensordnung());
        benchmark::DoNotOptimize(schueler.data());
    }
}
BENCHMARK(BM_Sortieren)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
