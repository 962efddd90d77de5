#pragma once

// The journal's records as the reader reads them, for the repair of a torn
// last record before an append.

#include <QtGlobal>

class QFile;
class QString;

namespace zensomat {

// Where a journal's last complete record ends, read the way the reader
// reads: CR LF, LF and a lone CR end a line, a quote opens quoting only at
// the start of a field, and a line end inside a quoted field belongs to the
// field. What follows that end is a record a crash tore.
struct Satzende
{
    qint64 ende = 0; // just past the last line end outside quotes
    qint64 zitat = -1; // where an unclosed quoted field at the end opens
    char letztes = '\n'; // the journal's last byte
};

// Reads the whole journal from its start. Throws a Fehler naming `pfad`
// when it cannot be read.
Satzende finde_satzende(QFile &datei, const QString &pfad);

// Whether an unclosed quoted field at the journal's end holds what reads as
// whole rows of the journal in its first MiB: then a stray quote swallowed
// them, rather than a crash tearing a field, and cutting the field would lose
// them.
bool umschliesst_zeilen(QFile &datei, qint64 zitat, qsizetype spaltenzahl);

} // namespace zensomat
