#pragma once

#include <QString>

#include <map>

namespace zensomat {

// Grade number -> lowest percentage that still earns the grade. Grades 1..6
// are always there; a hand-edited file may add further grades, which play no
// part anywhere.
using NotenSchluessel = std::map<int, double>;

inline const NotenSchluessel DEFAULT_SCHLUESSEL {
    {1, 98.0},
    {2, 80.0},
    {3, 65.0},
    {4, 48.0},
    {5, 21.0},
    {6, 0.0},
};

// Grades 1..6 present and their values falling strictly from 1 to 6.
bool ist_monoton_absteigend(const NotenSchluessel &schluessel);

// Never fails: a missing, unreadable or invalid file gives the default table.
NotenSchluessel lade_schluessel(const QString &pfad);
NotenSchluessel lade_schluessel();

// The table as written to noten_schluessel.json.
QByteArray schluessel_text(const NotenSchluessel &schluessel, const QByteArray &zeilenende);

// Writes the table atomically, creating the folder. Throws a Fehler.
void speichere_schluessel(const NotenSchluessel &schluessel, const QString &pfad);
void speichere_schluessel(const NotenSchluessel &schluessel);

} // namespace zensomat
