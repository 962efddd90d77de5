#pragma once

#include <QByteArray>
#include <QList>
#include <QSslServer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <map>

class QSslSocket;

// Certificates made with openssl for this test run only, in a temporary
// folder: a CA with a server certificate for 127.0.0.1, and a second CA that
// the check does not trust with a certificate of its own.
class TestZertifikate
{
public:
    TestZertifikate();

    bool ok() const { return m_ok; }
    QString pfad(const QString &name) const { return m_ordner.filePath(name); }

private:
    bool openssl(const QStringList &argumente);
    bool erzeuge_ca(const QString &name);
    bool erzeuge_server(const QString &ca, const QString &name);

    QTemporaryDir m_ordner;
    bool m_ok = false;
};

// A small HTTPS server on 127.0.0.1 that answers each path with a prepared
// answer (404 for any other) and records the request lines.
class TestServer
{
public:
    // Serves with the certificate `name` of `zertifikate`.
    TestServer(const TestZertifikate &zertifikate, const QString &name);

    QString adresse(const QString &pfad, const QString &host = QStringLiteral("127.0.0.1")) const;

    void antworte(const QByteArray &pfad, const QByteArray &status, const QByteArray &koerper,
        const QByteArray &kopf = {});
    // Exactly these bytes, then the connection is closed.
    void antworte_roh(const QByteArray &pfad, const QByteArray &antwort);
    // A header without length, then one byte every `takt`, never ending.
    void troepfle(const QByteArray &pfad, std::chrono::milliseconds takt);
    // A status line, then header fields as fast as the client takes them,
    // never ending.
    void kopf_ohne_ende(const QByteArray &pfad);

    QList<QByteArray> anfragen;

private:
    void lies(QSslSocket *socket);

    QSslServer m_server;
    std::map<QByteArray, QByteArray> m_antworten;
    std::map<QByteArray, std::chrono::milliseconds> m_troepfeln;
    QList<QByteArray> m_kopf_ohne_ende;
    std::map<QSslSocket *, QByteArray> m_puffer;
};
