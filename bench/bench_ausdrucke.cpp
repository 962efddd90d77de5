#include "klassenarbeit/arbeit.h"
#include "klassenarbeit/ausdrucke.h"
#include "pdf/pdf_schreiber.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// A course of 200 with names in five scripts, a paper from nearly everyone.
Klassenarbeit kurs(int anzahl)
{
    const QStringList namen = {u"Łukasz Wiśniewski"_s, u"Şükrü Yılmaz"_s, u"Γιώργος Παπαδόπουλος"_s,
        u"דוד כהן"_s, u"محمد العلي"_s, u"Jürgen Groß"_s};
    Klassenarbeit a;
    a.klasse = u"Q1"_s;
    a.fach = u"Mathematik"_s;
    a.datum = QDate(2025, 3, 7);
    a.maximum = 48.0;
    a.schluessel = DEFAULT_SCHLUESSEL;
    for (int i = 0; i < anzahl; ++i)
        a.zeilen.push_back({i + 1, namen.at(i % namen.size()) + u' ' + QString::number(i),
            i % 13 == 5 ? u"f"_s : QString::number((i * 7) % 97 / 2.0),
            i % 4 == 0 ? u"Gut mitgearbeitet"_s : QString()});
    return a;
}

// The distribution sheet with its name list, and the slips, for a course.
void BM_Notenspiegel(benchmark::State &state)
{
    QTemporaryDir ordner;
    const Klassenarbeit a = kurs(int(state.range(0)));
    const QString pfad = QDir(ordner.path()).filePath(u"notenspiegel.pdf"_s);
    for (auto _ : state)
        schreibe_notenspiegel_pdf(a, Genehmigungsregel::Drittel, true, pfad);
}
BENCHMARK(BM_Notenspiegel)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Rueckmeldungen(benchmark::State &state)
{
    QTemporaryDir ordner;
    const Klassenarbeit a = kurs(int(state.range(0)));
    const QString pfad = QDir(ordner.path()).filePath(u"rueckmeldungen.pdf"_s);
    for (auto _ : state)
        schreibe_rueckmeldungen_pdf(a, true, pfad);
}
BENCHMARK(BM_Rueckmeldungen)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// One text through the writer: a Latin name (measured and drawn from its
// characters), a Hebrew and an Arabic one (ordered by FriBidi and shaped by
// HarfBuzz). 1,000 texts to a page.
void BM_Name(benchmark::State &state, const QString &name)
{
    QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath(u"namen.pdf"_s);
    for (auto _ : state) {
        PdfSchreiber pdf(pfad);
        for (int i = 0; i < 1000; ++i)
            pdf.text_bis(60, 800 - i % 50 * 14, name, 200);
        pdf.abschliessen();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK_CAPTURE(BM_Name, polnisch, u"Łukasz Wiśniewski"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Name, hebraeisch, u"דוד כהן"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Name, arabisch, u"محمد العلي"_s)->Unit(benchmark::kMillisecond);

} // namespace
