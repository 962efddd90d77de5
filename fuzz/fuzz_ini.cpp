// config.ini, read at every start.
#include "common/fehler.h"
#include "config/einstellungen.h"
#include "fuzzhilfe.h"

using namespace zensomat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const Einstellungen standard = standard_einstellungen(QStringLiteral("/home/x/.zensomat"));
    Einstellungen gelesen = standard;
    try {
        lies_ini(fuzz_bytes(daten, groesse), gelesen);
    } catch (const Fehler &) {
        // A refused file leaves the settings as they were.
        FUZZ_PRUEFE(gelesen == standard);
        return 0;
    }
    // What the program writes back reads as the same settings.
    Einstellungen wieder;
    lies_ini(ini_text(gelesen, "\n"), wieder);
    FUZZ_PRUEFE(wieder == gelesen);
    return 0;
}
