// noten_schluessel.json, the percentage table.
#include "fuzzhilfe.h"
#include "grading/schluessel.h"

using namespace zensomat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QString pfad = fuzz_datei(fuzz_bytes(daten, groesse));
    const NotenSchluessel schluessel = lade_schluessel(pfad);
    // Whatever the file, grading gets a table it can use.
    FUZZ_PRUEFE(ist_monoton_absteigend(schluessel));
    // The table as it would be saved loads as itself (without the sync to
    // disk of a real save, which would slow the run down a hundredfold).
    FUZZ_PRUEFE(lade_schluessel(fuzz_datei(schluessel_text(schluessel, "\n"))) == schluessel);
    return 0;
}
