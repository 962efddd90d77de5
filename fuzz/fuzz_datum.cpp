// The date stamp of a journal row, by which the overview sorts.
#include "common/datum.h"
#include "fuzzhilfe.h"

using namespace zensomat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray text = fuzz_bytes(daten, groesse);
    const std::int64_t einmal = parse_date_safe(text);
    FUZZ_PRUEFE(parse_date_safe(text) == einmal);
    return 0;
}
