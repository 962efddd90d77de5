#include "dictation/journal.h"

#include "common/csv.h"
#include "common/text.h"
#include "config/einstellungen.h"
#include "grading/noten.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace zensomat {

void diktat_csv_zeile(const QString &pfad, const QString &name, const QString &thema,
    const QString &art, double fehler, const QString &note, const QString &beschreibung)
{
    haenge_journal_zeile_an(pfad,
        {u"Datum"_s, u"Name"_s, u"Diktat-Thema"_s, u"Art"_s, u"Fehler"_s, u"Note"_s,
            u"Beschreibung"_s},
        {datum_stempel(), name, thema, art, zahl_text(fehler), note, beschreibung});
}

void diktat_csv_zeile(const QString &name, const QString &thema, const QString &art, double fehler,
    const QString &note, const QString &beschreibung)
{
    diktat_csv_zeile(get_diktat_export_file(), name, thema, art, fehler, note, beschreibung);
}

DiktatSpiegel zaehle_diktat_noten(const QString &pfad)
{
    DiktatSpiegel spiegel;
    bool kopf = true;
    lies_csv_datei(pfad, [&](const std::vector<QByteArrayView> &felder) {
        if (std::exchange(kopf, false) || felder.size() < 6)
            return;
        const int note = grundnote(felder[5]);
        ++spiegel.gesamt;
        if (note >= 1 && note <= 6)
            ++spiegel.anzahl[static_cast<std::size_t>(note - 1)];
    });
    return spiegel;
}

} // namespace zensomat
