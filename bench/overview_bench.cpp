// Runs the combined overview on the journals in a folder and writes both
// result files there: overview-bench FOLDER. Prints the wall time of the
// whole run (reading, sorting, CSV and PDF), the processor time it took (which
// tells more than the wall time on a busy machine) and the peak memory of the
// process.

#include "common/fehler.h"
#include "results/uebersicht.h"

#include <QDir>

#include <chrono>
#include <cstdio>

#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: overview-bench ORDNER\n");
        return 2;
    }
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    const auto beginn = std::chrono::steady_clock::now();
    try {
        const Uebersichtsergebnis ergebnis = erstelle_gesamtuebersicht(
            ordner.filePath(u"noten_export.csv"_s), ordner.filePath(u"diktat_export.csv"_s),
            [&] { return ordner.filePath(u"gesamt_export.csv"_s); },
            [&] { return ordner.filePath(u"gesamt_export.pdf"_s); });
        if (ergebnis.art == Uebersichtsergebnis::Art::KeineDaten) {
            std::fprintf(stderr, "Keine Daten\n");
            return 1;
        }
    } catch (const Fehler &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - beginn;
    rusage nutzung {};
    getrusage(RUSAGE_SELF, &nutzung);
    const auto sekunden
        = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    std::printf("Zeit %.3f s (Prozessor %.3f s), Spitzenspeicher %.1f MiB\n", dauer.count(),
        sekunden(nutzung.ru_utime) + sekunden(nutzung.ru_stime),
        double(nutzung.ru_maxrss) / 1024.0);
    return 0;
}
