#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace zensomat {

// The members of a grading table file, key and value, in file order.
using TabellenZeilen = std::vector<std::pair<QString, double>>;

// Reads a table file: UTF-8 without byte order mark, one JSON object whose
// values are numbers or texts holding a decimal number. Every member is kept
// in file order, a key given twice included: each table decides how such keys
// merge. Throws a Fehler for anything else.
TabellenZeilen lies_tabellen_mitglieder(const QByteArray &daten);

// The written form of both table files: the braces on lines of their own, one
// member a line indented by two blanks, the key as a JSON string with every
// character outside ASCII as a lower-case \u escape, the value as number text;
// no line end after the closing brace.
QByteArray tabellen_text(const TabellenZeilen &zeilen, const QByteArray &zeilenende);

} // namespace zensomat
