// The backup reader on files from outside. A head that asks for more than the
// smallest key derivation would make each run work for a second, so the first
// byte picks the part under test: the chunk stream behind a valid head (length
// fields, opening each chunk, the end check), or a whole file whose limits are
// set to the smallest.
#include "common/fehler.h"
#include "fuzzhilfe.h"
#include "sicherung/sicherungsdatei.h"

using namespace zensomat;

namespace {

constexpr qsizetype GRENZEN_BYTES = 16;
const QByteArray PASSWORT = "fuzz-passwort";

// What the seeds and the valid head were made from.
const QList<GesicherteDatei> INHALT {{QStringLiteral("csv/noten_export.csv"), "Kopf\r\nZeile\r\n",
    QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)}};

const QByteArray &gueltig()
{
    static const QByteArray datei = verschluessele(INHALT, PASSWORT, kleinste_grenzen());
    return datei;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray eingabe = fuzz_bytes(daten, groesse);
    if (eingabe.isEmpty())
        return 0;
    QByteArray datei;
    if ((eingabe.at(0) & 1) != 0) {
        datei = gueltig().first(SICHERUNG_KOPF_BYTES) + eingabe.mid(1);
    } else {
        datei = eingabe.mid(1);
        if (datei.size() >= SICHERUNG_GRENZEN_STELLE + GRENZEN_BYTES)
            datei.replace(SICHERUNG_GRENZEN_STELLE, GRENZEN_BYTES,
                gueltig().mid(SICHERUNG_GRENZEN_STELLE, GRENZEN_BYTES));
    }
    try {
        // Without the key nothing but a file as written opens.
        FUZZ_PRUEFE(entschluessele(datei, PASSWORT) == INHALT);
    } catch (const Fehler &) { }
    return 0;
}
