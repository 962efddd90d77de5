#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace zensomat {

// The program's CSV dialect: ";" separates, '"' quotes (doubled inside a
// field), a field is quoted only when it holds ";", '"', CR or LF, and every
// line ends with CR LF. Encoded as UTF-8.
QByteArray csv_zeile(const QStringList &felder);

// Reads CSV text of that dialect into rows of fields. Accepts CR LF and LF line
// ends, quoted fields across lines, and a missing final line end. A leading
// byte order mark is skipped.
QList<QStringList> lies_csv(const QByteArray &daten);

} // namespace zensomat
