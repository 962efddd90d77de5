/*
 * Drives the update check and its notice bar through real main windows, mostly against a local
 * HTTPS server with prepared answers. A check runs in the event loop and leaves its trace in the
 * update log, so a test removes the log, starts the check, waits for a closing message and then
 * compares the lines. The bar is then looked up among the window's children, and addresses it
 * opens are read from `geoeffnet`. The two start-up tests at the end need no server answer: they
 * only observe when a connection is tried, and whether one is.
 */
#include "config/konstanten.h"
#include "config/orte.h"
#include "guihilfe.h"
#include "https_testserver.h"
#include "update/update_hinweis.h"
#include "update/update_log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace zensomat;

namespace {

const QString hinweis_titel = u"🆕 Update verfügbar"_s;

// The log's messages without their time stamps.
QStringList log_meldungen()
{
    // A log that does not exist gives an empty list, the same as an empty log, so tests can remove
    // the file and compare with an empty QStringList.
    QFile datei(UPDATE_LOG_FILE());
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    QStringList meldungen;
    // Only the text up to the first "] " is cut: "[12:00] a] b" gives "a] b". A line without "] "
    // becomes an empty message but still counts as an entry.
    for (const QString &zeile : QString::fromUtf8(datei.readAll()).split(u'\n', Qt::SkipEmptyParts))
        meldungen << zeile.section(u"] "_s, 1);
    return meldungen;
}

// Judges by the last line alone, so a log left from an earlier check would end the wait at once.
// Callers therefore remove the file before they start a check.
bool pruefung_beendet()
{
    // On an empty log the index is -1, for which value() gives an empty string; none of the
    // prefixes match and the wait goes on.
    const QString letzte = log_meldungen().value(log_meldungen().size() - 1);
    return letzte.startsWith(u"Abbruch: "_s) || letzte.startsWith(u"Fehler bei "_s)
        || letzte == u"Update-Dialog wurde angezeigt."_s;
}

} // namespace

class UpdateHinweisFenster : public MitHauptfenster
{
protected:
    // Counts only the bars on screen; one that exists but is hidden does not count as shown to the
    // user.
    QList<QWidget *> hinweise() const
    {
        QList<QWidget *> gefunden;
        for (UpdateHinweis *w : root->findChildren<UpdateHinweis *>()) {
            if (w->isVisible())
                gefunden.append(w);
        }
        return gefunden;
    }

    // The order of the labels is what the tests index by: 0 the heading, 1 the version, 2 the
    // note, 3 the question.
    static QStringList texte(QWidget *fenster)
    {
        QStringList t;
        for (QLabel *label : fenster->findChildren<QLabel *>())
            t << label->text();
        return t;
    }

    // Same order as findChildren<QPushButton *>(), so an index found here fits that list too: 0
    // downloads, 1 reminds later, 2 closes.
    static QStringList knopftexte(QWidget *fenster)
    {
        QStringList t;
        for (QPushButton *knopf : fenster->findChildren<QPushButton *>())
            t << knopf->text();
        return t;
    }
};

TEST_F(UpdateHinweisFenster, BalkenImHauptfensterMitTextenUndKnoepfen)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    // The QPointer turns null when the bar is destroyed, which is how the tests notice that a bar
    // has closed itself.
    QPointer<UpdateHinweis> hinweis = new UpdateHinweis(root.get(), {u"1.5.0"_s, {}, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return hinweis->isVisible(); }));
    // A bar in the main window above the screen: no window, nothing modal.
    EXPECT_FALSE(hinweis->isWindow());
    EXPECT_EQ(hinweis->window(), root.get());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The two widgets have different parents, so both positions are mapped to the main window
    // before they are compared.
    EXPECT_LT(
        hinweis->mapTo(root.get(), QPoint()).y(), view->content->mapTo(root.get(), QPoint()).y());
    // A button narrower than its size hint would have its caption cut off.
    for (QPushButton *knopf : hinweis->findChildren<QPushButton *>())
        EXPECT_GE(knopf->width(), knopf->sizeHint().width()) << knopf->text().toStdString();
    // The note was passed empty, and the bar puts a standard sentence in its place; the third
    // label is never blank.
    EXPECT_EQ(texte(hinweis),
        (QStringList {u"Neue Version verfügbar:"_s, u"Version 1.5.0"_s,
            u"Es liegt eine neue Version vor."_s,
            u"Möchtest du die neue Version jetzt herunterladen?"_s}));
    EXPECT_EQ(knopftexte(hinweis),
        (QStringList {
            u"⬇️  Jetzt herunterladen"_s, u"🔁  Später erinnern"_s, u"❌  Schließen"_s}));
    // Measured while a bar with short texts is in the window, as the width that the overlong notes
    // below must not change.
    const QSize mit_hinweis = root->sizeHint();
    hinweis->schliesse();
    // The bar goes only once the event loop runs. Without the wait it could still be in the layout
    // when the next size hints are taken.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hinweis; }));

    // A note far too long keeps the bar's height.
    auto *lang = new UpdateHinweis(root.get(), {u"2"_s, QString(2000, u'x'), {}});
    // The 400 blanks are 200 pairs, each replaced by "ab", so this is one word of 400 characters
    // with no place to break. Its bar must be as high as the one with 2000 characters.
    auto *sehr_lang
        = new UpdateHinweis(root.get(), {u"2"_s, QString(400, u' ').replace(u"  "_s, u"ab"_s), {}});
    EXPECT_EQ(texte(lang).value(2), QString(2000, u'x'));
    // It is cut on screen and never widens the window; the whole text is in
    // the tooltip and the screen reader's description.
    EXPECT_EQ(root->sizeHint().width(), mit_hinweis.width());
    // The note is the third label. value() gives null if there are fewer, which the assertion
    // below reports before the pointer is used.
    const QLabel *notiz = lang->findChildren<QLabel *>().value(2);
    ASSERT_NE(notiz, nullptr);
    EXPECT_EQ(notiz->toolTip(), QString(2000, u'x'));
    EXPECT_EQ(notiz->accessibleDescription(), QString(2000, u'x'));
    EXPECT_EQ(lang->sizeHint().height(), sehr_lang->sizeHint().height());
    EXPECT_LE(mit_hinweis.height(), root->minimumSizeHint().height() + lang->sizeHint().height());
}

TEST_F(UpdateHinweisFenster, ServertextBleibtKlartext)
{
    // Version and note come from the server, so both carry markup here. The labels must hold it
    // unchanged, and als_html_gezeigt() must find no label that renders it.
    const QString warnung = u"<h1 style=\"color:red\">Sicherheitswarnung!</h1>"_s;
    auto *hinweis = new UpdateHinweis(root.get(), {u"<b>2</b>"_s, warnung, {}});
    EXPECT_EQ(texte(hinweis).mid(1, 2), (QStringList {u"Version <b>2</b>"_s, warnung}));
    EXPECT_EQ(als_html_gezeigt(hinweis), QStringList());
}

TEST_F(UpdateHinweisFenster, SchliessenOeffnetNichts)
{
    for (const QString &knopf : {u"🔁  Später erinnern"_s, u"❌  Schließen"_s}) {
        // A valid address is given on purpose: with an empty one nothing would be opened whichever
        // button was pressed, and the check on `geoeffnet` would prove nothing.
        QPointer<UpdateHinweis> hinweis
            = new UpdateHinweis(root.get(), {u"1.7.0"_s, {}, u"https://kreidora.de/d"_s});
        // The caption's index picks the button, since both lists have the same order. An unknown
        // caption gives -1, which at() does not accept.
        QTest::mouseClick(
            hinweis->findChildren<QPushButton *>().at(knopftexte(hinweis).indexOf(knopf)),
            Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !hinweis; }));
    }
    EXPECT_TRUE(geoeffnet.isEmpty());
    // The room for it goes with the last bar.
    EXPECT_FALSE(finde(u"hinweise"_s)->isVisible());
}

TEST_F(UpdateHinweisFenster, HerunterladenOeffnetNurWebadressen)
{
    // Each case pairs the address in the update data with the one expected to be opened; an empty
    // second value means that nothing may open. The upper-case "HTTP" comes back in lower case
    // because QUrl normalises the scheme, and "https:ohne-host" has an allowed scheme but no host.
    const struct
    {
        QString url;
        // Inside the loop, `fall.geoeffnet` is the expected address, while plain `geoeffnet` is
        // the fixture's list of what was really opened.
        QString geoeffnet;
    } faelle[] = {
        {u"https://kreidora.de/download?v=1.7.0&os=linux"_s,
            u"https://kreidora.de/download?v=1.7.0&os=linux"_s},
        {u"HTTP://kreidora.de/d"_s, u"http://kreidora.de/d"_s},
        {u"file:///etc/passwd"_s, {}},
        {u"zensomat-handler://start"_s, {}},
        {u"https:ohne-host"_s, {}},
        {u""_s, {}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.url.toStdString());
        // List and log are emptied for every case, because the checks below expect exactly one
        // entry or none.
        geoeffnet.clear();
        QFile::remove(UPDATE_LOG_FILE());
        QPointer<UpdateHinweis> hinweis = new UpdateHinweis(root.get(), {u"1.7.0"_s, {}, fall.url});
        QTest::mouseClick(hinweis->findChildren<QPushButton *>().at(0), Qt::LeftButton);
        // The bar closes after the click in all cases, also when the address was refused.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !hinweis; }));
        if (fall.geoeffnet.isEmpty()) {
            EXPECT_TRUE(geoeffnet.isEmpty());
        } else {
            ASSERT_EQ(geoeffnet.size(), 1);
            EXPECT_EQ(geoeffnet[0].first, OeffnenArt::Adresse);
            EXPECT_EQ(geoeffnet[0].second, fall.geoeffnet);
        }
        // A refused address is logged; an empty one is simply nothing to open.
        const bool verweigert = fall.geoeffnet.isEmpty() && !fall.url.isEmpty();
        EXPECT_EQ(log_meldungen(),
            verweigert ? QStringList {u"Download-Adresse nicht geöffnet, nur http und https sind "
                                      u"erlaubt: '"_s
                + fall.url + u"'"_s}
                       : QStringList {});
    }
}

// Adds to the main window what a check over HTTPS needs: certificates, a source pointing at the
// test server, and pruefe(), which runs one check to its end.
class UpdatePruefung : public UpdateHinweisFenster
{
protected:
    // Made once and shared by all tests of the suite, since the certificates are generated with
    // openssl and no test changes them.
    static void SetUpTestSuite() { zertifikate = std::make_unique<TestZertifikate>(); }
    static void TearDownTestSuite() { zertifikate.reset(); }

    void SetUp() override
    {
        UpdateHinweisFenster::SetUp();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs with
        // half-made certificates.
        ASSERT_TRUE(zertifikate->ok()) << "openssl konnte keine Testzertifikate erzeugen";
    }

    // `zeitlimit` bounds the wait for the next piece of the answer, `gesamtlimit` the whole
    // exchange. The source trusts the test's own CA file, without which the handshake with the
    // test server would fail.
    UpdateQuelle quelle(const QString &url, std::chrono::milliseconds zeitlimit = 5s,
        std::chrono::milliseconds gesamtlimit = 20s) const
    {
        return {QUrl(url), zertifikate->pfad(u"ca.pem"_s), zeitlimit, gesamtlimit};
    }

    // Runs the check and gives the log once the check has ended.
    QStringList pruefe(const UpdateQuelle &q)
    {
        // Must come before the check: pruefung_beendet() looks at the last line and would
        // otherwise take the end of the previous check for this one.
        QFile::remove(UPDATE_LOG_FILE());
        pruefe_update(root.get(), q);
        // Not fatal, so after a time-out the caller still gets the lines written so far and shows
        // them in its own comparison.
        EXPECT_TRUE(QTest::qWaitFor(pruefung_beendet, 10000));
        return log_meldungen();
    }

    static inline std::unique_ptr<TestZertifikate> zertifikate;
    const QString pfad = u"/files/downloads/update.txt"_s;
    // The first line each check writes. Tests put it in front of the lines they expect.
    const QString start = u"pruefe_update() gestartet, VERSION='%1'"_s.arg(VERSION);
};

TEST_F(UpdatePruefung, NeueVersionZeigtDenHinweis)
{
    TestServer server(*zertifikate, u"server"_s);
    // The body mixes what the parser has to cope with: a byte order mark, blanks around "=", CRLF
    // line ends, UTF-8, a second "=" within the address and no line end at the close. The literal
    // is split before "e" because "e" is a hex digit and would otherwise be read as part of the
    // escape \x9F.
    server.antworte(pfad.toUtf8(), "200 OK",
        "\xEF\xBB\xBFversion = 1.7.0\r\nnotes=Gr\xC3\xBC\xC3\x9F"
        "e\r\nurl=https://kreidora.de/d?v=1");
    EXPECT_EQ(pruefe(quelle(server.adresse(pfad))),
        (QStringList {start, u"Update-Daten: neue_version='1.7.0', VERSION='%1'"_s.arg(VERSION),
            u"Update-Dialog wurde angezeigt."_s}));
    // Exactly one request may reach the server for one check.
    EXPECT_EQ(server.anfragen, (QList<QByteArray> {"GET /files/downloads/update.txt"}));
    ASSERT_EQ(hinweise().size(), 1);
    EXPECT_EQ(texte(hinweise()[0]).mid(1, 2), (QStringList {u"Version 1.7.0"_s, u"Grüße"_s}));

    QTest::mouseClick(hinweise()[0]->findChildren<QPushButton *>().at(0), Qt::LeftButton);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0].second, u"https://kreidora.de/d?v=1"_s);
}

TEST_F(UpdatePruefung, HinweisWartetAufTippruheUndNimmtKeineTaste)
{
    TestServer server(*zertifikate, u"server"_s);
    server.antworte(pfad.toUtf8(), "200 OK", "version=1.7.0\nurl=https://kreidora.de/d");
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    auto *name = finde<QLineEdit>(u"e_name"_s);
    ASSERT_TRUE(name->hasFocus());

    // A name typed a key every 100 ms while the answer arrives.
    const QString getippt = u"Maximiliane Berg"_s;
    int gesendet = 0;
    QTimer tipper;
    // Each tick sends one character; the tick after the last one stops the timer. `gesendet` thus
    // ends at the length of the name, which the test compares later.
    QObject::connect(&tipper, &QTimer::timeout, [&] {
        if (gesendet == getippt.size()) {
            tipper.stop();
            return;
        }
        // The key goes to whatever has the focus at that moment. Had the notice taken the focus,
        // the rest of the name would be absent from the field.
        QTest::keyClick(QApplication::focusWidget(), getippt.at(gesendet).toLatin1());
        ++gesendet;
    });
    QFile::remove(UPDATE_LOG_FILE());
    tipper.start(100);
    // The quiet time of 500 ms is longer than the 100 ms between keys, so the notice cannot slip
    // in between two of them. With 16 characters the last key comes after about 1.6 s, and the
    // notice no earlier than about 2.1 s.
    pruefe_update(root.get(), quelle(server.adresse(pfad)), 500ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hinweise().isEmpty(); }, 10000));
    // Proves the order: when the notice appeared, the whole name had already been typed.
    EXPECT_EQ(gesendet, getippt.size());
    EXPECT_EQ(name->text(), getippt);
    EXPECT_EQ(log_meldungen().last(), u"Update-Dialog wurde angezeigt."_s);

    // The keys stay in the field: typed on, with blanks and Return, they
    // press nothing in the notice.
    QWidget *hinweis = hinweise()[0];
    // A blank is the key that would press a focused button, so it is sent before and after a
    // letter.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_A, Qt::Key_Space})
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(name->text(), getippt + u" a "_s);
    // Return moves on to the points, as without the notice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), finde(u"e_punkte"_s));
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_TRUE(geoeffnet.isEmpty());
}

// However the notice is touched, the keyboard does not go to it: not when
// the window is activated, not by a click on its text or on a button.
TEST_F(UpdateHinweisFenster, NimmtDieTastaturNie)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    auto *name = finde<QLineEdit>(u"e_name"_s);
    name->setFocus();
    QPointer<UpdateHinweis> hinweis
        = new UpdateHinweis(root.get(), {u"1.7.0"_s, {}, u"https://kreidora.de/d"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return hinweis->isVisible(); }));
    // The window is activated again while the bar is showing, because activation is a moment at
    // which Qt may hand the focus to a child.
    QApplication::setActiveWindow(hinweis->window());
    root->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == root.get(); }));
    QTest::mouseClick(hinweis->findChildren<QLabel *>().at(0), Qt::LeftButton);
    QTest::mouseClick(hinweis.data(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), name);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Return moves the focus on from the name field, so this only asks that the new holder lies
    // outside the bar. For the same reason the field gets the focus back before the last click.
    EXPECT_FALSE(hinweis->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_TRUE(hinweis->isVisible());

    // A click on "Schließen" closes it and leaves the keys in the field.
    name->setFocus();
    QTest::mouseClick(hinweis->findChildren<QPushButton *>().at(2), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hinweis; }));
    EXPECT_EQ(QApplication::focusWidget(), name);
}

TEST_F(UpdatePruefung, UmleitungWirdGefolgt)
{
    TestServer server(*zertifikate, u"server"_s);
    // The first target is relative and has to be resolved against the current address: "alt" seen
    // from /relativ is /alt. The second is absolute.
    server.antworte("/relativ", "301 Moved Permanently", {}, "Location: alt\r\n");
    server.antworte("/alt", "302 Found", {}, "Location: " + server.adresse(pfad).toUtf8() + "\r\n");
    // The server offers the running version, so the check must end with "bereits aktuell" and
    // without a notice.
    server.antworte(pfad.toUtf8(), "200 OK", "version=" + VERSION.toUtf8() + "\n");
    // Both %1 in the expected line are filled by the one arg() call.
    EXPECT_EQ(pruefe(quelle(server.adresse(u"/relativ"_s))),
        (QStringList {start, u"Update-Daten: neue_version='%1', VERSION='%1'"_s.arg(VERSION),
            u"Abbruch: Version ist bereits aktuell."_s}));
    EXPECT_EQ(server.anfragen,
        (QList<QByteArray> {"GET /relativ", "GET /alt", "GET /files/downloads/update.txt"}));
    EXPECT_TRUE(hinweise().isEmpty());
}

TEST_F(UpdatePruefung, VersionMitTabUndAnfuehrungszeichenImLog)
{
    TestServer server(*zertifikate, u"server"_s);
    // A tab in the version must not reach the log raw: it is written as a backslash and "t", while
    // the quotation marks stay as they are.
    server.antworte(pfad.toUtf8(), "200 OK", "version=1.7\t\"beta\"\nnotes=x");
    EXPECT_EQ(pruefe(quelle(server.adresse(pfad))).value(1),
        u"Update-Daten: neue_version='1.7\\t\"beta\"', VERSION='%1'"_s.arg(VERSION));
}

TEST_F(UpdatePruefung, FehlschlaegeWerdenNurGeloggt)
{
    TestServer server(*zertifikate, u"server"_s);
    // Presents a certificate that the CA file used by quelle() does not vouch for.
    TestServer fremd(*zertifikate, u"fremd-server"_s);
    // Both servers offer a newer version, so a check that wrongly went on would show itself by a
    // notice.
    server.antworte(pfad.toUtf8(), "200 OK", "version=1.7.0");
    fremd.antworte(pfad.toUtf8(), "200 OK", "version=1.7.0");
    server.antworte("/kaputt", "500 Internal Server Error", "version=1.7.0");
    server.antworte("/nicht-geaendert", "304 Not Modified", {});
    // Leads from https to plain http on the same port. The check must refuse this by itself and
    // not just fail to connect.
    server.antworte("/unsicher", "302 Found", {},
        "Location: http://127.0.0.1:" + QByteArray::number(QUrl(server.adresse(pfad)).port())
            + "/files/downloads/update.txt\r\n");
    server.antworte("/kreis", "307 Temporary Redirect", {}, "Location: /kreis\r\n");
    // Accepts connections and never says a word.
    QTcpServer stumm;
    ASSERT_TRUE(stumm.listen(QHostAddress::LocalHost));
    // Nobody listens on a port that was just given back.
    QTcpServer geschlossen;
    ASSERT_TRUE(geschlossen.listen(QHostAddress::LocalHost));
    // The port has to be read before close(), after which the server no longer reports one.
    const quint16 zu = geschlossen.serverPort();
    geschlossen.close();
    const QString ohne_ca = QDir(home()).filePath(u"leer.pem"_s);
    schreibe(ohne_ca, "kein Zertifikat");

    // `fehler` is only the beginning of the message, since the text after it may come from Qt or
    // the system. "/fehlt" has no prepared answer, and the server replies with 404.
    const struct
    {
        const char *name;
        UpdateQuelle quelle;
        QString fehler;
    } faelle[] = {
        {"fremde CA", quelle(fremd.adresse(pfad)), u"SslHandshakeFailedError: "_s},
        {"falscher Hostname", quelle(server.adresse(pfad, u"localhost"_s)),
            u"SslHandshakeFailedError: "_s},
        {"eigene CA-Datei ohne Zertifikat", {QUrl(server.adresse(pfad)), ohne_ca, 5s, 20s},
            u"Fehler: In „"_s},
        {"HTTP 404", quelle(server.adresse(u"/fehlt"_s)), u"ContentNotFoundError: "_s},
        {"HTTP 500", quelle(server.adresse(u"/kaputt"_s)), u"InternalServerError: "_s},
        {"HTTP 304", quelle(server.adresse(u"/nicht-geaendert"_s)),
            u"HTTPError: HTTP-Status 304"_s},
        {"Umleitung auf http", quelle(server.adresse(u"/unsicher"_s)),
            u"InsecureRedirectError: "_s},
        {"Umleitung im Kreis", quelle(server.adresse(u"/kreis"_s)),
            u"TooManyRedirectsError: mehr als 10 Umleitungen"_s},
        {"Verbindung abgelehnt", quelle(u"https://127.0.0.1:%1/x"_s.arg(zu)),
            u"ConnectionRefusedError: "_s},
        {"keine Antwort", quelle(u"https://127.0.0.1:%1/x"_s.arg(stumm.serverPort()), 300ms),
            u"TimeoutError: keine Antwort innerhalb von 300 ms"_s},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QStringList meldungen = pruefe(fall.quelle);
        // Two lines are expected, the start and the error. The assertion is fatal because
        // meldungen[1] is read next.
        ASSERT_EQ(meldungen.size(), 2) << meldungen.join(u'\n').toStdString();
        EXPECT_EQ(meldungen[0], start);
        EXPECT_TRUE(meldungen[1].startsWith(u"Fehler bei pruefe_update(): "_s + fall.fehler))
            << meldungen[1].toStdString();
    }
    EXPECT_TRUE(hinweise().isEmpty());
    // Outside the loop this name is no longer the local log but the fixture's own list, which must
    // have stayed empty: failures are not shown to the user.
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(UpdatePruefung, KoerperUndDauerSindBegrenzt)
{
    TestServer server(*zertifikate, u"server"_s);
    // A valid update file padded to the given size.
    const auto datei = [](qsizetype groesse) {
        QByteArray text = "version=" + VERSION.toUtf8() + "\nnotes=";
        return text + QByteArray(groesse - text.size(), 'x');
    };
    // This pair marks the border: a body of exactly the maximum is read, one byte more is refused.
    server.antworte("/genau", "200 OK", datei(UPDATE_MAX_BYTES));
    server.antworte("/zu-gross", "200 OK", datei(UPDATE_MAX_BYTES + 1));
    // Without a length the cap must hold while the body arrives.
    server.antworte_roh("/ohne-laenge",
        "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + datei(UPDATE_MAX_BYTES + 1));
    // Claims a huge body and sends only its start.
    server.antworte_roh("/angekuendigt",
        "HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\nConnection: close\r\n\r\n" + datei(100));
    // Each byte comes well within the read time-out.
    server.troepfle("/tropfen", 50ms);
    server.kopf_ohne_ende("/kopf-ohne-ende");
    // The chunked coding, with the cap on what it carries.
    const auto stueckweise = [](const QByteArray &koerper) {
        const QByteArray haelfte = koerper.left(koerper.size() / 2);
        const QByteArray rest = koerper.mid(haelfte.size());
        return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
            + QByteArray::number(haelfte.size(), 16) + "\r\n" + haelfte + "\r\n"
            + QByteArray::number(rest.size(), 16) + "\r\n" + rest + "\r\n0\r\n\r\n";
    };
    server.antworte_roh("/stueckweise", stueckweise(datei(UPDATE_MAX_BYTES)));
    server.antworte_roh("/stueckweise-zu-gross", stueckweise(datei(UPDATE_MAX_BYTES + 1)));

    const struct
    {
        const char *name;
        UpdateQuelle quelle;
        // Only the last line is compared, since a check that gets through writes one line more
        // than one that fails.
        QString letzte;
    } faelle[] = {
        {"genau an der Grenze", quelle(server.adresse(u"/genau"_s)),
            u"Abbruch: Version ist bereits aktuell."_s},
        {"ein Byte zu viel", quelle(server.adresse(u"/zu-gross"_s)),
            u"Fehler bei pruefe_update(): TooLargeError: Antwort größer als 65536 Bytes"_s},
        {"ohne Länge zu viel", quelle(server.adresse(u"/ohne-laenge"_s)),
            u"Fehler bei pruefe_update(): TooLargeError: Antwort größer als 65536 Bytes"_s},
        {"zu große Länge angekündigt", quelle(server.adresse(u"/angekuendigt"_s)),
            u"Fehler bei pruefe_update(): TooLargeError: Antwort größer als 65536 Bytes"_s},
        {"stückweise an der Grenze", quelle(server.adresse(u"/stueckweise"_s)),
            u"Abbruch: Version ist bereits aktuell."_s},
        {"stückweise zu viel", quelle(server.adresse(u"/stueckweise-zu-gross"_s)),
            u"Fehler bei pruefe_update(): TooLargeError: Antwort größer als 65536 Bytes"_s},
        {"Kopf ohne Ende", quelle(server.adresse(u"/kopf-ohne-ende"_s)),
            u"Fehler bei pruefe_update(): TooLargeError: Antwortkopf größer als 32768 Bytes"_s},
        {"Server tröpfelt", quelle(server.adresse(u"/tropfen"_s), 1s, 600ms),
            u"Fehler bei pruefe_update(): TimeoutError: keine vollständige Antwort innerhalb "
            u"von 600 ms"_s},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QStringList meldungen = pruefe(fall.quelle);
        EXPECT_EQ(meldungen.value(meldungen.size() - 1), fall.letzte)
            << meldungen.join(u'\n').toStdString();
    }
}

// At start-up the notice waits for the default 1.5 s without a key.
TEST_F(UpdatePruefung, BeimStartWartetDerHinweisAnderthalbSekundenTippruhe)
{
    TestServer server(*zertifikate, u"server"_s);
    server.antworte(pfad.toUtf8(), "200 OK", "version=1.7.0\n");
    // start_app() starts the check itself, so pruefe() cannot be used and the log is removed by
    // hand.
    QFile::remove(UPDATE_LOG_FILE());
    QMainWindow start;
    start_app(&start, quelle(server.adresse(pfad)));
    // Waits for the second line: the new version is known by then, but the notice is still held
    // back.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return log_meldungen().value(1).startsWith(u"Update-Daten: "_s); }, 10000));
    QElapsedTimer seit_taste;
    // Shift types nothing and still counts as a key, so the quiet time starts afresh from here and
    // not from the start of the program.
    QTest::keyClick(&start, Qt::Key_Shift);
    seit_taste.start();
    // Searches the window made in this test; hinweise() only looks in the fixture's `root`.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return start.findChild<UpdateHinweis *>() != nullptr; }, 10000));
    EXPECT_GE(seit_taste.elapsed(), 1500);
    EXPECT_TRUE(start.findChild<UpdateHinweis *>()->isVisible());
    EXPECT_EQ(log_meldungen().last(), u"Update-Dialog wurde angezeigt."_s);
}

// Needs only the temporary home, because each test creates its main window itself to control the
// moment of the start.
class Programmstart : public MitTempHome
{
};

TEST_F(Programmstart, PrueftDasUpdateDreiSekundenNachDemHauptfenster)
{
    // The port is taken and given back, so the check is refused quickly and ends in an error line
    // without any server.
    QTcpServer geschlossen;
    ASSERT_TRUE(geschlossen.listen(QHostAddress::LocalHost));
    const QUrl nirgends(u"https://127.0.0.1:%1/x"_s.arg(geschlossen.serverPort()));
    geschlossen.close();

    QMainWindow root;
    QElapsedTimer uhr;
    // Started before start_app(), so the time measured covers the whole delay of the start-up
    // timer.
    uhr.start();
    start_app(&root, {nirgends, {}, 5s, 20s});
    EXPECT_TRUE(root.isVisible());
    EXPECT_NE(qobject_cast<MainView *>(root.centralWidget()), nullptr);
    // The window is up while the log is still empty: the start does not wait for the check.
    EXPECT_TRUE(log_meldungen().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor(pruefung_beendet, 10000));
    EXPECT_GE(uhr.elapsed(), 3000);
    EXPECT_EQ(log_meldungen().size(), 2);
}

TEST_F(Programmstart, AusgeschaltetWirdKeineVerbindungAufgebaut)
{
    // Never answers; it is enough to see whether a connection arrives.
    QTcpServer lauscher;
    ASSERT_TRUE(lauscher.listen(QHostAddress::LocalHost));
    const UpdateQuelle quelle {
        QUrl(u"https://127.0.0.1:%1/x"_s.arg(lauscher.serverPort())), {}, 5s, 20s};
    // Shows that the first configuration file does not name the setting, so the "on" checked next
    // comes from the default.
    const QByteArray erster_start = lies(CONFIG_INI_FILE());
    EXPECT_TRUE(update_beim_start(APP_CONFIG)) << "a file without the key means on";
    EXPECT_FALSE(erster_start.contains("update"));

    // The setting goes through the file and back, so the test also covers that "off" survives a
    // restart.
    setze_update_beim_start(APP_CONFIG, false);
    save_app_config(APP_CONFIG);
    APP_CONFIG = load_app_config();
    ASSERT_FALSE(update_beim_start(APP_CONFIG));
    QMainWindow root;
    // Tries both ways in, the start-up timer and the direct call; neither may open a connection or
    // write to the log.
    start_app(&root, quelle);
    pruefe_update(&root, quelle);
    // Past the start-up timer's 3000 ms.
    EXPECT_FALSE(QTest::qWaitFor([&] { return lauscher.hasPendingConnections(); }, 3500));
    EXPECT_TRUE(log_meldungen().isEmpty());

    // The same server sees the check once it is on again.
    setze_update_beim_start(APP_CONFIG, true);
    // The direct call does not wait for the start-up timer. It also proves that the listener would
    // have noticed a connection before.
    pruefe_update(&root, quelle);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lauscher.hasPendingConnections(); }, 5000));
}
