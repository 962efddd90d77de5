#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace zensomat {

// update_debug.log in the application folder, whatever the settings say.
QString UPDATE_LOG_FILE();

// "[2025-03-07 14:05:09] message" with the platform's line end.
QByteArray log_zeile(const QDateTime &zeit, const QString &msg);

// Appends one line with the current local time. Never fails towards the
// caller: a log that cannot be written loses the message.
void log(const QString &msg);

} // namespace zensomat
