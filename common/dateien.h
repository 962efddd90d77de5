#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

class QFile;
class QFileDevice;

namespace zensomat {

// The platform's line end for plain text files (CSV files always use CR LF).
QByteArray zeilenende();

// Creates the folder with all missing parents; an existing folder is fine.
// Throws a Fehler when the folder cannot be created.
void lege_ordner_an(const QString &ordner);

// Replaces the file's whole content through a temporary file and a rename, so
// a failed write leaves the previous file as it was. Throws a Fehler.
void schreibe_atomar(const QString &pfad, const QByteArray &inhalt);

// Appends the bytes in one write, creating the file when missing. A failed
// write is cut back to the old length, so no half line stays, and a file the
// call created is removed again. Throws a Fehler.
void haenge_an(const QString &pfad, const QByteArray &inhalt);

// Writes all bytes to a file opened unbuffered; false on a failure, with the
// reason in the file's errorString.
bool schreibe_alles(QFileDevice &datei, QByteArrayView inhalt);

// Opens `datei` on `pfad` only when that is a regular file, a link to one
// included: a FIFO would block the opening for good, a device such as
// /dev/zero be read without end. Checked before opening and again on the
// opened file, which is opened without blocking where the system allows.
// Writing creates a missing file. Throws a Fehler naming the file when it is
// no regular file, and else `misslungen` with the file as %1 and the
// system's reason as %2.
void oeffne_regulaer(
    QFile &datei, const QString &pfad, QIODevice::OpenMode modus, const QString &misslungen);

// Reads the whole file. Throws a Fehler when it cannot be read.
QByteArray lies_datei(const QString &pfad);

// The most a settings or table file may hold. The program writes a few
// hundred bytes there; a larger file is not the program's and is not read.
inline constexpr qint64 KLEINE_DATEI_GRENZE = qint64(1) << 20;

// Reads a file the program keeps small (the settings, the tables). Throws a
// Fehler when it cannot be read or holds more than KLEINE_DATEI_GRENZE bytes,
// so a stray large file costs no time and no memory.
QByteArray lies_kleine_datei(const QString &pfad);

// Copies the file through a temporary file and a rename, piece by piece, so a
// file of any size costs little memory. Throws a Fehler.
void kopiere_atomar(const QString &von, const QString &nach);

// Deletes the file; one that has vanished meanwhile counts as deleted. Throws
// a Fehler with the system's reason when it stays.
void loesche_datei(const QString &pfad);

// Moves the file into the desktop's trash, from where a file manager can
// restore it; where the system has no trash, or the trash refuses the file,
// deletes it. A file that has vanished meanwhile counts as removed. Throws a
// Fehler with the system's reason when the file stays.
void in_papierkorb(const QString &pfad);

} // namespace zensomat
