#pragma once

#include <QString>

#include <optional>

namespace zensomat {

// Reads an optional sign, digits with at most one decimal point and an optional
// exponent, white space around it ignored. Nothing else, and no value beyond the
// double range, reads.
std::optional<double> lies_zahl(const QString &text);

// Decimal input of an entry field: a comma counts as decimal point. Throws a
// Fehler naming the text when it does not read.
double lies_dezimal(const QString &text);

// Whether the text is an optional sign and digits, white space around it ignored.
bool ist_ganzzahlform(const QString &text);

// Reads a whole number of that form; nothing when it does not fit a long long.
std::optional<long long> lies_ganzzahl(const QString &text);

// Shortest text that reads back to the same double; fixed notation keeps a
// fractional part (40.0), very large and very small magnitudes use an exponent
// (1e+16, 1e-05).
QString zahl_text(double wert);

// Fixed notation with the given number of decimals, correctly rounded with an
// exact tie going to the even digit (97.25 -> 97.2).
QString fest_text(double wert, int stellen);

} // namespace zensomat
