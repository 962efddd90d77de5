#include "common/dateien.h"

#include "common/fehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace zensomat {

QByteArray zeilenende()
{
#ifdef Q_OS_WIN
    return QByteArrayLiteral("\r\n");
#else
    return QByteArrayLiteral("\n");
#endif
}

void lege_ordner_an(const QString &ordner)
{
    if (QFileInfo(ordner).isDir())
        return;
    if (!QDir().mkpath(ordner))
        throw Fehler(u"Der Ordner „%1“ konnte nicht angelegt werden."_s.arg(
            QDir::toNativeSeparators(ordner)));
}

void schreibe_atomar(const QString &pfad, const QByteArray &inhalt)
{
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        throw Fehler(u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), datei.errorString()));
    if (datei.write(inhalt) != inhalt.size() || !datei.commit())
        throw Fehler(u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), datei.errorString()));
}

void haenge_an(const QString &pfad, const QByteArray &inhalt)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Append))
        throw Fehler(u"Die Datei „%1“ konnte nicht geöffnet werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), datei.errorString()));
    const qint64 alte_laenge = datei.size();
    if (datei.write(inhalt) != inhalt.size() || !datei.flush()) {
        const QString grund = datei.errorString();
        datei.resize(alte_laenge);
        throw Fehler(u"In die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), grund));
    }
}

QByteArray lies_datei(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw Fehler(u"Die Datei „%1“ konnte nicht gelesen werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), datei.errorString()));
    return datei.readAll();
}

} // namespace zensomat
