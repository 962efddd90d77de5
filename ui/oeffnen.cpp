#include "ui/oeffnen.h"

#include "common/fehler.h"

#include <QDesktopServices>
#include <QObject>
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

// True when the observer stood in for the desktop.
bool beobachtet(OeffnenArt art, const QString &ziel, const Oeffnungsende &ende)
{
    if (!beobachter())
        return false;
    try {
        beobachter()(art, ziel);
    } catch (const Fehler &fehler) {
        ende(fehler.text());
        return true;
    }
    ende(std::nullopt);
    return true;
}

#if !defined(Q_OS_WIN)

QString oeffner()
{
#if defined(Q_OS_MACOS)
    return u"open"_s;
#else
    return u"xdg-open"_s;
#endif
}

// The exit codes "xdg-open" documents; "open" gives 1 for every failure.
// `ziel` names the file or address in the message.
QString grund(const QString &ziel, int code)
{
    switch (code) {
    case 2:
        return u"„%1“ wurde nicht gefunden."_s.arg(ziel);
    case 3:
        return u"Zum Öffnen von „%1“ fehlt ein Programm, das „%2“ braucht."_s.arg(ziel, oeffner());
    case 4:
        return u"Für „%1“ ist kein Programm zum Öffnen eingerichtet."_s.arg(ziel);
    default:
        return u"„%1“ konnte nicht geöffnet werden („%2“ endete mit %3)."_s.arg(
            ziel, oeffner(), QString::number(code));
    }
}

// Runs the opener with `argument`; its messages name `ziel`. The process has
// no parent: quitting the program must not end the viewer that may run
// inside it. It deletes itself when it ends.
void starte(
    const QString &argument, const QString &ziel, QObject *kontext, const Oeffnungsende &ende)
{
#if !defined(Q_OS_MACOS)
    // A plain desktop install may lack it; the teacher learns what to add.
    if (QStandardPaths::findExecutable(oeffner()).isEmpty()) {
        ende(u"„xdg-open“ wurde nicht gefunden. Zum Öffnen von Dateien bitte das Paket "
             u"„xdg-utils“ installieren (sudo apt install xdg-utils)."_s);
        return;
    }
#endif
    auto *prozess = new QProcess;
    prozess->setProgram(oeffner());
    prozess->setArguments({argument});
    // A viewer that talks much must not fill a buffer here.
    prozess->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(
        prozess, &QProcess::finished, kontext, [ziel, ende](int code, QProcess::ExitStatus art) {
            if (art == QProcess::CrashExit)
                ende(u"„%1“ konnte nicht geöffnet werden: „%2“ wurde abgebrochen."_s.arg(
                    ziel, oeffner()));
            else if (code != 0)
                ende(grund(ziel, code));
            else
                ende(std::nullopt);
        });
    QObject::connect(
        prozess, &QProcess::errorOccurred, kontext, [prozess, ende](QProcess::ProcessError fehler) {
            if (fehler == QProcess::FailedToStart)
                ende(u"„%1“ konnte nicht gestartet werden: %2"_s.arg(
                    oeffner(), prozess->errorString()));
        });
    QObject::connect(prozess, &QProcess::finished, prozess, &QObject::deleteLater);
    QObject::connect(
        prozess, &QProcess::errorOccurred, prozess, [prozess](QProcess::ProcessError fehler) {
            if (fehler == QProcess::FailedToStart)
                prozess->deleteLater();
        });
    prozess->start();
}

#endif

// `ziel` is the path or the encoded address, `adresse` the same as a URL.
void oeffne(OeffnenArt art, const QString &ziel, const QUrl &adresse, QObject *kontext,
    const Oeffnungsende &ende)
{
    if (beobachtet(art, ziel, ende))
        return;
    // An address is named without its query: the e-mail's whole text would
    // drown the message.
    const QString genannt = art == OeffnenArt::Datei
        ? ziel
        : adresse.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
#if defined(Q_OS_WIN)
    Q_UNUSED(kontext);
    if (!QDesktopServices::openUrl(adresse))
        ende(u"Für „%1“ ist kein Programm zum Öffnen eingerichtet."_s.arg(genannt));
    else
        ende(std::nullopt);
#else
    starte(ziel, genannt, kontext, ende);
#endif
}

} // namespace

void oeffne_datei(const QString &pfad, QObject *kontext, const Oeffnungsende &ende)
{
    oeffne(OeffnenArt::Datei, pfad, QUrl::fromLocalFile(pfad), kontext, ende);
}

void oeffne_adresse(const QUrl &adresse, QObject *kontext, const Oeffnungsende &ende)
{
    oeffne(OeffnenArt::Adresse, QString::fromLatin1(adresse.toEncoded()), adresse, kontext, ende);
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
