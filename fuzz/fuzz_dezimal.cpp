// Decimal input of the entry fields and the number text shown back.
#include "common/fehler.h"
#include "common/zahlen.h"
#include "fuzzhilfe.h"

#include <cmath>

using namespace zensomat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QString text = QString::fromUtf8(fuzz_bytes(daten, groesse));
    double wert = 0.0;
    try {
        wert = lies_dezimal(text);
    } catch (const Fehler &) {
        return 0;
    }
    FUZZ_PRUEFE(std::isfinite(wert));
    // What the program shows of a number reads back as the same number.
    const auto zurueck = lies_zahl(zahl_text(wert));
    FUZZ_PRUEFE(zurueck && *zurueck == wert);
    if (ist_ganzzahlform(text))
        lies_ganzzahl(text);
    return 0;
}
