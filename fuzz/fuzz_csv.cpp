// The CSV reader of the journals and the overview.
#include "common/csv.h"
#include "fuzzhilfe.h"

#include <vector>

using namespace zensomat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray bytes = fuzz_bytes(daten, groesse);
    CsvLeser leser(bytes);
    std::vector<QByteArrayView> felder;
    qsizetype bisher = 0;
    while (leser.naechste(felder)) {
        // Every row moves on, and never past the end.
        FUZZ_PRUEFE(leser.gelesen() > bisher && leser.gelesen() <= bytes.size());
        bisher = leser.gelesen();
        // A row written in the dialect reads back as the same fields; one
        // empty field alone is written as an empty line, a row without fields.
        if (felder.size() == 1 && felder[0].isEmpty())
            continue;
        // Written after a header line, as every row of a journal is: at the
        // very start a field's own U+FEFF would read as a byte order mark.
        QByteArray zeile = "Kopf\r\n";
        haenge_csv_zeile_an(zeile, felder);
        CsvLeser wieder(zeile);
        std::vector<QByteArrayView> gelesen;
        FUZZ_PRUEFE(wieder.naechste(gelesen));
        FUZZ_PRUEFE(wieder.naechste(gelesen) && gelesen == felder);
        FUZZ_PRUEFE(!wieder.naechste(gelesen));
    }
    lies_csv(bytes);
    return 0;
}
