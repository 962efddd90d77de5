/*
 * Appends time-stamped UTF-8 lines to the update log, building path and line anew for each
 * message.
 */
#include "update/update_log.h"

#include "common/dateien.h"
#include "config/orte.h"

using namespace Qt::StringLiterals;

namespace zensomat {

QString UPDATE_LOG_FILE()
{
    return CONFIG_DIR() + u"/update_debug.log"_s;
}

QByteArray log_zeile(const QDateTime &zeit, const QString &msg)
{
    return (u"["_s + zeit.toString(u"yyyy-MM-dd HH:mm:ss"_s) + u"] "_s + msg).toUtf8()
        + zeilenende();
}

void log(const QString &msg)
{
    try {
        // The path and the line are built inside the try, so an exception from there is swallowed
        // too.
        haenge_an(UPDATE_LOG_FILE(), log_zeile(QDateTime::currentDateTime(), msg));
    } catch (...) {
        // The check goes on without its log.
    }
}

} // namespace zensomat
