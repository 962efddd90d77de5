#include "common/dateien.h"

#include "common/fehler.h"
#include "common/speicher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// The home trash, $XDG_DATA_HOME/Trash with files/ and info/, made when
// missing. Qt 6.4 uses the working folder as trash when the data folder does
// not exist, so it must exist before moveToTrash runs. False when it cannot be
// made or written.
bool home_papierkorb_bereit()
{
    const QString daten = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (daten.isEmpty() || !QDir().mkpath(daten))
        return false;
    const QString papierkorb = daten + u"/Trash"_s;
    const auto nur_besitzer = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString &ordner : {papierkorb, papierkorb + u"/files"_s, papierkorb + u"/info"_s}) {
        const QFileInfo info(ordner);
        if (info.isDir() ? !info.isWritable() : !QDir().mkdir(ordner, nur_besitzer))
            return false;
    }
    return true;
}
#else
bool home_papierkorb_bereit()
{
    return true;
}
#endif

} // namespace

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

namespace {

// The files are opened unbuffered: a buffered write would only fail at the
// flush on closing, which QSaveFile does not report, and a write buffer still
// pending would keep the cut-back from truncating.
constexpr QIODevice::OpenMode ungepuffert = QIODevice::WriteOnly | QIODevice::Unbuffered;

} // namespace

// A short write (disk full) reports no reason; writing the rest once more
// makes the system name it in errorString.
bool schreibe_alles(QFileDevice &datei, QByteArrayView inhalt)
{
    qint64 geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const qint64 n = datei.write(inhalt.constData() + geschrieben, inhalt.size() - geschrieben);
        if (n <= 0)
            return false;
        geschrieben += n;
    }
    return true;
}

void schreibe_atomar(const QString &pfad, const QByteArray &inhalt)
{
    QSaveFile datei(pfad);
    // Leaving without commit discards the temporary file.
    if (!datei.open(ungepuffert) || !schreibe_alles(datei, inhalt) || !datei.commit())
        throw Fehler(u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), datei.errorString()));
}

void oeffne_regulaer(
    QFile &datei, const QString &pfad, QIODevice::OpenMode modus, const QString &misslungen)
{
    const QString anzeige = QDir::toNativeSeparators(pfad);
    const auto keine_datei = [&] {
        return Fehler(
            u"„%1“ ist keine gewöhnliche Datei (sondern etwa ein Ordner, ein Gerät "
            u"oder eine Pipe) und wird darum weder gelesen noch beschrieben."_s.arg(anzeige));
    };
    if (const QFileInfo info(pfad); info.exists() && !info.isFile())
        throw keine_datei();
#ifdef Q_OS_UNIX
    // Between the check and the opening another program may put something
    // else there: opened without blocking, and checked once more.
    const bool lesen = modus.testFlag(QIODevice::ReadOnly);
    const bool schreiben = modus.testFlag(QIODevice::WriteOnly);
    int art = O_CLOEXEC | O_NONBLOCK;
    art |= lesen && schreiben ? O_RDWR : schreiben ? O_WRONLY : O_RDONLY;
    if (schreiben)
        art |= O_CREAT;
    if (modus.testFlag(QIODevice::Append))
        art |= O_APPEND;
    const int fd = ::open(QFile::encodeName(pfad).constData(), art, 0666);
    if (fd < 0)
        throw Fehler(misslungen.arg(anzeige, qt_error_string(errno)));
    struct stat status
    {
    };
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw keine_datei();
    }
    if (!datei.open(fd, modus, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Fehler(misslungen.arg(anzeige, datei.errorString()));
    }
#else
    datei.setFileName(pfad);
    if (!datei.open(modus))
        throw Fehler(misslungen.arg(anzeige, datei.errorString()));
#endif
}

void haenge_an(const QString &pfad, const QByteArray &inhalt)
{
    const bool neu = !QFileInfo::exists(pfad);
    QFile datei;
    oeffne_regulaer(datei, pfad, ungepuffert | QIODevice::Append,
        u"Die Datei „%1“ konnte nicht geöffnet werden: %2"_s);
    const qint64 alte_laenge = datei.size();
    if (!schreibe_alles(datei, inhalt)) {
        const QString grund = datei.errorString();
        // A file this call created goes again: an empty file left behind
        // would count as existing, and the journal's next line would come
        // without its header.
        if (neu)
            QFile::remove(pfad);
        else
            datei.resize(alte_laenge);
        throw Fehler(u"In die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), grund));
    }
}

QByteArray lies_datei(const QString &pfad)
{
    QFile datei;
    const QString misslungen = u"Die Datei „%1“ konnte nicht gelesen werden: %2"_s;
    oeffne_regulaer(datei, pfad, QIODevice::ReadOnly, misslungen);
    const auto fehler = [&] {
        return Fehler(misslungen.arg(QDir::toNativeSeparators(pfad), datei.errorString()));
    };
    // A journal may be large: its buffer is made once and prepared whole.
    QByteArray bytes(datei.size(), Qt::Uninitialized);
    speicher_vorbereiten(bytes.data(), std::size_t(bytes.size()));
    const qint64 gelesen = datei.read(bytes.data(), bytes.size());
    if (gelesen < 0)
        throw fehler();
    bytes.resize(gelesen);
    // What another program appended meanwhile belongs to the file as well.
    bytes += datei.readAll();
    return bytes;
}

QByteArray lies_kleine_datei(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw Fehler(u"Die Datei „%1“ konnte nicht gelesen werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), datei.errorString()));
    // One byte beyond the limit tells a file that is too large, also one that
    // grows or has no size of its own.
    QByteArray bytes = datei.read(KLEINE_DATEI_GRENZE + 1);
    if (bytes.size() > KLEINE_DATEI_GRENZE)
        throw Fehler(u"Die Datei „%1“ ist größer als %2 KiB und wird nicht gelesen."_s
                         .arg(QDir::toNativeSeparators(pfad))
                         .arg(KLEINE_DATEI_GRENZE / 1024));
    if (datei.error() != QFileDevice::NoError)
        throw Fehler(u"Die Datei „%1“ konnte nicht gelesen werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), datei.errorString()));
    return bytes;
}

void kopiere_atomar(const QString &von, const QString &nach)
{
    QFile quelle(von);
    QSaveFile ziel(nach);
    const auto fehler = [&nach](const QString &grund) {
        return Fehler(u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(
            QDir::toNativeSeparators(nach), grund));
    };
    if (!quelle.open(QIODevice::ReadOnly))
        throw fehler(quelle.errorString());
    if (!ziel.open(QIODevice::WriteOnly))
        throw fehler(ziel.errorString());
    constexpr qint64 stueck = qint64(1) << 20;
    while (!quelle.atEnd()) {
        const QByteArray teil = quelle.read(stueck);
        if (teil.isEmpty() && quelle.error() != QFileDevice::NoError)
            throw fehler(quelle.errorString());
        if (!schreibe_alles(ziel, teil))
            throw fehler(ziel.errorString());
    }
    if (!ziel.commit())
        throw fehler(ziel.errorString());
}

void loesche_datei(const QString &pfad)
{
    QFile datei(pfad);
    if (datei.remove() || !QFileInfo::exists(pfad))
        return;
    throw Fehler(u"„%1“: %2"_s.arg(QDir::toNativeSeparators(pfad), datei.errorString()));
}

void in_papierkorb(const QString &pfad)
{
    if (!QFileInfo::exists(pfad))
        return;
    // A folder in a file's place is not what the teacher meant to delete.
    if (!QFileInfo(pfad).isDir() && home_papierkorb_bereit() && QFile::moveToTrash(pfad))
        return;
    loesche_datei(pfad);
}

} // namespace zensomat
