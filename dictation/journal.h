#pragma once

#include "journal/journal.h"

#include <array>

namespace zensomat {

// Appends one dictation grade to the dictation journal in the configured CSV
// folder (diktat_export.csv). Throws a Fehler.
Quittung diktat_csv_zeile(const QString &name, const QString &thema, const QString &art,
    double fehler, const QString &note, const QString &beschreibung);

// The grade distribution of a dictation journal.
struct DiktatSpiegel
{
    // Rows per base grade 1..6 (index 0 is grade 1).
    std::array<int, 6> anzahl {};
    // Every counted row, those whose grade begins with 0, 7, 8 or 9 included.
    int gesamt = 0;
};

// Counts the journal's grades: the first line is passed over whatever it
// holds, and every further row that reaches the grade field (six fields)
// counts the base grade of that field. Throws a Fehler when the file cannot be
// read or is not UTF-8.
DiktatSpiegel zaehle_diktat_noten(const QString &pfad);

} // namespace zensomat
