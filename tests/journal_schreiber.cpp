// A helper of the crash tests: appends points lines to a journal and reports
// every append that returned on standard output, before starting the next.
//
//   journal_schreiber JOURNAL ERSTE ANZAHL [lang]
//
// Line i carries the name from schreiber_name(i, lang), so the test can tell a
// whole line from a torn one.
#include "journal_schreiber.h"

#include "common/fehler.h"
#include "journal/journal.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

int main(int argc, char **argv)
{
    using namespace zensomat;
    if (argc < 4 || argc > 5) {
        std::fputs("Aufruf: journal_schreiber JOURNAL ERSTE ANZAHL [lang]\n", stderr);
        return 2;
    }
    const QString pfad = QString::fromLocal8Bit(argv[1]);
    const long erste = std::atol(argv[2]);
    const long anzahl = std::atol(argv[3]);
    const bool lang = argc == 5 && std::string(argv[4]) == "lang";
    for (long i = erste; i < erste + anzahl; ++i) {
        try {
            schreibe_csv_zeile(pfad, schreiber_name(i, lang), SCHREIBER_FACH, double(i),
                SCHREIBER_NOTE, SCHREIBER_BESCHREIBUNG);
        } catch (const Fehler &fehler) {
            std::fprintf(stderr, "%s\n", fehler.what());
            continue;
        }
        // Unbuffered, so the report is out before the next append begins.
        const std::string meldung = std::to_string(i) + '\n';
        if (write(STDOUT_FILENO, meldung.data(), meldung.size()) != ssize_t(meldung.size()))
            return 1;
    }
    return 0;
}
