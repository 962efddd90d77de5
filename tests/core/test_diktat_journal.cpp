/*
 * Checks the dictation journal from both ends: diktat_csv_zeile appends a line, and
 * zaehle_diktat_noten counts the grades in the file. Counting skips the first record, takes the
 * sixth field of each later one and sorts it by its leading digit into six counters. A journal
 * that cannot be read or written in full raises Fehler, so a partial count or a half line never
 * passes for a result.
 */
#include "common/csv.h"
#include "common/fehler.h"
#include "config/einstellungen.h"
#include "config/orte.h"
#include "journal/csv_ordner.h"
#include "journal/leser.h"
#include "testhilfe.h"

#include <QDir>

using namespace Qt::StringLiterals;
using namespace zensomat;

class Diktatjournal : public MitTempHome
{
protected:
    // Lies directly in the home and not where the settings point, so the counting tests do not
    // depend on APP_CONFIG.
    QString pfad() const { return QDir(home()).filePath(u"diktat_export.csv"_s); }

    DiktatSpiegel zaehle(const QByteArray &inhalt)
    {
        schreibe(pfad(), inhalt);
        return zaehle_diktat_noten(pfad());
    }
};

TEST_F(Diktatjournal, KopfzeileNurBeimAnlegenUndSiebenFelder)
{
    const QString csv_ordner = QDir(home()).filePath(u"neu/csv"_s);
    // Set before the first line is written, because the target folder comes from the settings. It
    // does not exist yet and has to be made on the way.
    APP_CONFIG.setze(u"paths"_s, u"csv_dir"_s, csv_ordner);
    diktat_csv_zeile(u"Jörg; \"J\""_s, u"Herbst"_s, u"Hördiktat"_s, 2.5, u"2-"_s, u"gut (2-)"_s);
    diktat_csv_zeile(u"-"_s, u"-"_s, u"anderes"_s, 3.0, u"3+"_s, u"befriedigend (3+)"_s);

    const QByteArray daten = lies(csv_ordner + u"/diktat_export.csv"_s);
    const QList<QByteArray> zeilen = daten.split('\n');
    // Three lines that each end in a line break split into four parts, the last one empty. A
    // second heading would make five.
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(zeilen[0], "Datum;Name;Diktat-Thema;Art;Fehler;Note;Beschreibung\r");
    // Compared from the end, since the line starts with the time of writing. The name holds a
    // semicolon and quotes, so it is quoted and its inner quotes are doubled.
    EXPECT_TRUE(zeilen[1].endsWith(
        ";\"J\xC3\xB6rg; \"\"J\"\"\";Herbst;H\xC3\xB6rdiktat;2.5;2-;gut (2-)\r"));
    EXPECT_TRUE(zeilen[2].endsWith(";-;-;anderes;3.0;3+;befriedigend (3+)\r"));

    const DiktatSpiegel spiegel = zaehle_diktat_noten(csv_ordner + u"/diktat_export.csv"_s);
    EXPECT_EQ(spiegel.gesamt, 2);
    // Grade n is counted at index n - 1: "2-" goes to index 1 and "3+" to index 2.
    EXPECT_EQ(spiegel.anzahl, (std::array<int, 6> {0, 1, 1, 0, 0, 0}));
}

TEST_F(Diktatjournal, ZaehltDieGrundnoteDesSechstenFeldes)
{
    const struct
    {
        const char *name;
        QByteArray inhalt;
        std::array<int, 6> anzahl;
        // Can exceed the sum of the counters: the grades 0, 7, 10 and 5- give a total of 4, but
        // only 10 (as 1) and 5- reach a counter. A record of five fields is dropped, whereas six
        // empty fields count as a 6.
        int gesamt;
    } faelle[] = {
        {"nur Kopfzeile", "Datum;Name;Diktat-Thema;Art;Fehler;Note;Beschreibung\r\n", {}, 0},
        {"leere Datei", "", {}, 0},
        {"erste Zeile zaehlt nie, was sie auch haelt",
            "a;b;c;d;e;1;g\r\nx;x;x;x;0.0;1;sehr gut (1)\r\n", {1, 0, 0, 0, 0, 0}, 1},
        {"leere Note zaehlt als 6", "K\r\nx;x;x;x;3.0;;\r\n", {0, 0, 0, 0, 0, 1}, 1},
        {"Note mit Buchstaben vorn zaehlt als 6", "K\r\nx;x;x;x;3.0;gut;\r\n", {0, 0, 0, 0, 0, 1},
            1},
        {"0 und 7 zaehlen nur im Gesamt, von 10 zaehlt die erste Ziffer",
            "K\r\nx;x;x;x;1;0;a\r\nx;x;x;x;1;7;a\r\nx;x;x;x;1;10;a\r\nx;x;x;x;1;5-;a\r\n",
            {1, 0, 0, 0, 1, 0}, 4},
        {"kurze Zeilen und leere Zeilen fallen weg",
            "K\r\nx;x;x;x;2\r\n\r\nx;x;x;x;1;3\r\n;;;;;\r\n", {0, 0, 1, 0, 0, 1}, 2},
        {"Quotes mit ; und Zeilenumbruch verschieben die Spalte nicht",
            "K\r\n01.01.2025 08:00;\"M\xC3\xBCller; "
            "\"\"Max\"\"\";\"Herbst\r\nWind\";Umdrehdiktat;2.0;"
            "2;gut (2)\r\nx;\"a\nb\";x;x;4.0;\"4+\";x\r\n",
            {0, 1, 0, 1, 0, 0}, 2},
        {"LF, Byte-Order-Mark und fehlendes letztes Zeilenende",
            "\xEF\xBB\xBFK\nx;x;x;x;1;3-;a\nx;x;x;x;1;6;a", {0, 0, 1, 0, 0, 1}, 2},
    };
    for (const auto &fall : faelle) {
        const DiktatSpiegel spiegel = zaehle(fall.inhalt);
        EXPECT_EQ(spiegel.anzahl, fall.anzahl) << fall.name;
        EXPECT_EQ(spiegel.gesamt, fall.gesamt) << fall.name;
    }
}

TEST_F(Diktatjournal, UnlesbaresJournalWirft)
{
    // A good record comes first in both texts, so skipping the broken part would return a count of
    // 1 instead of throwing. The second text ends in the middle of a UTF-8 character.
    EXPECT_THROW(zaehle("K\r\nx;x;x;x;1;2;gut (2)\r\nx;M\xFCller;x;x;1;2;gut (2)\r\n"), Fehler);
    EXPECT_THROW(zaehle("K\r\nx;x;x;x;1;2;gut (2)\r\nx;x;x;x;1;2;\xC3"), Fehler);

    ASSERT_TRUE(QFile::remove(pfad()));
    // A missing journal is an error here, unlike an empty one, which counts as zero grades.
    EXPECT_THROW(zaehle_diktat_noten(pfad()), Fehler); // missing
    ASSERT_TRUE(QDir().mkpath(pfad()));
    EXPECT_THROW(zaehle_diktat_noten(pfad()), Fehler); // a folder
}

TEST_F(Diktatjournal, NichtSchreibbarIstEinFehlerOhneHalbeDatei)
{
    const QString datei = get_diktat_export_file();
    {
        // The heading alone takes 54 bytes, so the limit strikes before any record is complete.
        const Dateigrenze grenze(20); // the disk fills up during the first line
        EXPECT_THROW(diktat_csv_zeile(u"A"_s, u"B"_s, u"anderes"_s, 1.0, u"2+"_s, u"x"_s), Fehler);
    }
    // There was no file before, so none may be left after the failure, not even an empty one.
    EXPECT_FALSE(QFile::exists(datei));
    ASSERT_TRUE(QDir().mkpath(datei));
    EXPECT_THROW(diktat_csv_zeile(u"A"_s, u"B"_s, u"anderes"_s, 1.0, u"2+"_s, u"x"_s), Fehler);
}
