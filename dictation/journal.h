#pragma once

#include <QString>

#include <array>

namespace zensomat {

// Appends one dictation grade to the dictation journal (diktat_export.csv in
// the CSV folder): date stamp, name, topic, kind, error count as number text,
// grade, description. The append that creates the file writes the header line
// first. Throws a Fehler.
void diktat_csv_zeile(const QString &pfad, const QString &name, const QString &thema,
    const QString &art, double fehler, const QString &note, const QString &beschreibung);
void diktat_csv_zeile(const QString &name, const QString &thema, const QString &art, double fehler,
    const QString &note, const QString &beschreibung);

// The grade distribution of a dictation journal.
struct DiktatSpiegel
{
    // Rows per base grade 1..6 (index 0 is grade 1).
    std::array<int, 6> anzahl {};
    // Every counted row, those whose grade begins with 0, 7, 8 or 9 included.
    int gesamt = 0;
};

// Counts the journal's grades: the first line is passed over whatever it
// holds, and every further row with at least six fields counts the base grade
// of its sixth field. Throws a Fehler when the file cannot be read or is not
// UTF-8.
DiktatSpiegel zaehle_diktat_noten(const QString &pfad);

} // namespace zensomat
