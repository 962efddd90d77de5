#pragma once

#include <QString>

#include <vector>

namespace zensomat {

// A name read from a pasted list or an imported file.
struct Name
{
    QString vorname;
    QString nachname;
};

// Limits on what comes from outside: a pasted list or an imported file.
inline constexpr int MAX_SCHUELER = 1000;
inline constexpr int MAX_NAMENSLAENGE = 100;
inline constexpr qint64 MAX_LISTENDATEI = qint64(1024) * 1024;

// Reads names one per line, as typed, pasted from a spreadsheet or exported
// by the school's administration. Tabs, or else ";", split a line into
// columns, and quotes around a column go. A first line naming its columns
// ("Nachname", "Vorname", "Name") says which column holds what; otherwise
// two columns are surname and first name, columns of numbers or dates
// (row numbers, birthdays) are passed over, "Nachname, Vorname" turns round
// and a single name's last word is its surname. Names are trimmed, inner
// white space becomes one blank, the text is composed (NFC); empty lines are
// skipped. Throws a Fehler for a list longer than MAX_SCHUELER or a name
// longer than MAX_NAMENSLAENGE.
std::vector<Name> lies_namensliste(const QString &text);

// Reads a CSV or text file of names the same way: UTF-8 (a byte order mark
// is fine), or else Windows-1252 as older exports write it. Throws a Fehler
// naming the file when it is missing, larger than MAX_LISTENDATEI or no
// plain text.
std::vector<Name> lies_namensdatei(const QString &pfad);

// Trims, joins inner white space to one blank and composes the name (NFC).
QString bereinige_namen(const QString &text);

// "Vorname Nachname", or the surname alone.
QString ganzer_name(const QString &vorname, const QString &nachname);

// Throws a Fehler for a name longer than MAX_NAMENSLAENGE.
void pruefe_namenslaenge(const QString &name);

} // namespace zensomat
