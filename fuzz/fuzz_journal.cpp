// The journal reader, behind the overview and the dictation distribution.
#include "common/fehler.h"
#include "fuzzhilfe.h"
#include "journal/leser.h"

#include <memory>
#include <vector>

using namespace zensomat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    std::unique_ptr<Journalleser> zeilen;
    try {
        zeilen = std::make_unique<Journalleser>(fuzz_datei(fuzz_bytes(daten, groesse)));
    } catch (const Fehler &) {
        return 0;
    }
    std::vector<QByteArrayView> felder;
    while (zeilen->naechste(felder)) {
        // Every field lies within the bytes or the reader's own buffer.
        for (const QByteArrayView feld : felder)
            FUZZ_PRUEFE(feld.size() <= zeilen->bytes().size());
    }
    return 0;
}
