/*
 * Tests an incremental HTTP response reader that takes bytes as they arrive and ends up finished,
 * failed or still waiting for more. A table pairs raw responses with the state, status, body and
 * error text they must leave behind. A helper cuts each response into pieces, feeds them to a
 * fresh reader, optionally signals the closed connection and gathers the four results into one
 * comparable value. Each response goes through with three piece sizes, so the outcome may not
 * depend on where the network splits it. A second test looks at header field lookup.
 */
#include "update/http_antwort.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;
using namespace zensomat;

using Stand = HttpAntwortLeser::Stand;

namespace {

// Both limits are deliberately tiny so that short literals can cross them. Their values also stand
// as digits in the expected error texts, so change them together.
constexpr qint64 MAX_KOPF = 128;
constexpr qint64 MAX_KOERPER = 16;

// Everything compared after a run. One value per run lets a single EXPECT_EQ cover it and print
// both sides on a mismatch.
struct Ergebnis
{
    Stand stand;
    // Stays 0 until a final status line is accepted. Interim 100 responses leave it at 0, while a
    // refused 101 is kept.
    int status;
    // Expected empty in every failing row, even where bytes had already arrived: a failure never
    // hands out a partial body. A reader still waiting does show what it has so far.
    QByteArray koerper;
    QString fehler;

    bool operator==(const Ergebnis &) const = default;
    // Without this, gtest would dump the raw bytes of the struct. The state prints as its enum
    // number.
    friend std::ostream &operator<<(std::ostream &aus, const Ergebnis &e)
    {
        return aus << static_cast<int>(e.stand) << ' ' << e.status << " '"
                   << e.koerper.toStdString() << "' " << e.fehler.toStdString();
    }
};

// Feeds `antwort` in pieces of `stueck` bytes, then closes when asked to.
Ergebnis lies(const QByteArray &antwort, qsizetype stueck, bool schliessen)
{
    // A new reader per run, since state and errors would carry over into the next one.
    HttpAntwortLeser leser(MAX_KOPF, MAX_KOERPER);
    // `stueck` must be positive or the loop never ends. The last piece is shortened: 17 bytes in
    // sevens go as 7, 7 and 3. Feeding continues after the reader is done or has failed, so later
    // bytes must change nothing; with "okXYZ" fed singly, X, Y and Z come after the end.
    for (qsizetype i = 0; i < antwort.size(); i += stueck)
        leser.lies(QByteArrayView(antwort).sliced(i, std::min(stueck, antwort.size() - i)));
    // Must follow the last piece. Closing completes a body without a length, but turns 3 of 5
    // announced bytes into an error.
    if (schliessen)
        leser.geschlossen();
    return {leser.stand(), leser.status(), leser.koerper(), leser.fehler()};
}

// A header of exactly `groesse` bytes, padded with one field.
QByteArray kopf_der_groesse(qsizetype groesse)
{
    const QByteArray anfang = "HTTP/1.1 200 OK\r\nX-Fuellung: ";
    const QByteArray ende = "\r\nContent-Length: 2\r\n\r\n";
    // The fixed parts take 29 and 23 bytes, so 128 needs 76 letters of padding and 129 needs 77.
    // Below 52 there is nothing left to pad and the result is longer than asked.
    return anfang + QByteArray(groesse - anfang.size() - ende.size(), 'a') + ende;
}

} // namespace

TEST(HttpAntwort, LiestJedeAntwortGleichWieSieAuchStueckelt)
{
    const QString kopf_zu_gross = u"TooLargeError: Antwortkopf größer als 128 Bytes"_s;
    const QString koerper_zu_gross = u"TooLargeError: Antwort größer als 16 Bytes"_s;
    // Builds the text for a malformed response; `was` names the offending part and is UTF-8, as in
    // "Stückgröße".
    const auto ungueltig = [](const char *was) {
        return u"ProtocolFailure: ungültige Antwort des Servers (%1)"_s.arg(QString::fromUtf8(was));
    };
    const QString zu_frueh
        = u"RemoteHostClosedError: Verbindung vor dem Ende der Antwort geschlossen"_s;
    // Only the status line: each row adds its own fields and the blank line that ends the header.
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    // Limits apply to totals: chunks of 8 and 9 bytes make 17 and fail at the second size line,
    // before its data. Six interim responses of 25 bytes make 150 and exceed the header limit, and
    // trailer fields are bounded too. Numbers of 30 digits must count as too large, not wrap
    // around.
    const struct
    {
        const char *name;
        QByteArray antwort;
        bool schliessen;
        Ergebnis erwartet;
    } faelle[] = {
        {"mit Länge", ok + "Content-Length: 5\r\n\r\nhallo", false,
            {Stand::Fertig, 200, "hallo", {}}},
        {"Bytes nach der Länge", ok + "Content-Length: 2\r\n\r\nokXYZ", false,
            {Stand::Fertig, 200, "ok", {}}},
        {"nur LF, HTTP/1.0, ohne Grund", "HTTP/1.0 200\ncontent-length:2\n\nok", false,
            {Stand::Fertig, 200, "ok", {}}},
        {"Länge wiederholt", ok + "Content-Length: 2\r\nContent-Length: 2, 2\r\n\r\nok", false,
            {Stand::Fertig, 200, "ok", {}}},
        {"Längen widersprechen sich", ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nok",
            false, {Stand::Fehler, 200, {}, ungueltig("Content-Length")}},
        {"Länge mit Vorzeichen", ok + "Content-Length: +2\r\n\r\nok", false,
            {Stand::Fehler, 200, {}, ungueltig("Content-Length")}},
        {"Länge genau an der Grenze", ok + "Content-Length: 16\r\n\r\n0123456789abcdef", false,
            {Stand::Fertig, 200, "0123456789abcdef", {}}},
        {"Länge über der Grenze", ok + "Content-Length: 17\r\n\r\n", false,
            {Stand::Fehler, 200, {}, koerper_zu_gross}},
        {"Länge mit 30 Ziffern", ok + "Content-Length: " + QByteArray(30, '9') + "\r\n\r\n", false,
            {Stand::Fehler, 200, {}, koerper_zu_gross}},
        {"Länge 0", ok + "Content-Length: 0\r\n\r\n", false, {Stand::Fertig, 200, {}, {}}},
        {"vor dem Ende geschlossen", ok + "Content-Length: 5\r\n\r\nhal", true,
            {Stand::Fehler, 200, {}, zu_frueh}},
        {"nichts empfangen", {}, true, {Stand::Fehler, 0, {}, zu_frueh}},
        {"bis zum Schluss", ok + "\r\nbis zum Schluss", true,
            {Stand::Fertig, 200, "bis zum Schluss", {}}},
        {"bis zum Schluss, noch offen", ok + "\r\nweiter", false,
            {Stand::Weiter, 200, "weiter", {}}},
        {"bis zum Schluss zu viel", ok + "\r\n" + QByteArray(17, 'x'), false,
            {Stand::Fehler, 200, {}, koerper_zu_gross}},
        {"stückweise mit Erweiterung und Anhang",
            ok
                + "Transfer-Encoding: chunked\r\n\r\n5;x=y\r\nhallo\r\nA \r\n, du da!!!\r\n0\r\n"
                  "X-Pruefung: 1\r\n\r\n",
            false, {Stand::Fertig, 200, "hallo, du da!!!", {}}},
        {"stückweise vor Länge",
            ok + "Content-Length: 1\r\nTransfer-Encoding: Chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n",
            false, {Stand::Fertig, 200, "ok", {}}},
        {"Stücke zusammen zu groß", ok + "Transfer-Encoding: chunked\r\n\r\n8\r\n01234567\r\n9\r\n",
            false, {Stand::Fehler, 200, {}, koerper_zu_gross}},
        {"Stückgröße mit 30 Stellen",
            ok + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray(30, 'f') + "\r\n", false,
            {Stand::Fehler, 200, {}, koerper_zu_gross}},
        {"Stückgröße ohne Ziffer", ok + "Transfer-Encoding: chunked\r\n\r\n;x\r\n", false,
            {Stand::Fehler, 200, {}, ungueltig("Stückgröße")}},
        {"Stückgröße ohne Ende", ok + "Transfer-Encoding: chunked\r\n\r\n1" + QByteArray(2000, '0'),
            false, {Stand::Fehler, 200, {}, ungueltig("Stückgröße")}},
        {"Stück ohne Zeilenende", ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nokX\r\n", false,
            {Stand::Fehler, 200, {}, ungueltig("Stückende")}},
        {"Stücke vor dem Ende geschlossen", ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nok\r\n",
            true, {Stand::Fehler, 200, {}, zu_frueh}},
        {"andere Übertragungskodierung", ok + "Transfer-Encoding: gzip, chunked\r\n\r\n", false,
            {Stand::Fehler, 200, {}, ungueltig("Transfer-Encoding")}},
        {"gepackter Inhalt", ok + "Content-Encoding: gzip\r\nContent-Length: 2\r\n\r\nok", false,
            {Stand::Fehler, 200, {}, ungueltig("Content-Encoding")}},
        {"Zwischenantwort", "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 2\r\n\r\nok",
            false, {Stand::Fertig, 200, "ok", {}}},
        {"Protokollwechsel", "HTTP/1.1 101 Switching Protocols\r\n\r\n", false,
            {Stand::Fehler, 101, {}, ungueltig("Protokollwechsel")}},
        {"ohne Inhalt", "HTTP/1.1 204 No Content\r\n\r\n", false, {Stand::Fertig, 204, {}, {}}},
        // Neither a redirect's nor an error's body is read, however large.
        {"Umleitung", "HTTP/1.1 302 Found\r\nLocation: /neu\r\n\r\nendlos...", false,
            {Stand::Fertig, 302, {}, {}}},
        {"Fehlerseite mit großer Länge", "HTTP/1.1 404 Not Found\r\nContent-Length: 999999\r\n\r\n",
            false, {Stand::Fertig, 404, {}, {}}},
        {"HTTP/2-Statuszeile", "HTTP/2 200\r\n\r\n", false,
            {Stand::Fehler, 0, {}, ungueltig("Statuszeile")}},
        {"Status 600", "HTTP/1.1 600 X\r\n\r\n", false,
            {Stand::Fehler, 0, {}, ungueltig("Statuszeile")}},
        {"fremdes Protokoll", "ICY 200 OK\r\n\r\n", false,
            {Stand::Fehler, 0, {}, ungueltig("Statuszeile")}},
        {"Feld ohne Doppelpunkt", ok + "Content-Length 2\r\n\r\nok", false,
            {Stand::Fehler, 200, {}, ungueltig("Kopfzeile")}},
        {"Leerzeichen vor dem Doppelpunkt", ok + "Content-Length : 2\r\n\r\nok", false,
            {Stand::Fehler, 200, {}, ungueltig("Kopfzeile")}},
        {"gefaltete Zeile", ok + "X-A: 1\r\n Content-Length: 2\r\n\r\nok", false,
            {Stand::Fehler, 200, {}, ungueltig("Kopfzeile")}},
        {"Kopf genau an der Grenze", kopf_der_groesse(MAX_KOPF) + "ok", false,
            {Stand::Fertig, 200, "ok", {}}},
        {"Kopf ein Byte zu groß", kopf_der_groesse(MAX_KOPF + 1) + "ok", false,
            {Stand::Fehler, 200, {}, kopf_zu_gross}},
        {"Kopf ohne Zeilenende", ok + "X-A: " + QByteArray(4000, 'a'), false,
            {Stand::Fehler, 200, {}, kopf_zu_gross}},
        {"Zwischenantworten ohne Ende", QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(6),
            false, {Stand::Fehler, 0, {}, kopf_zu_gross}},
        {"Anhang ohne Ende",
            ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n"
                + QByteArray("X-A: 1\r\n").repeated(20),
            false, {Stand::Fehler, 200, {}, kopf_zu_gross}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // One more than the length delivers everything in a single call; an empty response makes
        // no call at all.
        EXPECT_EQ(lies(fall.antwort, fall.antwort.size() + 1, fall.schliessen), fall.erwartet);
        // Single bytes put a split at every possible place, such as between CR and LF or inside a
        // chunk size.
        EXPECT_EQ(lies(fall.antwort, 1, fall.schliessen), fall.erwartet);
        // Sevens let one piece straddle parts: the third piece of a 200 response already holds the
        // end of the status line and the start of the first field.
        EXPECT_EQ(lies(fall.antwort, 7, fall.schliessen), fall.erwartet);
    }
}

TEST(HttpAntwort, FelderOhneGrossUndKleinschreibung)
{
    // Uses the reader directly because `Ergebnis` carries no header fields.
    HttpAntwortLeser leser(MAX_KOPF, MAX_KOERPER);
    leser.lies("HTTP/1.1 301 Moved\r\nLOCATION:  https://a.de/x \r\nX-A: 1\r\nx-a: 2\r\n\r\n");
    // Blanks on both sides of the value are dropped, and the lower-case name finds the upper-case
    // field.
    EXPECT_EQ(leser.feld("location"), "https://a.de/x");
    // Repeated fields are joined with a comma in order of arrival, even when their spelling
    // differs.
    EXPECT_EQ(leser.feld("x-a"), "1, 2");
    // A missing field reads as empty. QByteArray compares null and empty as equal, so this does
    // not pin down which one it is.
    EXPECT_EQ(leser.feld("content-length"), QByteArray());
}
