#pragma once

#include <QByteArray>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <chrono>
#include <functional>

class QObject;

namespace zensomat {

// What one GET may cost at most.
struct HttpGrenzen
{
    // Status line and header fields, interim answers and trailers included.
    qint64 max_kopf;
    // The body, after the chunked coding is taken off.
    qint64 max_koerper;
    // For connecting and for each read.
    std::chrono::milliseconds zeitlimit;
    // For the whole request with its redirects, however slowly the server sends.
    std::chrono::milliseconds gesamtlimit;
    int max_umleitungen;
};

// One HTTP/1.1 GET for `url` (https, or http), without proxy, over TLS as
// `tls` sets it up, the host name checked against the certificate. Redirects
// are followed, but never from https to http. Returns at once; later `fertig`
// gets the body of an answer with a status of 200–299, or `fehlgeschlagen`
// the kind and text of the failure, on the event loop. Neither runs once
// `kontext` is gone.
void hole_http(const QUrl &url, const QSslConfiguration &tls, const HttpGrenzen &grenzen,
    QObject *kontext, std::function<void(const QByteArray &)> fertig,
    std::function<void(const QString &)> fehlgeschlagen);

} // namespace zensomat
