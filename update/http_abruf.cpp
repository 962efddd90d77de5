#include "update/http_abruf.h"

#include "update/http_antwort.h"

#include <QMetaEnum>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QObject>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// The socket keeps at most this much unread, so memory stays within the
// reader's bounds however fast the server sends.
constexpr qint64 LESESTUECK = qint64 {16} * 1024;

// An error status named as Qt's network layer names it, so the log reads as
// it always has.
QString status_fehler(int status)
{
    using Art = QNetworkReply::NetworkError;
    constexpr std::array<std::pair<int, Art>, 12> arten {{
        {400, Art::ProtocolInvalidOperationError},
        {401, Art::AuthenticationRequiredError},
        {403, Art::ContentAccessDenied},
        {404, Art::ContentNotFoundError},
        {405, Art::ContentOperationNotPermittedError},
        {407, Art::ProxyAuthenticationRequiredError},
        {409, Art::ContentConflictError},
        {410, Art::ContentGoneError},
        {418, Art::ProtocolInvalidOperationError},
        {500, Art::InternalServerError},
        {501, Art::OperationNotImplementedError},
        {503, Art::ServiceUnavailableError},
    }};
    const QString text = u"HTTP-Status %1"_s.arg(status);
    if (status < 400)
        return u"HTTPError: "_s + text;
    const auto *gefunden = std::find_if(
        arten.begin(), arten.end(), [status](const auto &art) { return art.first == status; });
    const Art art = gefunden != arten.end() ? gefunden->second
        : status >= 500                     ? Art::UnknownServerError
                                            : Art::UnknownContentError;
    return QString::fromLatin1(QMetaEnum::fromType<Art>().valueToKey(art)) + u": "_s + text;
}

bool ist_umleitung(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One request with its redirects; deletes itself once it has answered.
class Abruf : public QObject
{
public:
    Abruf(QObject *kontext, const QSslConfiguration &tls, const HttpGrenzen &grenzen,
        std::function<void(const QByteArray &)> fertig,
        std::function<void(const QString &)> fehlgeschlagen)
        : QObject(kontext)
        , m_tls(tls)
        , m_grenzen(grenzen)
        , m_fertig(std::move(fertig))
        , m_fehlgeschlagen(std::move(fehlgeschlagen))
        , m_lesefrist(new QTimer(this))
        , m_gesamtfrist(new QTimer(this))
    {
        // Offer HTTP/1.1 alone, the only protocol this client speaks.
        m_tls.setAllowedNextProtocols({QByteArray(QSslConfiguration::NextProtocolHttp1_1)});
        m_lesefrist->setSingleShot(true);
        m_gesamtfrist->setSingleShot(true);
        connect(m_lesefrist, &QTimer::timeout, this, [this] {
            scheitere(u"TimeoutError: keine Antwort innerhalb von %1 ms"_s.arg(
                m_grenzen.zeitlimit.count()));
        });
        connect(m_gesamtfrist, &QTimer::timeout, this, [this] {
            scheitere(u"TimeoutError: keine vollständige Antwort innerhalb von %1 ms"_s.arg(
                m_grenzen.gesamtlimit.count()));
        });
        m_gesamtfrist->start(m_grenzen.gesamtlimit);
    }

    void frage(const QUrl &url);

private:
    void sende();
    void lies();
    void geschlossen();
    void werte_aus();
    void folge(const QByteArray &ort);
    void beende();
    void scheitere(const QString &fehler);

    QSslConfiguration m_tls;
    const HttpGrenzen m_grenzen;
    std::function<void(const QByteArray &)> m_fertig;
    std::function<void(const QString &)> m_fehlgeschlagen;
    QTimer *m_lesefrist;
    QTimer *m_gesamtfrist;
    QUrl m_url;
    QSslSocket *m_socket = nullptr;
    std::optional<HttpAntwortLeser> m_leser;
    int m_umleitungen = 0;
    bool m_vorbei = false;
};

void Abruf::frage(const QUrl &url)
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_url = url;
    m_leser.emplace(m_grenzen.max_kopf, m_grenzen.max_koerper);
    m_socket = new QSslSocket(this);
    m_socket->setProxy(QNetworkProxy::NoProxy);
    m_socket->setReadBufferSize(LESESTUECK);
    m_socket->setSslConfiguration(m_tls);
    connect(m_socket, &QSslSocket::readyRead, this, &Abruf::lies);
    connect(m_socket, &QSslSocket::disconnected, this, &Abruf::geschlossen);
    connect(m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError art) {
        // The answer may be complete: the closing is judged once its bytes are read.
        if (art == QAbstractSocket::RemoteHostClosedError)
            return;
        const char *name = QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(art);
        scheitere(
            QString::fromLatin1(name ? name : "SocketError") + u": "_s + m_socket->errorString());
    });
    m_lesefrist->start(m_grenzen.zeitlimit);
    // The certificate is checked against the host name in its ASCII form.
    const QString host = url.host(QUrl::EncodeUnicode);
    if (url.scheme() == u"https"_s) {
        connect(m_socket, &QSslSocket::encrypted, this, &Abruf::sende);
        m_socket->connectToHostEncrypted(host, static_cast<quint16>(url.port(443)));
    } else {
        connect(m_socket, &QSslSocket::connected, this, &Abruf::sende);
        m_socket->connectToHost(host, static_cast<quint16>(url.port(80)));
    }
}

void Abruf::sende()
{
    m_lesefrist->start(m_grenzen.zeitlimit);
    QByteArray host = m_url.host(QUrl::EncodeUnicode).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (m_url.port() != -1)
        host += ':' + QByteArray::number(m_url.port());
    // Fully encoded, so no character of the address can end a line.
    QByteArray pfad = m_url.path(QUrl::FullyEncoded).toLatin1();
    if (pfad.isEmpty())
        pfad = "/";
    if (m_url.hasQuery())
        pfad += '?' + m_url.query(QUrl::FullyEncoded).toLatin1();
    // The user agent is the one the server has always seen from this program.
    m_socket->write("GET " + pfad + " HTTP/1.1\r\nHost: " + host
        + "\r\nUser-Agent: Mozilla/5.0\r\nAccept-Encoding: identity\r\n"
          "Connection: close\r\n\r\n");
}

void Abruf::lies()
{
    m_lesefrist->start(m_grenzen.zeitlimit);
    while (!m_vorbei && m_socket->bytesAvailable() > 0) {
        if (m_leser->lies(m_socket->read(LESESTUECK)) != HttpAntwortLeser::Stand::Weiter) {
            werte_aus();
            return;
        }
    }
}

void Abruf::geschlossen()
{
    const QSslSocket *socket = m_socket;
    lies();
    // Unless the bytes that came with the closing ended the answer.
    if (!m_vorbei && socket == m_socket && m_leser->stand() == HttpAntwortLeser::Stand::Weiter) {
        m_leser->geschlossen();
        werte_aus();
    }
}

void Abruf::werte_aus()
{
    if (m_leser->stand() == HttpAntwortLeser::Stand::Fehler) {
        scheitere(m_leser->fehler());
        return;
    }
    const int status = m_leser->status();
    if (status >= 200 && status <= 299) {
        const QByteArray koerper = m_leser->koerper();
        // A copy, as the callback may delete the context and this request with it.
        const auto fertig = m_fertig;
        beende();
        fertig(koerper);
        return;
    }
    if (const QByteArray ort = m_leser->feld("location"); ist_umleitung(status) && !ort.isEmpty())
        folge(ort);
    else
        scheitere(status_fehler(status));
}

void Abruf::folge(const QByteArray &ort)
{
    const QUrl ziel = m_url.resolved(QUrl::fromEncoded(ort));
    if (!ziel.isValid() || ziel.host().isEmpty()
        || (ziel.scheme() != u"https"_s && ziel.scheme() != u"http"_s))
        scheitere(u"ProtocolUnknownError: Umleitung auf eine Adresse ohne http oder https"_s);
    else if (m_url.scheme() == u"https"_s && ziel.scheme() == u"http"_s)
        scheitere(u"InsecureRedirectError: Umleitung von https auf http abgelehnt"_s);
    else if (++m_umleitungen > m_grenzen.max_umleitungen)
        scheitere(
            u"TooManyRedirectsError: mehr als %1 Umleitungen"_s.arg(m_grenzen.max_umleitungen));
    else
        frage(ziel);
}

void Abruf::beende()
{
    m_vorbei = true;
    m_lesefrist->stop();
    m_gesamtfrist->stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    deleteLater();
}

void Abruf::scheitere(const QString &fehler)
{
    if (m_vorbei)
        return;
    // A copy, as the callback may delete the context and this request with it.
    const auto fehlgeschlagen = m_fehlgeschlagen;
    beende();
    fehlgeschlagen(fehler);
}

} // namespace

void hole_http(const QUrl &url, const QSslConfiguration &tls, const HttpGrenzen &grenzen,
    QObject *kontext, std::function<void(const QByteArray &)> fertig,
    std::function<void(const QString &)> fehlgeschlagen)
{
    auto *abruf = new Abruf(kontext, tls, grenzen, std::move(fertig), std::move(fehlgeschlagen));
    // Even a failure found at once is told only later, on the event loop.
    QMetaObject::invokeMethod(
        abruf, [abruf, url] { abruf->frage(url); }, Qt::QueuedConnection);
}

} // namespace zensomat
