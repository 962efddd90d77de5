// diktat_schluessel.json, the error limits.
#include "fuzzhilfe.h"
#include "grading/diktat.h"
#include "grading/tabellendatei.h"

using namespace zensomat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QString pfad = fuzz_datei(fuzz_bytes(daten, groesse));
    const DiktatGrenzen grenzen = lade_diktat_schluessel(pfad);
    // The table as it would be saved loads as itself (without the sync to
    // disk of a real save).
    FUZZ_PRUEFE(lade_diktat_schluessel(fuzz_datei(tabellen_text(grenzen, "\n"))) == grenzen);
    for (const double fehler : {0.0, 2.5, 1e9})
        diktat_note_von_fehlern(fehler, grenzen);
    return 0;
}
