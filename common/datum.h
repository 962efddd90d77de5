#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace zensomat {

// A date stamp "%d.%m.%Y %H:%M" (UTF-8) as minutes since 1 January of the
// year 1, 00:00. Day, month, hour and minute take one or two digits, a
// one-digit day may follow a blank, the year has four; any run of white space
// (ist_leerraum) separates date and time. Where such time patterns take any
// digit (the year; the second digit after a day's 1 or 2, an hour's 0 or 1 and
// in the minute; a one-digit hour or minute) decimal digits of other scripts
// count too; the rest is ASCII.
// Text that does not read so, or names no real date and time, gives 0, the
// earliest value.
std::int64_t parse_date_safe(QByteArrayView text);

// "07.03.2025 14:05"
QString datum_stempel(const QDateTime &zeitpunkt = QDateTime::currentDateTime());

} // namespace zensomat
