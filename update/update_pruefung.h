#pragma once

#include "config/einstellungen.h"
#include "update/update_datei.h"

#include <QString>
#include <QStringView>
#include <QUrl>
#include <QtGlobal>

#include <chrono>
#include <functional>

class QObject;

namespace zensomat {

// The update file on the maker's web server.
inline constexpr QStringView UPDATE_URL = u"https://kreidora.de/files/downloads/update.txt";

// Far above any real update file; a larger body ends the check.
inline constexpr qint64 UPDATE_MAX_BYTES = qint64 {64} * 1024;
// Far above any real server's response header, cookies included.
inline constexpr qint64 UPDATE_MAX_KOPF_BYTES = qint64 {32} * 1024;
inline constexpr int UPDATE_MAX_UMLEITUNGEN = 10;

// Where the check reads from. The program always uses standard_update_quelle();
// tests point the check at a server of their own.
struct UpdateQuelle
{
    QUrl url;
    // When this file exists, exactly the authorities in it are trusted instead
    // of the system's.
    QString ca_datei;
    // For connecting and for each read.
    std::chrono::milliseconds zeitlimit;
    // For the whole request, however slowly the server keeps sending.
    std::chrono::milliseconds gesamtlimit;
};

// UPDATE_URL, update-ca.pem in the resource folder, 5 seconds per read,
// 20 seconds in all.
UpdateQuelle standard_update_quelle();

// One GET for the update file with the server's certificate and host name
// verified; up to UPDATE_MAX_UMLEITUNGEN redirects are followed, but never
// from https to http. A response header over UPDATE_MAX_KOPF_BYTES, a body
// over UPDATE_MAX_BYTES or a request that outlasts `gesamtlimit` fails. Returns at
// once; later `fertig` gets the body of a success answer, or `fehlgeschlagen`
// the kind and text of the failure, on the event loop. Neither runs once
// `kontext` is gone. Throws a Fehler when the CA file cannot be used.
void hole_update_datei(const UpdateQuelle &quelle, QObject *kontext,
    std::function<void(const QByteArray &)> fertig,
    std::function<void(const QString &)> fehlgeschlagen);

// "Beim Start nach Updates suchen": on unless config.ini says "nein", so a
// file without the key keeps today's behaviour.
bool update_beim_start(const Einstellungen &einstellungen);
void setze_update_beim_start(Einstellungen &einstellungen, bool an);

// The whole check, each step written to the update log: reads the update file
// and calls `zeige_hinweis` when it names a version other than VERSION; the
// notice logs its own opening. When APP_CONFIG turns the check off it returns
// at once, logging nothing and making no connection at all. Every failure, a throwing
// `zeige_hinweis` included, is only logged.
void starte_update_pruefung(const UpdateQuelle &quelle, QObject *kontext,
    std::function<void(const UpdateDaten &)> zeige_hinweis);

} // namespace zensomat
