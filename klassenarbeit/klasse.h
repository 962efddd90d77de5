#pragma once

#include "config/orte.h" // klassen_ordner
#include "klassenarbeit/namensliste.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace zensomat {

class Namensordnung;

// A student's name as the class list keeps it. The class test's rows and
// entries follow `id`, which stays when the student is renamed and is never
// given twice in one class.
struct Schueler
{
    int id = 0;
    QString vorname;
    QString nachname;

    // "Vorname Nachname", or the surname alone.
    QString name() const;
};

// A class ("7b") and its students, alphabetical by surname in German order,
// the first name second.
struct Klasse
{
    QString name;
    std::vector<Schueler> schueler;
    int naechste_id = 1;

    const Schueler *finde(int id) const;
};

// Adds the names and keeps the order; all of them or none. Throws a Fehler
// naming the first name that the class already has, or that the list holds
// twice (compared without regard to case), or an empty one.
void fuege_hinzu(Klasse &klasse, const std::vector<Name> &namen, const Namensordnung &ordnung);

// Renames the student and keeps the order; refuses a name the class already
// has. Throws a Fehler.
void benenne_um(Klasse &klasse, int id, const Name &name, const Namensordnung &ordnung);

// Takes the student out of the list.
void entferne(Klasse &klasse, int id);

// Sorts the students: surname, then first name, in German order.
void sortiere(std::vector<Schueler> &schueler, const Namensordnung &ordnung);

// A class's file: JSON, one per class, in the application folder's
// "klassen" folder.
QByteArray klassen_json(const Klasse &klasse);
// Throws a Fehler (without the file's name) when the bytes are no class.
Klasse lies_klassen_json(const QByteArray &daten);

// The file of a class of that name in `ordner`; the name made safe for every
// file system.
QString klassen_datei(const QString &ordner, const QString &klassenname);

// Reads a class file. Throws a Fehler naming the file.
Klasse lade_klasse(const QString &pfad);

// Writes the class atomically to its file in `ordner`. A file there that
// does not read as this class is never overwritten: throws a Fehler naming
// it, as for a failed write.
void speichere_klasse(const Klasse &klasse, const QString &ordner);

// Every class in the folder, by name; a file that does not read is named in
// `fehler` and left alone.
struct Klassenliste
{
    std::vector<Klasse> klassen;
    QStringList fehler;
};
Klassenliste lade_klassen(const QString &ordner);

// A text made safe as part of a file name: letters, digits, "-", "." and
// blanks stay, every run of other characters becomes one "_"; at most
// `laenge` characters.
QString dateiname_teil(const QString &text, int laenge);

} // namespace zensomat
