#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "common/csv.h"
#include "journal/sperre.h"

#include <vector>

namespace zensomat {

// The two journals: one CSV line per graded paper, in the program's CSV
// dialect, with a header line first.
enum class Journal { Punkte, Diktat };

// A journal's columns: the header's fields in their order, and which field
// holds the grade.
struct Journalspalten
{
    QString dateiname; // in the CSV folder
    QStringList kopf;
    qsizetype note; // index of the grade field
};
const Journalspalten &spalten(Journal journal);

// What an append wrote, enough to take it back as long as nobody else has
// touched the file since. Checking that costs the same on any journal: its
// length, the bytes appended and a checksum of the 64 KiB before them. An
// edit it cannot see keeps the length and lies further up than that (a
// spreadsheet turning "Anna" into "Anne" a thousand rows before the end).
struct Quittung
{
    QString pfad;
    bool angelegt = false; // the append created the file
    qint64 vorher = 0; // the file's length before the append's bytes
    QByteArray zeilen; // the bytes appended: the header when it was new, and the line
    QByteArray pruefsumme; // of the 64 KiB before the appended bytes
};

// Appends one line with the fields to the journal at `pfad`. Under a lock
// beside the journal (`pfad` + ".lock"), so two running copies never
// interleave and the header is written exactly once:
// - a journal whose last record is incomplete, read as the reader reads it
//   (no line end after it, or a quoted field left open), is cut back to the
//   end of the record before: a crash tore it, and no append reported it
//   done. A field left open that holds whole rows is no torn record: the
//   append is refused and nothing changes;
// - a last line end torn after its CR gets its LF;
// - a missing or empty journal gets the header line first;
// - the line goes in one write; a failed write is cut back, and a file the
//   call created is removed again.
// Throws a Fehler, with the system's reason or saying the lock could not be
// had.
Quittung haenge_zeile_an(Journal journal, const QString &pfad, const QStringList &felder);

// The points journal's line: date stamp, name, subject, points as number
// text, grade, description.
Quittung schreibe_csv_zeile(const QString &pfad, const QString &name, const QString &fach,
    double punkte, const QString &note, const QString &beschreibung);

// The dictation journal's line: date stamp, name, topic, kind, error count as
// number text, grade, description.
Quittung diktat_csv_zeile(const QString &pfad, const QString &name, const QString &thema,
    const QString &art, double fehler, const QString &note, const QString &beschreibung);

// Takes an append back: the journal is cut back, in one step, byte for byte
// to what it was before the receipt's bytes (a journal the append created is
// removed). Throws a Fehler and changes nothing when the
// journal has changed since (a line appended, the file edited, replaced or
// deleted) or cannot be read or written.
void mache_rueckgaengig(const Quittung &quittung);

// The whole journal in memory, as the reader's rows view it. Reading a copy
// rather than mapping the file keeps a journal that another program shortens
// meanwhile from pulling the ground from under the rows. Throws a Fehler when
// the file cannot be read (a missing one included) or is not UTF-8.
QByteArray lies_journal(const QString &pfad);

// The rows of a journal's bytes after the first line, which is passed over
// whatever it holds: normally the header. A byte order mark is skipped at the
// start of the bytes only. Rows keep their field count; each user decides what
// a row needs (the overview all columns, the distribution the grade).
class Journalzeilen
{
public:
    explicit Journalzeilen(QByteArrayView bytes);

    // The next row's fields, as views into the bytes or into the reader (a
    // quoted field), valid until the next call; false at the end.
    bool naechste(std::vector<QByteArrayView> &felder);

private:
    CsvLeser m_leser;
};

} // namespace zensomat
