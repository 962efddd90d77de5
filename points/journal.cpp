#include "points/journal.h"

#include "common/csv.h"
#include "common/text.h"
#include "config/einstellungen.h"

using namespace Qt::StringLiterals;

namespace zensomat {

void schreibe_csv_zeile(const QString &pfad, const QString &name, const QString &fach,
    double punkte, const QString &note, const QString &beschreibung)
{
    haenge_journal_zeile_an(pfad,
        {u"Datum"_s, u"Name"_s, u"Fach"_s, u"Punkte"_s, u"Note"_s, u"Beschreibung"_s},
        {datum_stempel(), name, fach, zahl_text(punkte), note, beschreibung});
}

void schreibe_csv_zeile(const QString &name, const QString &fach, double punkte,
    const QString &note, const QString &beschreibung)
{
    schreibe_csv_zeile(get_noten_export_file(), name, fach, punkte, note, beschreibung);
}

} // namespace zensomat
