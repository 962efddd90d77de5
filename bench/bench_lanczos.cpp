/*
 * Times the Lanczos scaling of a noise image to smaller squares. The source is built once, outside
 * the timed loop, and its fixed seed gives each run the same pixels.
 */
#include "ui/lanczos.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

// The logo at its stored size, with noise so no channel is constant.
QImage logo_quelle()
{
    QRandomGenerator zufall(42);
    QImage bild(256, 256, QImage::Format_ARGB32);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixel(x, y, zufall.generate());
    return bild;
}

void BM_SkaliereLanczos(benchmark::State &state)
{
    const QImage bild = logo_quelle();
    const int kante = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(zensomat::skaliere_lanczos(bild, kante, kante));
    // Throughput counts target pixels: an edge of 150 gives 22,500 per iteration.
    state.SetItemsProcessed(state.iterations() * kante * kante);
}

} // namespace

BENCHMARK(BM_SkaliereLanczos)->Arg(150)->Arg(100)->Unit(benchmark::kMicrosecond);
