/*
 * Runs an HTTPS server inside the test process, with certificates made by calling the openssl
 * command. The certificates have to exist first, as the server reads its certificate and key from
 * their folder while it is constructed. Tests then register a behaviour per path. Socket signals
 * lead each encrypted connection to lies(), which collects the request up to its blank line,
 * records it in `anfragen` and picks the behaviour. Since signals drive all this, a request is
 * answered only while the server's thread runs an event loop.
 */
#include "https_testserver.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

using namespace Qt::StringLiterals;

TestZertifikate::TestZertifikate()
{
    // Each CA comes before the server certificate it signs, because the signing reads the CA's
    // .pem and .key. The chain stops at the first failure, which leaves ok() false.
    m_ok = m_ordner.isValid() && erzeuge_ca(u"ca"_s) && erzeuge_server(u"ca"_s, u"server"_s)
        && erzeuge_ca(u"fremd-ca"_s) && erzeuge_server(u"fremd-ca"_s, u"fremd-server"_s);
}

bool TestZertifikate::openssl(const QStringList &argumente)
{
    QProcess prozess;
    prozess.setWorkingDirectory(m_ordner.path());
    prozess.start(u"openssl"_s, argumente);
    // waitForFinished is also false when openssl could not be started. The exit code means
    // something only after a normal exit, so that is asked first.
    return prozess.waitForFinished(30000) && prozess.exitStatus() == QProcess::NormalExit
        && prozess.exitCode() == 0;
}

bool TestZertifikate::erzeuge_ca(const QString &name)
{
    return openssl({u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
        u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s, u"-keyout"_s, name + u".key"_s, u"-out"_s,
        name + u".pem"_s, u"-days"_s, u"1"_s, u"-subj"_s, u"/CN=Zensomat Test "_s + name});
}

bool TestZertifikate::erzeuge_server(const QString &ca, const QString &name)
{
    QFile ext(pfad(name + u".ext"_s));
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
              "extendedKeyUsage=serverAuth\n");
    // Closing flushes the text to disk before openssl reads it as -extfile.
    ext.close();
    return openssl({u"req"_s, u"-new"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
               u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s, u"-keyout"_s, name + u".key"_s,
               u"-out"_s, name + u".csr"_s, u"-subj"_s, u"/CN=127.0.0.1"_s})
        && openssl({u"x509"_s, u"-req"_s, u"-in"_s, name + u".csr"_s, u"-CA"_s, ca + u".pem"_s,
            u"-CAkey"_s, ca + u".key"_s, u"-set_serial"_s, u"2"_s, u"-days"_s, u"1"_s,
            u"-extfile"_s, name + u".ext"_s, u"-out"_s, name + u".pem"_s});
}

TestServer::TestServer(const TestZertifikate &zertifikate, const QString &name)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate::fromPath(zertifikate.pfad(name + u".pem"_s)).value(0));
    QFile schluessel(zertifikate.pfad(name + u".key"_s));
    // The key type has to match the `-newkey ec` used when the key was made.
    if (schluessel.open(QIODevice::ReadOnly))
        tls.setPrivateKey(QSslKey(schluessel.readAll(), QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(tls);
    QObject::connect(
        &m_server, &QSslServer::startedEncryptionHandshake, &m_server, [this](QSslSocket *socket) {
            QObject::connect(
                socket, &QSslSocket::readyRead, socket, [this, socket] { lies(socket); });
        });
    m_server.listen(QHostAddress::LocalHost);
}

QString TestServer::adresse(const QString &pfad, const QString &host) const
{
    // The path is filled in last, so a "%20" in it is not taken for a place marker.
    return u"https://%1:%2%3"_s.arg(host).arg(m_server.serverPort()).arg(pfad);
}

void TestServer::antworte(const QByteArray &pfad, const QByteArray &status,
    const QByteArray &koerper, const QByteArray &kopf)
{
    // `kopf` holds whole header lines, each with its own "\r\n"; the "\r\n" after it is the blank
    // line that ends the header.
    antworte_roh(pfad,
        "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(koerper.size())
            + "\r\nConnection: close\r\n" + kopf + "\r\n" + koerper);
}

void TestServer::antworte_roh(const QByteArray &pfad, const QByteArray &antwort)
{
    m_antworten[pfad] = antwort;
}

void TestServer::troepfle(const QByteArray &pfad, std::chrono::milliseconds takt)
{
    m_troepfeln[pfad] = takt;
}

void TestServer::kopf_ohne_ende(const QByteArray &pfad)
{
    m_kopf_ohne_ende.append(pfad);
}

void TestServer::lies(QSslSocket *socket)
{
    QByteArray &puffer = m_puffer[socket];
    puffer += socket->readAll();
    if (!puffer.contains("\r\n\r\n"))
        return;
    // "GET /a HTTP/1.1" is recorded as "GET /a". value() yields an empty array for a missing part,
    // where an index would run past the end.
    const QList<QByteArray> anfrage = puffer.left(puffer.indexOf("\r\n")).split(' ');
    anfragen.append(anfrage.value(0) + ' ' + anfrage.value(1));
    if (const auto takt = m_troepfeln.find(anfrage.value(1)); takt != m_troepfeln.end()) {
        socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        auto *uhr = new QTimer(socket);
        QObject::connect(uhr, &QTimer::timeout, socket, [socket] { socket->write("x"); });
        uhr->start(takt->second);
        return;
    }
    if (m_kopf_ohne_ende.contains(anfrage.value(1))) {
        // One field is 12 + 1000 + 2 bytes, so a block of 16 has 16224. A new block is added only
        // while less than one is outstanding, which keeps the queue small however long the client
        // reads.
        const QByteArray felder
            = QByteArray("X-Fuellung: " + QByteArray(1000, 'a') + "\r\n").repeated(16);
        // Waits for the bytes to reach the network: the plain text is taken at
        // once, whatever the client reads.
        const auto nachlegen = [socket, felder] {
            if (socket->bytesToWrite() + socket->encryptedBytesToWrite() < felder.size())
                socket->write(felder);
        };
        QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, nachlegen);
        socket->write("HTTP/1.1 200 OK\r\n");
        nachlegen();
        return;
    }
    const auto antwort = m_antworten.find(anfrage.value(1));
    socket->write(antwort != m_antworten.end()
            ? antwort->second
            : QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n"
                         "Connection: close\r\n\r\n"));
    // Qt sends what is still queued before it closes the connection.
    socket->disconnectFromHost();
}
