/*
 * Checks how a number of errors becomes a grade and how the table of limits is kept as JSON below
 * a temporary home. Grading picks the row with the smallest limit that is not exceeded. Loading
 * answers a missing or invalid file with DIKTAT_DEFAULT and leaves the file alone, while a failed
 * save throws and keeps the old one. Tables are compared as lists of rows, so their order counts
 * as well as their content.
 */
#include "common/dateien.h"
#include "common/fehler.h"
#include "config/orte.h"
#include "grading/diktat.h"
#include "testhilfe.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

TEST(DiktatNote, StandardtabelleOberesEndeGehoertZurNote)
{
    const struct
    {
        double fehler;
        const char *note;
    } faelle[] = {
        {-1.0, "1"},
        {0.0, "1"},
        {0.25, "1-"},
        {0.5, "1-"},
        {0.75, "2+"},
        {1.0, "2+"},
        {2.0, "2"},
        {3.5, "3"},
        {5.5, "3"},
        {5.75, "3-"},
        {10.5, "4-"},
        {15.5, "5-"},
        {15.75, "6"}, // row 15
        {16.0, "6"},
        {16.5, "6"}, // above every limit
        {1000.0, "6"},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(
            diktat_note_von_fehlern(fall.fehler, DIKTAT_DEFAULT), QString::fromUtf8(fall.note))
            << fall.fehler;
}

TEST(DiktatNote, TabellenOhneReihenfolgeGleicheGrenzenUndOhneZeilen)
{
    // Equal limits: the earlier row wins, the later is never given.
    const DiktatGrenzen gleich {{u"1"_s, 0.0}, {u"2+"_s, 1.0}, {u"2"_s, 1.0}, {u"3"_s, 4.0}};
    EXPECT_EQ(diktat_note_von_fehlern(1.0, gleich), u"2+"_s);
    // 0.5 is above the limit 0.0, and the next limit up is 1.0, again shared by two rows.
    EXPECT_EQ(diktat_note_von_fehlern(0.5, gleich), u"2+"_s);

    // Out of order: graded by the limits; a row's text is given unchanged.
    const DiktatGrenzen durcheinander {
        {u"5"_s, 12.0}, {u"prima"_s, 0.0}, {u"3"_s, 5.0}, {u"2"_s, 2.0}, {u"4"_s, 5.0}};
    EXPECT_EQ(diktat_note_von_fehlern(0.0, durcheinander), u"prima"_s);
    // The first row in table order that covers 1.5 is "5" with 12.0; the smallest limit that
    // covers it is 2.0, so "2" is right.
    EXPECT_EQ(diktat_note_von_fehlern(1.5, durcheinander), u"2"_s);
    // Two rows share the limit 5.0, and "3" stands before "4".
    EXPECT_EQ(diktat_note_von_fehlern(4.5, durcheinander), u"3"_s);
    EXPECT_EQ(diktat_note_von_fehlern(11.0, durcheinander), u"5"_s);
    // Above the highest limit, 12.0, the answer is "6" although this table has no such row. The
    // empty table below ends the same way.
    EXPECT_EQ(diktat_note_von_fehlern(12.5, durcheinander), u"6"_s);

    EXPECT_EQ(diktat_note_von_fehlern(0.0, {}), u"6"_s);
}

// Adds nothing to its base but a suite name. The temporary home is essential, since these tests
// overwrite and delete the file at DIKTAT_CONFIG_FILE().
class DiktatDatei : public MitTempHome
{
};

TEST_F(DiktatDatei, FehlendeDateiGibtStandardtabelle)
{
    EXPECT_EQ(lade_diktat_schluessel(), DIKTAT_DEFAULT);
    // Loading must not write the default table to disk; only saving makes the file.
    EXPECT_FALSE(QFile::exists(DIKTAT_CONFIG_FILE()));
}

TEST_F(DiktatDatei, LaedtJedeTabelleInDateireihenfolge)
{
    const struct
    {
        const char *name;
        // One literal below is split after its byte-order mark, because a hex escape would take
        // the following digit 1 into itself.
        QByteArray json;
        DiktatGrenzen erwartet;
    } faelle[] = {
        {"nicht nach Grenzen geordnet, Zahlentexte, CR LF",
            "{\r\n  \"3\": 5,\r\n  \"1\": \" 0.5 \",\r\n  \"2\": 2.5e0\r\n}",
            {{u"3"_s, 5.0}, {u"1"_s, 0.5}, {u"2"_s, 2.5}}},
        {"leeres Objekt", "{}", {}},
        {"Wort und Umlaut als Schluessel", R"({"gut": 1, "\u00fcbel": 9, "6": -2})",
            {{u"gut"_s, 1.0}, {u"übel"_s, 9.0}, {u"6"_s, -2.0}}},
        {"doppelter Schluessel: erster Platz, letzter Wert",
            R"({"1": 0, "2": 3, "1": 1.5, "3": 4, "1": 0.25})",
            {{u"1"_s, 0.25}, {u"2"_s, 3.0}, {u"3"_s, 4.0}}},
        {"U+FEFF am Anfang eines Schluessels bleibt, roh und als Escape",
            "{\"\xEF\xBB\xBF"
            "1\": 0.5, \"1\": 1, \"\\ufeff2\": 2}",
            {{u"\uFEFF1"_s, 0.5}, {u"1"_s, 1.0}, {u"\uFEFF2"_s, 2.0}}},
    };
    for (const auto &fall : faelle) {
        // Every case reuses the same path, so a table remembered from the case before would show
        // up as a failure.
        schreibe(DIKTAT_CONFIG_FILE(), fall.json);
        EXPECT_EQ(lade_diktat_schluessel(), fall.erwartet) << fall.name;
    }
}

TEST_F(DiktatDatei, UngueltigeDateienGebenDieStandardtabelle)
{
    // Each file would give a table of its own if it were accepted.
    const struct
    {
        const char *name;
        // One bad row spoils the whole file: the good first row must not survive as a partial
        // table. The last case is valid JSON padded with spaces, so nothing but its size can get
        // it refused.
        QByteArray inhalt;
    } faelle[] = {
        {"Byte-Order-Mark", "\xEF\xBB\xBF{\"1\": 3, \"2\": 7}"},
        {"kein UTF-8", "{\"1\": 3, \"\xFF\": 7}"},
        {"Syntaxfehler", R"({"1": 3, "2": 7,)"},
        {"Liste", "[3, 7]"},
        {"Wert null", R"({"1": 3, "2": null})"},
        {"Wert Text", R"({"1": 3, "2": "sieben"})"},
        {"Zahlentext mit U+FEFF davor", R"({"1": 3, "2": "\ufeff7"})"},
        {"Wert Objekt", R"({"1": 3, "2": {"a": 7}})"},
        {"Wert true", R"({"1": 3, "2": true})"},
        {"leer", ""},
        {"groesser als die Grenze", R"({"1": 3, "2": 7})" + QByteArray(KLEINE_DATEI_GRENZE, ' ')},
    };
    for (const auto &fall : faelle) {
        schreibe(DIKTAT_CONFIG_FILE(), fall.inhalt);
        EXPECT_EQ(lade_diktat_schluessel(), DIKTAT_DEFAULT) << fall.name;
        EXPECT_EQ(lies(DIKTAT_CONFIG_FILE()), fall.inhalt) << fall.name; // left untouched
    }
    ASSERT_TRUE(QFile::remove(DIKTAT_CONFIG_FILE()));
    // A folder in place of the file exists but cannot be read as one. The file has to go first, or
    // mkpath would fail on it.
    ASSERT_TRUE(QDir().mkpath(DIKTAT_CONFIG_FILE()));
    EXPECT_EQ(lade_diktat_schluessel(), DIKTAT_DEFAULT);
}

TEST_F(DiktatDatei, SpeichertGenauDasDateiformat)
{
    ASSERT_TRUE(QDir(CONFIG_DIR()).removeRecursively()); // saving creates the folder
    speichere_diktat_schluessel(DIKTAT_DEFAULT);
    const QByteArray erwartet = "{\n  \"1\": 0.0,\n  \"1-\": 0.5,\n  \"2+\": 1.0,\n  \"2\": 2.0,\n"
                                "  \"2-\": 2.5,\n  \"3+\": 3.0,\n  \"3\": 5.5,\n  \"3-\": 6.5,\n"
                                "  \"4+\": 7.0,\n  \"4\": 9.5,\n  \"4-\": 10.5,\n  \"5+\": 11.5,\n"
                                "  \"5\": 14.5,\n  \"5-\": 15.5,\n  \"6\": 16.0\n}";
    // Guards the expected text itself, on which the next count builds.
    EXPECT_EQ(erwartet.size(), 196);
    EXPECT_EQ(lies(DIKTAT_CONFIG_FILE()), erwartet);
    // The text has 16 line breaks, one after the brace and one after each of the 15 rows. A second
    // byte for each makes 196 + 16 = 212.
    EXPECT_EQ(tabellen_text(DIKTAT_DEFAULT, "\r\n").size(), 212);
    EXPECT_EQ(lade_diktat_schluessel(), DIKTAT_DEFAULT);
}

TEST_F(DiktatDatei, SchluesselWerdenAlsJsonTextMitAsciiEscapesGeschrieben)
{
    // Each row covers one kind of escape: a letter beyond ASCII, the short escapes with a control
    // character, a surrogate pair, and a single four-digit code. The values cover both exponent
    // forms, 1e+16 and 1e-05.
    const DiktatGrenzen grenzen {
        {u"übel"_s, 40.0}, {u"a\"b\\c\td\x01"_s, 1e16}, {u"\U0001F600"_s, 0.00001}, {u"€"_s, 2.5}};
    speichere_diktat_schluessel(grenzen);
    EXPECT_EQ(lies(DIKTAT_CONFIG_FILE()),
        "{\n  \"\\u00fcbel\": 40.0,\n  \"a\\\"b\\\\c\\td\\u0001\": 1e+16,\n"
        "  \"\\ud83d\\ude00\": 1e-05,\n  \"\\u20ac\": 2.5\n}");
    EXPECT_EQ(lade_diktat_schluessel(), grenzen);
}

TEST_F(DiktatDatei, FehlgeschlagenesSpeichernLaesstAlteDateiStehen)
{
    DiktatGrenzen vorher = DIKTAT_DEFAULT;
    // Makes the table differ from the default. Otherwise a destroyed file, which loads as
    // DIKTAT_DEFAULT, would pass the last comparison unnoticed.
    vorher[0].second = 0.25;
    speichere_diktat_schluessel(vorher);
    {
        // The default table takes 196 bytes, so 40 cut it off within the first rows.
        const Dateigrenze grenze(40); // the disk fills up half-way through
        EXPECT_THROW(speichere_diktat_schluessel(DIKTAT_DEFAULT), Fehler);
    }
    EXPECT_EQ(lade_diktat_schluessel(), vorher);

    // A folder that cannot be created is a failure too.
    const QString datei = QDir(home()).filePath(u"datei"_s);
    schreibe(datei, "x");
    EXPECT_THROW(speichere_diktat_schluessel(DIKTAT_DEFAULT, datei + u"/ordner/d.json"_s), Fehler);
}
