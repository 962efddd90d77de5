/*
 * Runs the update check from the settings switch to the notice callback. starte_update_pruefung
 * starts the request and returns; the answer arrives later on the event loop, where it is parsed,
 * compared with VERSION and, if different, passed to the callback. Failures of the request, of its
 * setup and of the evaluation all end in the same log line. The certificate rules are built anew
 * for each request.
 */
#include "update/update_pruefung.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "config/konstanten.h"
#include "config/orte.h"
#include "update/http_abruf.h"
#include "update/update_log.h"

#include <QFileInfo>
#include <QSslCertificate>
#include <QSslConfiguration>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace zensomat {

UpdateQuelle standard_update_quelle()
{
    // Filled by position: the last two values are both durations, first the limit per read, then
    // the one for the whole request.
    return {QUrl(UPDATE_URL.toString()), BASE_DIR() + u"/update-ca.pem"_s, 5s, 20s};
}

namespace {

QString beschreibe(const std::exception &e)
{
    // The pointer form of dynamic_cast gives null for other exception types, which then fall
    // through to what().
    if (const auto *fehler = dynamic_cast<const Fehler *>(&e))
        return u"Fehler: "_s + fehler->text();
    return u"Ausnahme: "_s + QString::fromLocal8Bit(e.what());
}

QSslConfiguration tls_fuer(const UpdateQuelle &quelle)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Set explicitly, so that verification does not depend on what the application's default
    // configuration says. The change affects only this local copy.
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
    // tls_fuer runs before hole_http is entered, so an unusable CA file throws to the caller with
    // no request begun and without calling `fehlgeschlagen`.
    hole_http(quelle.url, tls_fuer(quelle),
        {UPDATE_MAX_KOPF_BYTES, UPDATE_MAX_BYTES, quelle.zeitlimit, quelle.gesamtlimit,
            UPDATE_MAX_UMLEITUNGEN},
        kontext, std::move(fertig), std::move(fehlgeschlagen));
}

bool update_beim_start(const Einstellungen &einstellungen)
{
    // Only the exact text "nein" switches the check off; any other value leaves it on.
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
    // Owns copies of all it uses, because it runs after this function has returned and its locals
    // are gone.
    const auto auswerten
        = [zeige_hinweis = std::move(zeige_hinweis), version, scheitern](const QByteArray &daten) {
              // The outer try has long been left when the answer arrives, so exceptions must be
              // caught here; they must not pass through Qt's event loop.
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
                      // Leaves only the switch; the other two cases return and so skip the
                      // callback.
                      break;
                  }
                  zeige_hinweis(neu);
              } catch (const std::exception &e) {
                  scheitern(beschreibe(e));
              }
          };
    // Covers what is thrown while the request is being set up, such as the Fehler from tls_fuer.
    try {
        hole_update_datei(quelle, kontext, auswerten, scheitern);
    } catch (const std::exception &e) {
        scheitern(beschreibe(e));
    }
}

} // namespace zensomat
