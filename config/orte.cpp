/*
 * Builds the program's paths as text, by appending fixed names to the folder of the running
 * program or to the home folder. Nothing here creates a path or tests that it exists.
 */
#include "config/orte.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

namespace zensomat {

QString BASE_DIR()
{
    const QString bin = QCoreApplication::applicationDirPath();
    // cleanPath() resolves the ".." in the text: /opt/z/bin gives /opt/z/ followed by the resource
    // subfolder.
    return QDir::cleanPath(bin + u"/../"_s + QStringLiteral(ZENSOMAT_RESOURCE_SUBDIR));
}

QString LOGO_PATH()
{
    return BASE_DIR() + u"/logo.png"_s;
}

QString CONFIG_DIR()
{
    return QDir::homePath() + u"/.zensomat"_s;
}

QString CONFIG_INI_FILE()
{
    return CONFIG_DIR() + u"/config.ini"_s;
}

QString CONFIG_FILE()
{
    return CONFIG_DIR() + u"/noten_schluessel.json"_s;
}

QString DIKTAT_CONFIG_FILE()
{
    return CONFIG_DIR() + u"/diktat_schluessel.json"_s;
}

} // namespace zensomat
