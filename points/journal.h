#pragma once

#include <QString>

namespace zensomat {

// Appends one grade to the points journal (noten_export.csv in the CSV folder):
// date stamp, name, subject, points as number text, grade, description. The
// append that creates the file writes the header line first. Throws a Fehler.
void schreibe_csv_zeile(const QString &pfad, const QString &name, const QString &fach,
    double punkte, const QString &note, const QString &beschreibung);
void schreibe_csv_zeile(const QString &name, const QString &fach, double punkte,
    const QString &note, const QString &beschreibung);

} // namespace zensomat
