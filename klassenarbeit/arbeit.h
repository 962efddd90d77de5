#pragma once

#include "config/orte.h" // arbeiten_ordner
#include "grading/diktat.h"
#include "grading/schluessel.h"
#include "journal/journal.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

namespace zensomat {

struct Klasse;

// A class test: points ("Lernzielkontrolle (Punkte)") or a dictation
// ("Diktat (Fehler)").
enum class Arbeitsart { Punkte, Diktat };

// One student's row: the name as the class list had it when last seen, and
// the entry as typed (points or errors, "-" or "f" for absent, empty for not
// yet). The typed text is kept as it stands, so a row that does not read
// still shows it, with its reason, after the test is opened again. The
// teacher's remark goes on the student's result slip.
struct ArbeitsZeile
{
    int id = 0;
    QString name;
    QString eingabe;
    QString bemerkung;
};

// What the test last wrote into its journal: the time of the first take-over,
// which dates every line, and the receipt of the lines as written.
struct Journaluebernahme
{
    QTime zeit;
    Quittung quittung;
};

// The test record: what it is, a copy of the key it is graded by (the
// single-paper screens' tables are never touched by it), and one row per
// student in the class's order.
struct Klassenarbeit
{
    QString klasse;
    Arbeitsart art = Arbeitsart::Punkte;
    QString diktatart; // for a dictation: one of DIKTAT_ARTEN
    QString fach; // subject, or a dictation's topic
    QDate datum;
    double maximum = 0.0; // points; unused for a dictation
    int woerter = 0; // a dictation's word count; 0 when not given
    NotenSchluessel schluessel; // points: grades 1 to 6
    DiktatGrenzen grenzen; // dictation
    std::vector<ArbeitsZeile> zeilen;
    std::optional<Journaluebernahme> uebernahme; // none: not taken over
};

// Limits on what a test file may hold.
inline constexpr qint64 MAX_ARBEITSDATEI = qint64(4) * 1024 * 1024;
inline constexpr int MAX_TEXTLAENGE = 200;
inline constexpr double GROESSTES_MAXIMUM = 100000.0;
inline constexpr int MAX_WOERTER = 100000;

// A new test for the class's students, with an empty row each. Throws a
// Fehler for a maximum that is not above 0 (points), a word count outside 0
// to MAX_WOERTER, a key that does not hold, or a subject that is too long.
Klassenarbeit neue_arbeit(const Klasse &klasse, Arbeitsart art, const QString &fach,
    const QDate &datum, double maximum, const QString &diktatart, int woerter,
    const NotenSchluessel &schluessel, const DiktatGrenzen &grenzen);

// Brings the rows in line with the class as it is now: names follow a rename,
// students new in the class get an empty row, rows of students who left stay
// at the end while they hold an entry (no paper is lost) and go otherwise;
// the class's order. True when anything changed.
bool gleiche_ab(Klassenarbeit &arbeit, const Klasse &klasse);

// The file's bytes, JSON. Throws a Fehler without the file's name when the
// bytes are no test record of this program, or hold more than the limits.
QByteArray arbeit_json(const Klassenarbeit &arbeit);
Klassenarbeit lies_arbeit_json(const QByteArray &daten);

// A file name the teacher recognises: "2025-03-07 7b Mathematik.json", made
// safe for every file system, with " (2)" and so on when that name is taken.
QString neue_arbeitsdatei(const QString &ordner, const Klassenarbeit &arbeit);

// Reads a test file. Throws a Fehler naming the file.
Klassenarbeit lade_arbeit(const QString &pfad);

// Writes the test atomically (a killed save leaves the old file or the new
// one); creates the folder. Throws a Fehler.
void speichere_arbeit(const Klassenarbeit &arbeit, const QString &pfad);

// A saved test as "Arbeit öffnen" lists it.
struct GespeicherteArbeit
{
    QString pfad;
    Klassenarbeit arbeit;
    int bewertet = 0;
};
struct Arbeitsliste
{
    std::vector<GespeicherteArbeit> arbeiten; // newest first
    QStringList fehler; // one message per file that does not read
};
Arbeitsliste lade_arbeiten(const QString &ordner);

} // namespace zensomat
