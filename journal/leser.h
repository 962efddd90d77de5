#pragma once

#include "common/csv.h"
#include "journal/journal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace zensomat {

// Reads a journal whole into memory and hands out its rows after the first
// line, which is passed over whatever it holds: normally the header. A byte
// order mark is skipped at the file's start only. Rows keep their field
// count; each user decides what a row needs (the overview all columns, the
// distribution the grade). Reading a copy rather than mapping the file keeps
// a journal that another program shortens meanwhile from pulling the ground
// from under the rows.
class Journalleser
{
public:
    // Throws a Fehler when the file cannot be read (a missing one included)
    // or is not UTF-8.
    explicit Journalleser(const QString &pfad);
    Journalleser(const Journalleser &) = delete;
    Journalleser &operator=(const Journalleser &) = delete;

    // The next row's fields, as views into bytes() or into the reader (a
    // quoted field), valid until the next call; false at the end.
    bool naechste(std::vector<QByteArrayView> &felder);

    // The journal's bytes. A copy shares them, so rows that view them stay
    // valid as long as a copy is kept.
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    CsvLeser m_leser;
};

// The students of a journal, the most recent first, each once in its latest
// spelling (letter case aside); a row without a name ("-") gives none.
// Throws a Fehler when the journal cannot be read.
QStringList namen_im_journal(Journal journal, const QString &pfad);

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
