/*
 * Joins paths from three roots: the program's own folder, the home folder and the two output
 * folders held in APP_CONFIG. The fixed locations are plain text joins that create nothing, so a
 * writer must make the folder first, while every export path runs through ausgabe_datei, which
 * does create it. APP_CONFIG is consulted per call, so a change made to it with setze_speicherorte
 * holds from the next export path on; keeping it beyond the run takes a save_app_config.
 */
#include "config/orte.h"

#include "common/dateien.h"
#include "common/leerraum.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

QString ausgabe_datei(const QString &schluessel, const QString &name)
{
    QString ordner = APP_CONFIG.wert(u"paths"_s, schluessel);
    // wert() gives a null text for a missing section or key. A key that is present but empty is
    // not null and does not take this branch; load_app_config fills such keys on loading.
    if (ordner.isNull())
        ordner = CONFIG_DIR();
    lege_ordner_an(ordner);
    return QDir(ordner).filePath(name);
}

QString ordner_oder_standard(const QString &eingabe, const QString &app_ordner)
{
    const QString ordner = trimme(eingabe);
    return ordner.isEmpty() ? QDir::toNativeSeparators(app_ordner) : ordner;
}

} // namespace

QString BASE_DIR()
{
    const QString bin = QCoreApplication::applicationDirPath();
    // cleanPath folds the "/../" away as text: /opt/x/bin becomes /opt/x plus the resource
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

QString klassen_ordner()
{
    return QDir(CONFIG_DIR()).filePath(u"klassen"_s);
}

QString arbeiten_ordner()
{
    return QDir(CONFIG_DIR()).filePath(u"klassenarbeiten"_s);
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

QString get_noten_export_file()
{
    return ausgabe_datei(u"csv_dir"_s, u"noten_export.csv"_s);
}

QString get_diktat_export_file()
{
    return ausgabe_datei(u"csv_dir"_s, u"diktat_export.csv"_s);
}

QString get_gesamt_csv_file()
{
    return ausgabe_datei(u"csv_dir"_s, u"gesamt_export.csv"_s);
}

QString get_gesamt_pdf_file()
{
    return ausgabe_datei(u"pdf_dir"_s, u"gesamt_export.pdf"_s);
}

QString get_punkteschluessel_pdf_file()
{
    return ausgabe_datei(u"pdf_dir"_s, u"punkteschluessel.pdf"_s);
}

QString get_fehlergrenzen_pdf_file()
{
    return ausgabe_datei(u"pdf_dir"_s, u"fehlergrenzen.pdf"_s);
}

QString get_pdf_file(const QString &name)
{
    return ausgabe_datei(u"pdf_dir"_s, name);
}

void setze_speicherorte(
    Einstellungen &cfg, const QString &csv_dir, const QString &pdf_dir, const QString &app_ordner)
{
    cfg.setze(u"paths"_s, u"csv_dir"_s, ordner_oder_standard(csv_dir, app_ordner));
    cfg.setze(u"paths"_s, u"pdf_dir"_s, ordner_oder_standard(pdf_dir, app_ordner));
}

} // namespace zensomat
