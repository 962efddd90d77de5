/*
 * Supplies the path of the points journal, looked up at each call, to the overload taking one.
 */
#include "points/journal.h"

#include "config/orte.h"

namespace zensomat {

Quittung schreibe_csv_zeile(const QString &name, const QString &fach, double punkte,
    const QString &note, const QString &beschreibung)
{
    return schreibe_csv_zeile(get_noten_export_file(), name, fach, punkte, note, beschreibung);
}

} // namespace zensomat
