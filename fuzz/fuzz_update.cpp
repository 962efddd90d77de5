// The body of the update check: its decoding and the update file's lines.
#include "config/konstanten.h"
#include "fuzzhilfe.h"
#include "update/update_datei.h"

using namespace zensomat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray body = fuzz_bytes(daten, groesse);
    const UpdateDaten neu = update_daten(body);
    // Each value is logged in its quoted form.
    for (const QString &wert : {neu.neue_version, neu.hinweis, neu.download_url})
        FUZZ_PRUEFE(zitiert(wert).size() >= wert.size() + 2);
    entscheide_update(neu.neue_version, VERSION);
    return 0;
}
