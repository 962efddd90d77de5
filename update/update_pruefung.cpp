#include "update/update_pruefung.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "config/konstanten.h"
#include "config/orte.h"
#include "update/update_log.h"

#include <QFileInfo>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace zensomat {

UpdateQuelle standard_update_quelle()
{
    return {QUrl(UPDATE_URL.toString()), BASE_DIR() + u"/update-ca.pem"_s, 5s, 20s};
}

namespace {

QString beschreibe(const std::exception &e)
{
    if (const auto *fehler = dynamic_cast<const Fehler *>(&e))
        return u"Fehler: "_s + fehler->text();
    return u"Ausnahme: "_s + QString::fromLocal8Bit(e.what());
}

QString beschreibe(
    const QNetworkReply &antwort, const UpdateQuelle &quelle, const QString &abbruchgrund)
{
    // Aborted by the body cap or the overall limit, or else by the transfer time-out.
    if (antwort.error() == QNetworkReply::OperationCanceledError && !abbruchgrund.isEmpty())
        return abbruchgrund;
    if (antwort.error() == QNetworkReply::OperationCanceledError)
        return u"TimeoutError: keine Antwort innerhalb von %1 ms"_s.arg(quelle.zeitlimit.count());
    const char *art
        = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(antwort.error());
    return QString::fromLatin1(art ? art : "NetworkError") + u": "_s + antwort.errorString();
}

QSslConfiguration tls_fuer(const UpdateQuelle &quelle)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (QFileInfo::exists(quelle.ca_datei)) {
        const QList<QSslCertificate> eigene
            = QSslCertificate::fromData(lies_datei(quelle.ca_datei), QSsl::Pem);
        // A file that holds no authority must not fall back to the system's.
        if (eigene.isEmpty())
            throw Fehler(u"In „%1“ steht kein CA-Zertifikat."_s.arg(quelle.ca_datei));
        // Also ends the loading of system authorities on demand.
        tls.setCaCertificates(eigene);
    }
    return tls;
}

} // namespace

void hole_update_datei(const UpdateQuelle &quelle, QObject *kontext,
    std::function<void(const QByteArray &)> fertig,
    std::function<void(const QString &)> fehlgeschlagen)
{
    QNetworkRequest anfrage(quelle.url);
    anfrage.setSslConfiguration(tls_fuer(quelle));
    anfrage.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Runs from the start of the request and again after every piece of data.
    anfrage.setTransferTimeout(static_cast<int>(quelle.zeitlimit.count()));

    auto *netz = new QNetworkAccessManager(kontext);
    netz->setProxy(QNetworkProxy::NoProxy);
    QNetworkReply *antwort = netz->get(anfrage);
    // Why the request was aborted here; shared by the handlers below.
    auto abbruchgrund = std::make_shared<QString>();
    const auto abbrechen = [antwort, abbruchgrund](const QString &grund) {
        if (abbruchgrund->isEmpty()) {
            *abbruchgrund = grund;
            antwort->abort();
        }
    };
    // The body stays unread until the end, so what is available is all
    // received so far, after any decompression; a declared length over the
    // cap ends the request before its body arrives.
    QObject::connect(antwort, &QNetworkReply::metaDataChanged, netz, [antwort, abbrechen] {
        if (antwort->header(QNetworkRequest::ContentLengthHeader).toLongLong() > UPDATE_MAX_BYTES)
            abbrechen(u"TooLargeError: Antwort größer als %1 Bytes"_s.arg(UPDATE_MAX_BYTES));
    });
    QObject::connect(antwort, &QNetworkReply::readyRead, netz, [antwort, abbrechen] {
        if (antwort->bytesAvailable() > UPDATE_MAX_BYTES)
            abbrechen(u"TooLargeError: Antwort größer als %1 Bytes"_s.arg(UPDATE_MAX_BYTES));
    });
    auto *gesamtuhr = new QTimer(antwort);
    gesamtuhr->setSingleShot(true);
    QObject::connect(gesamtuhr, &QTimer::timeout, netz, [abbrechen, quelle] {
        abbrechen(u"TimeoutError: keine vollständige Antwort innerhalb von %1 ms"_s.arg(
            quelle.gesamtlimit.count()));
    });
    gesamtuhr->start(quelle.gesamtlimit);
    QObject::connect(antwort, &QNetworkReply::finished, netz,
        [antwort, netz, quelle, abbruchgrund, fertig = std::move(fertig),
            fehlgeschlagen = std::move(fehlgeschlagen)] {
            // Closes the connection together with the reply.
            netz->deleteLater();
            const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (antwort->error() != QNetworkReply::NoError)
                fehlgeschlagen(beschreibe(*antwort, quelle, *abbruchgrund));
            else if (status < 200 || status > 299)
                fehlgeschlagen(u"HTTPError: HTTP-Status %1"_s.arg(status));
            else
                fertig(antwort->readAll());
        });
}

bool update_beim_start(const Einstellungen &einstellungen)
{
    return einstellungen.wert(u"update"_s, u"beim_start_pruefen"_s) != u"nein";
}

void setze_update_beim_start(Einstellungen &einstellungen, bool an)
{
    einstellungen.setze(u"update"_s, u"beim_start_pruefen"_s, an ? u"ja"_s : u"nein"_s);
}

void starte_update_pruefung(const UpdateQuelle &quelle, QObject *kontext,
    std::function<void(const UpdateDaten &)> zeige_hinweis)
{
    if (!update_beim_start(APP_CONFIG))
        return;
    const QString version = zitiert(VERSION.toString());
    log(u"pruefe_update() gestartet, VERSION="_s + version);
    const auto scheitern = [](const QString &e) { log(u"Fehler bei pruefe_update(): "_s + e); };
    const auto auswerten
        = [zeige_hinweis = std::move(zeige_hinweis), version, scheitern](const QByteArray &daten) {
              try {
                  const UpdateDaten neu = update_daten(daten);
                  log(u"Update-Daten: neue_version=%1, VERSION=%2"_s.arg(
                      zitiert(neu.neue_version), version));
                  switch (entscheide_update(neu.neue_version, VERSION)) {
                  case UpdateEntscheidung::KeineVersion:
                      log(u"Abbruch: keine 'version' im Update-File gefunden."_s);
                      return;
                  case UpdateEntscheidung::Aktuell:
                      log(u"Abbruch: Version ist bereits aktuell."_s);
                      return;
                  case UpdateEntscheidung::Anzeigen:
                      break;
                  }
                  zeige_hinweis(neu);
              } catch (const std::exception &e) {
                  scheitern(beschreibe(e));
              }
          };
    try {
        hole_update_datei(quelle, kontext, auswerten, scheitern);
    } catch (const std::exception &e) {
        scheitern(beschreibe(e));
    }
}

} // namespace zensomat
