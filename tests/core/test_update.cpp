/*
 * Checks how an update file is read, how the decision to show an update falls, and how texts are
 * quoted and written to the update log. The parsing tests hand raw bytes to update_daten() and
 * compare the fields it returns; the first one also passes the parsed version on to
 * entscheide_update(). Tables of cases name the running case with SCOPED_TRACE, so a failure can
 * be told apart from its neighbours. Only the last test touches the disk, inside a temporary home
 * folder.
 */
#include "common/dateien.h"
#include "config/orte.h"
#include "testhilfe.h"
#include "update/update_datei.h"
#include "update/update_log.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// One input and all that is expected of it. A field left as {} expects an empty text, which covers
// both a missing key and a key without a value.
struct Updatefall
{
    const char *name;
    QByteArray datei;
    QString neue_version;
    QString hinweis;
    QString download_url;
    UpdateEntscheidung entscheidung;
};

} // namespace

TEST(UpdateDatei, LiestVersionHinweisUndAdresse)
{
    using enum UpdateEntscheidung;
    const Updatefall faelle[] = {
        {"eigene Version", "version=1.6.1\nnotes=x\nurl=https://a.de/d", u"1.6.1"_s, u"x"_s,
            u"https://a.de/d"_s, Aktuell},
        {"ältere Version", "version=1.5.0", u"1.5.0"_s, {}, {}, Anzeigen},
        {"anders geschrieben", "version=1.6.1.0", u"1.6.1.0"_s, {}, {}, Anzeigen},
        {"Leerraum um Schlüssel und Wert", "  version = 1.7.0  \n\tnotes =  Neu  ", u"1.7.0"_s,
            u"Neu"_s, {}, Anzeigen},
        {"breiter Leerraum",
            "version=\xC2\xA0"
            "1.7.0\xE3\x80\x80",
            u"1.7.0"_s, {}, {}, Anzeigen},
        {"großes V", "Version=1.7.0", {}, {}, {}, KeineVersion},
        {"leere Version", "version=\nnotes=x", {}, u"x"_s, {}, KeineVersion},
        {"leere Datei", "", {}, {}, {}, KeineVersion},
        {"zwei Versionszeilen", "version=1.7.0\nversion=1.8.0", u"1.8.0"_s, {}, {}, Anzeigen},
        {"= im Wert", "version=2\nurl=https://a.de/d?x=1&y=2", u"2"_s, {},
            u"https://a.de/d?x=1&y=2"_s, Anzeigen},
        {"Zeilen ohne =", "Zensomat Update\n# Kommentar\nversion=2.0\n=ohne Schlüssel", u"2.0"_s,
            {}, {}, Anzeigen},
        {"BOM", "\xEF\xBB\xBFversion=1.7.0", u"1.7.0"_s, {}, {}, Anzeigen},
        {"zwei BOMs", "\xEF\xBB\xBF\xEF\xBB\xBFversion=1.7.0", u"1.7.0"_s, {}, {}, Anzeigen},
        {"Latin-1",
            "version=1.7.0\nnotes=Gr\xFC\xDF"
            "e f\xFCr \xC4rzte",
            u"1.7.0"_s, u"Grüße für Ärzte"_s, {}, Anzeigen},
        {"UTF-8-Umlaute", "notes=f\xC3\xBCr\nversion=1", u"1"_s, u"für"_s, {}, Anzeigen},
        {"am Ende abgeschnittenes UTF-8", "version=1\nnotes=f\xC3", u"1"_s, u"f\u00C3"_s, {},
            Anzeigen},
        {"CR LF und CR", "version=1\r\nnotes=a\rurl=b\r\n", u"1"_s, u"a"_s, u"b"_s, Anzeigen},
    };
    for (const Updatefall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        const UpdateDaten daten = update_daten(fall.datei);
        EXPECT_EQ(daten.neue_version, fall.neue_version);
        EXPECT_EQ(daten.hinweis, fall.hinweis);
        EXPECT_EQ(daten.download_url, fall.download_url);
        EXPECT_EQ(entscheide_update(daten.neue_version, u"1.6.1"), fall.entscheidung);
    }
}

TEST(UpdateDatei, JederZeilentrennerBeendetEineZeile)
{
    // If one of these did not end the line, the version would stay empty and the rest would stick
    // to the note.
    for (const QByteArray &trenner : {QByteArray("\v"), QByteArray("\f"), QByteArray("\x1c"),
             QByteArray("\x1d"), QByteArray("\x1e"), QByteArray("\xC2\x85"),
             QByteArray("\xE2\x80\xA8"), QByteArray("\xE2\x80\xA9")}) {
        // The separators are mostly unprintable, so the trace shows them in hex.
        SCOPED_TRACE(trenner.toHex().toStdString());
        const UpdateDaten daten = update_daten("notes=a" + trenner + "version=2");
        EXPECT_EQ(daten.hinweis, u"a"_s);
        EXPECT_EQ(daten.neue_version, u"2"_s);
    }
}

TEST(UpdateDatei, BomIstKeinLeerraumImWert)
{
    // Only the key loses its byte order marks.
    EXPECT_EQ(update_daten("version=\xEF\xBB\xBF"
                           "1.7")
                  .neue_version,
        u"\uFEFF1.7"_s);
}

TEST(UpdateDatei, ZitierteFormWieImLog)
{
    const struct
    {
        QString text;
        QString zitiert;
    } faelle[] = {
        {u"1.6.1"_s, u"'1.6.1'"_s},
        {u""_s, u"''"_s},
        {u"1.7\t0"_s, u"'1.7\\t0'"_s},
        {u"a\nb\rc"_s, u"'a\\nb\\rc'"_s},
        {u"it's"_s, u"\"it's\""_s},
        {u"\"1.7\""_s, u"'\"1.7\"'"_s},
        {u"a'b\"c"_s, u"'a\\'b\"c'"_s},
        {u"a\\b"_s, u"'a\\\\b'"_s},
        {QString(QChar(1)) + u"\x7f"_s, u"'\\x01\\x7f'"_s},
        {u"\u0085\u00A0ä€ 🆕"_s, u"'\\x85\\xa0ä€ 🆕'"_s},
        {u"\u200B\u2028\u3000\uE000"_s, u"'\\u200b\\u2028\\u3000\\ue000'"_s},
        {u"\U000F0000"_s, u"'\\U000f0000'"_s},
        {QString(QChar(0xD800)) + u"x"_s, u"'\\ud800x'"_s},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.zitiert.toStdString());
        EXPECT_EQ(zitiert(fall.text), fall.zitiert);
    }
}

TEST(UpdateLog, ZeileMitZeitstempel)
{
    // Single-digit parts show that each is padded with a zero.
    const QDateTime zeit(QDate(2025, 3, 7), QTime(4, 5, 9));
    EXPECT_EQ(log_zeile(zeit, u"Grüße"_s),
        QByteArray("[2025-03-07 04:05:09] Gr\xC3\xBC\xC3\x9F"
                   "e")
            + zeilenende());
}

class UpdateLogDatei : public MitTempHome
{
};

TEST_F(UpdateLogDatei, HaengtAnUndSchlucktFehler)
{
    log(u"eins"_s);
    log(u"zwei"_s);
    // Two finished lines split into three parts, the last one empty.
    const QList<QByteArray> zeilen = lies(UPDATE_LOG_FILE()).split('\n');
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_TRUE(zeilen[0].endsWith("] eins"));
    EXPECT_TRUE(zeilen[1].endsWith("] zwei"));
    EXPECT_EQ(zeilen[2], QByteArray());

    // The log's place is taken by a folder: the message is lost, nothing thrown.
    ASSERT_TRUE(QFile::remove(UPDATE_LOG_FILE()));
    // The file has to go first, because mkpath() cannot make a folder where a file lies.
    ASSERT_TRUE(QDir().mkpath(UPDATE_LOG_FILE()));
    EXPECT_NO_THROW(log(u"drei"_s));
}
