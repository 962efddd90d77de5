/*
 * Times zaehle_diktat_noten on a large journal file. diktatjournal builds the rows in memory from
 * fixed word lists and a seeded generator, the benchmark writes them once to a temporary folder,
 * and the timed loop then works from the path alone. The byte count of that file turns the time
 * into a throughput.
 */
#include "common/csv.h"
#include "common/datum.h"
#include "common/zahlen.h"
#include "grading/diktat.h"
#include "grading/noten.h"
#include "journal/csv_ordner.h"
#include "journal/leser.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// A journal as a class writes it over years: names with umlauts, some with a
// ";" or quotes that the CSV dialect must quote, topics, the five kinds.
QByteArray diktatjournal(int zeilen)
{
    const QStringList vornamen {u"Jörg"_s, u"Änne"_s, u"Lukas"_s, u"Özlem"_s, u"Marie-Luise"_s,
        u"Ben"_s, u"Sören"_s, u"Zoë"_s, u"Jürgen"_s, u"Fatma"_s};
    const QStringList nachnamen {u"Müller"_s, u"Schäfer"_s, u"Weiß"_s, u"Groß; Klein"_s,
        u"\"Ede\" Krüger"_s, u"Yılmaz"_s, u"Hoffmann"_s, u"Böhm"_s};
    const QStringList themen {u"Herbst im Park"_s, u"Der Fuchs und die Gänse"_s,
        u"Straßenverkehr"_s, u"Märchen: Frau Holle"_s, u"-"_s};
    const QStringList arten {u"klassisches Diktat"_s, u"Umdrehdiktat"_s, u"Schleichdiktat"_s,
        u"Hördiktat"_s, u"anderes"_s};
    // The fixed seed gives the same journal in each run of the program, so two timings compare
    // like with like.
    std::mt19937 zufall(42);
    const auto eins_von = [&](const QStringList &liste) {
        return liste.at(static_cast<qsizetype>(zufall() % static_cast<unsigned>(liste.size())));
    };
    QDateTime zeit(QDate(2024, 8, 1), QTime(8, 0));
    QByteArray daten = csv_zeile({u"Datum"_s, u"Name"_s, u"Diktat-Thema"_s, u"Art"_s, u"Fehler"_s,
        u"Note"_s, u"Beschreibung"_s});
    for (int i = 0; i < zeilen; ++i) {
        // Half errors from 0 to 20: a draw of 7 becomes 3.5, the largest draw, 40, becomes 20.
        const double fehler = static_cast<double>(zufall() % 41) / 2.0;
        const QString note = diktat_note_von_fehlern(fehler, DIKTAT_DEFAULT);
        daten += csv_zeile({datum_stempel(zeit), eins_von(vornamen) + u' ' + eins_von(nachnamen),
            eins_von(themen), eins_von(arten), zahl_text(fehler), note, notenbeschreibung(note)});
        zeit = zeit.addSecs(60);
    }
    return daten;
}

// The distribution window of a journal of a million rows: read, check the
// UTF-8, stream the rows.
void BM_ZaehleDiktatNoten(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath(u"diktat_export.csv"_s);
    const QByteArray daten = diktatjournal(static_cast<int>(state.range(0)));
    QFile datei(pfad);
    // A short write counts as failure too; otherwise a smaller journal would be measured than the
    // byte count below claims.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(daten) != daten.size()) {
        state.SkipWithError("journal not written");
        return;
    }
    // Closing flushes what QFile still buffers. The measured function opens the file by its path
    // and could miss the tail without this.
    datei.close();
    for (auto _ : state)
        benchmark::DoNotOptimize(zaehle_diktat_noten(pfad));
    state.SetBytesProcessed(state.iterations() * daten.size());
}
BENCHMARK(BM_ZaehleDiktatNoten)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
