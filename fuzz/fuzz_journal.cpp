// The journal reader, behind the overview and the dictation distribution.
#include "common/fehler.h"
#include "fuzzhilfe.h"
#include "journal/journal.h"

#include <vector>

using namespace zensomat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    QByteArray bytes;
    try {
        bytes = lies_journal(fuzz_datei(fuzz_bytes(daten, groesse)));
    } catch (const Fehler &) {
        return 0;
    }
    Journalzeilen zeilen(bytes);
    std::vector<QByteArrayView> felder;
    while (zeilen.naechste(felder)) {
        // Every field lies within the bytes or the reader's own buffer.
        for (const QByteArrayView feld : felder)
            FUZZ_PRUEFE(feld.size() <= bytes.size());
    }
    return 0;
}
