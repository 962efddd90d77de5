#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "journal/sperre.h"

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
    qsizetype notenindex; // index of the grade field in `kopf` and in each row
};
const Journalspalten &spalten(Journal journal);

// What an append wrote, enough to take it back or to replace its lines as
// long as nobody else has touched them since. Only the journal's operations
// look inside.
class Quittung
{
public:
    Quittung() = default;

private:
    friend struct QuittungZugang;

    QString m_pfad;
    Journal m_journal = Journal::Punkte;
    bool m_angelegt = false; // the append created the file
    qint64 m_vorher = 0; // the file's length before the append's bytes
    QByteArray m_vorspann; // written before the lines: the header, a torn line end's LF
    QByteArray m_zeilen; // the lines
    QByteArray m_pruefsumme; // of the 64 KiB before the appended bytes
};

// Appends lines with the fields to the journal at `pfad`, all in one write
// under one lock, with one receipt. Under a lock beside the journal (`pfad` +
// ".lock"), so two running copies never interleave and the header is written
// exactly once:
// - a journal whose last record is incomplete, read as the reader reads it
//   (no line end after it, or a quoted field left open), is cut back to the
//   end of the record before: a crash tore it, and no append reported it
//   done. A field left open that holds whole rows is no torn record: the
//   append is refused and nothing changes;
// - a last line end torn after its CR gets its LF;
// - a missing or empty journal gets the header line first;
// - the lines go in one write; a failed write is cut back, and a file the
//   call created is removed again.
// Throws a Fehler, with the system's reason or saying the lock could not be
// had.
Quittung haenge_zeilen_an(Journal journal, const QString &pfad, const QList<QStringList> &zeilen);

// The points journal's line: date stamp, name, subject, points as number
// text, grade, description.
Quittung schreibe_csv_zeile(const QString &pfad, const QString &name, const QString &fach,
    double punkte, const QString &note, const QString &beschreibung);

// The dictation journal's line: date stamp, name, topic, kind, error count as
// number text, grade, description.
Quittung diktat_csv_zeile(const QString &pfad, const QString &name, const QString &thema,
    const QString &art, double fehler, const QString &note, const QString &beschreibung);

// Replaces the lines an append wrote, where they stand, by the new ones, any
// number of them (later lines of other appends stay as they are), and gives
// the receipt of the new lines. Receipts of lines after them no longer match. The journal is
// rewritten through a file of its own beside it
// (`pfad` + ".neu", which a later operation removes should a crash leave it)
// and a rename, so it is either as before or replaced whole. Throws a Fehler
// and changes nothing when any of the lines has changed since (or the file
// was replaced or deleted), or the file cannot be read or written.
Quittung ersetze_zeilen(const Quittung &quittung, const QList<QStringList> &zeilen);

// Puts a replacement back: the lines of `quittung` are replaced, as above, by
// the lines of `vorher`, the receipt the replacement was given.
Quittung setze_zurueck(const Quittung &quittung, const Quittung &vorher);

// Takes an append back: the journal is cut back, in one step, byte for byte
// to what it was before the receipt's bytes (a journal the append created is
// removed). It is the replacement of the receipt's lines by none, as long as
// they are still the journal's end. Throws a Fehler and changes nothing when
// the journal has changed since (a line appended, the file edited, replaced
// or deleted) or cannot be read or written. Checking that costs the same on
// any journal: its length, the bytes appended and a checksum of the 64 KiB
// before them. An edit it cannot see keeps the length and lies further up
// than that (a spreadsheet turning "Anna" into "Anne" a thousand rows before
// the end).
void mache_rueckgaengig(const Quittung &quittung);

// Whether the receipt's lines are exactly these.
bool schrieb(const Quittung &quittung, const QList<QStringList> &zeilen);

// The receipt as a JSON object, for a record that keeps it between runs, and
// back. Reading throws a Fehler for an object that is no receipt of this
// program (a field missing or out of bounds, a journal path that does not end
// in the journal's file name).
QJsonObject quittung_json(const Quittung &quittung);
Quittung lies_quittung_json(const QJsonObject &objekt);

} // namespace zensomat
