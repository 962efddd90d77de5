/*
 * Adds one grade row to a journal by filling in the configured export path and passing on to the
 * overload that takes a path, whose receipt and errors come straight back.
 */
#include "journal/csv_ordner.h"

#include "config/orte.h"

namespace zensomat {

Quittung schreibe_csv_zeile(const QString &name, const QString &fach, double punkte,
    const QString &note, const QString &beschreibung)
{
    return schreibe_csv_zeile(get_noten_export_file(), name, fach, punkte, note, beschreibung);
}

Quittung diktat_csv_zeile(const QString &name, const QString &thema, const QString &art,
    double fehler, const QString &note, const QString &beschreibung)
{
    return diktat_csv_zeile(get_diktat_export_file(), name, thema, art, fehler, note, beschreibung);
}

} // namespace zensomat
