#pragma once

#include "journal/journal.h"

namespace zensomat {

// Appends one grade to the points journal in the configured CSV folder
// (noten_export.csv). Throws a Fehler.
Quittung schreibe_csv_zeile(const QString &name, const QString &fach, double punkte,
    const QString &note, const QString &beschreibung);

// Appends one dictation grade to the dictation journal in the configured CSV
// folder (diktat_export.csv). Throws a Fehler.
Quittung diktat_csv_zeile(const QString &name, const QString &thema, const QString &art,
    double fehler, const QString &note, const QString &beschreibung);

} // namespace zensomat
