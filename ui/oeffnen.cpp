/*
 * Hands files and addresses to the desktop, unless an observer is set, which then receives them
 * instead. Opening a file reports failure by throwing, opening an address by returning false.
 */
#include "ui/oeffnen.h"

#include "common/fehler.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

Oeffnungsbeobachter &beobachter()
{
    static Oeffnungsbeobachter b;
    return b;
}

} // namespace

void oeffne_datei(const QString &pfad)
{
    if (beobachter()) {
        beobachter()(OeffnenArt::Datei, pfad);
        return;
    }
#if defined(Q_OS_WIN)
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)))
        throw Fehler(u"Für „%1“ ist kein Programm zum Öffnen eingerichtet."_s.arg(pfad));
#else
#if defined(Q_OS_MACOS)
    const QString programm = u"open"_s;
#else
    const QString programm = u"xdg-open"_s;
#endif
#if !defined(Q_OS_MACOS)
    // A plain desktop install may lack it; the teacher learns what to add.
    if (QStandardPaths::findExecutable(programm).isEmpty())
        throw Fehler(u"„xdg-open“ wurde nicht gefunden. Zum Öffnen von Dateien bitte das Paket "
                     u"„xdg-utils“ installieren (sudo apt install xdg-utils)."_s);
#endif
    QProcess prozess;
    prozess.start(programm, {pfad});
    // -1 switches off the timeout, so false means a failed start and not a slow one.
    if (!prozess.waitForStarted(-1))
        throw Fehler(
            u"„%1“ konnte nicht gestartet werden: %2"_s.arg(programm, prozess.errorString()));
    // The QProcess destructor kills a child that is still running, so leaving earlier could end
    // the opener before it has passed the file on. The calling thread blocks meanwhile.
    prozess.waitForFinished(-1);
#endif
}

bool oeffne_adresse(const QUrl &adresse)
{
    if (beobachter()) {
        // The encoded form is pure ASCII, so the Latin-1 conversion loses nothing.
        beobachter()(OeffnenArt::Adresse, QString::fromLatin1(adresse.toEncoded()));
        return true;
    }
    return QDesktopServices::openUrl(adresse);
}

void setze_oeffnungsbeobachter(Oeffnungsbeobachter b)
{
    beobachter() = std::move(b);
}

} // namespace zensomat
