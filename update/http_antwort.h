#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <utility>

namespace zensomat {

// Reads one HTTP/1.1 response as its bytes arrive, and never keeps more than
// its bounds allow: the status line and header fields, interim 1xx answers
// and trailers included, at most `max_kopf` bytes; the body at most
// `max_koerper` bytes once the chunked coding is taken off. The body of an
// answer outside 200–299 (a redirect, an error page) is not read: the answer
// is complete with its header.
class HttpAntwortLeser
{
public:
    enum class Stand { Weiter, Fertig, Fehler };

    HttpAntwortLeser(qint64 max_kopf, qint64 max_koerper);

    // The next bytes as received; bytes after the end of the answer are ignored.
    Stand lies(QByteArrayView daten);
    // The server closed the connection: the end of a body without length.
    Stand geschlossen();

    Stand stand() const { return m_stand; }
    // The final answer's status code, once its status line is read.
    int status() const { return m_status; }
    // The value of the header field `name` (lower case), empty when missing.
    QByteArray feld(QByteArrayView name) const;
    // What has arrived of the body; empty once Fehler.
    const QByteArray &koerper() const { return m_koerper; }
    // Once Fehler: kind and text, as the update log shows them.
    const QString &fehler() const { return m_fehler; }

private:
    enum class Teil { Kopf, Laenge, BisZumSchluss, Stueckgroesse, Stueck, StueckEnde, Anhang };

    qsizetype lies_zeile(QByteArrayView daten, qint64 grenze, const QString &zu_lang);
    void kopfzeile(QByteArrayView zeile);
    void kopf_ende();
    void stueckgroesse(QByteArrayView zeile);
    qsizetype lies_koerper(QByteArrayView daten);
    void scheitere(const QString &fehler);
    void zu_gross();

    const qint64 m_max_kopf;
    const qint64 m_max_koerper;
    Teil m_teil = Teil::Kopf;
    Stand m_stand = Stand::Weiter;
    QByteArray m_zeile;
    bool m_zeile_fertig = false;
    qint64 m_kopf_bytes = 0;
    int m_status = 0;
    QList<std::pair<QByteArray, QByteArray>> m_felder;
    // Bytes still to come in the body or the current chunk.
    qint64 m_rest = 0;
    QByteArray m_koerper;
    QString m_fehler;
};

} // namespace zensomat
