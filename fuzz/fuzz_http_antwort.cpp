// The update check's response reader: bounds, and the same verdict however
// the bytes arrive.
#include "fuzzhilfe.h"
#include "update/http_antwort.h"

using namespace zensomat;

namespace {

constexpr qint64 MAX_KOPF = 512;
constexpr qint64 MAX_KOERPER = 256;

// Reads `antwort` in pieces of `stueck` bytes and closes the connection.
HttpAntwortLeser lies(const QByteArray &antwort, qsizetype stueck)
{
    HttpAntwortLeser leser(MAX_KOPF, MAX_KOERPER);
    for (qsizetype i = 0; i < antwort.size(); i += stueck)
        leser.lies(QByteArrayView(antwort).sliced(i, std::min(stueck, antwort.size() - i)));
    leser.geschlossen();
    return leser;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    if (groesse == 0)
        return 0;
    // The first byte chooses how the rest is cut up.
    const qsizetype stueck = daten[0] % 32 + 1;
    const QByteArray antwort = fuzz_bytes(daten + 1, groesse - 1);
    const HttpAntwortLeser ganz = lies(antwort, antwort.size() + 1);
    const HttpAntwortLeser gestueckelt = lies(antwort, stueck);
    FUZZ_PRUEFE(ganz.stand() == gestueckelt.stand() && ganz.status() == gestueckelt.status()
        && ganz.koerper() == gestueckelt.koerper() && ganz.fehler() == gestueckelt.fehler());
    FUZZ_PRUEFE(ganz.koerper().size() <= MAX_KOERPER);
    FUZZ_PRUEFE(ganz.stand() != HttpAntwortLeser::Stand::Weiter);
    if (ganz.stand() == HttpAntwortLeser::Stand::Fertig)
        FUZZ_PRUEFE(ganz.status() >= 200 && ganz.status() <= 599);
    return 0;
}
