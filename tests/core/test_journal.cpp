#include "common/csv.h"
#include "common/fehler.h"
#include "config/einstellungen.h"
#include "points/journal.h"
#include "testhilfe.h"

#include <QDir>

using namespace Qt::StringLiterals;
using namespace zensomat;

class Punktejournal : public MitTempHome
{
};

TEST_F(Punktejournal, KopfzeileNurBeimAnlegenDannZeilenMitCrLf)
{
    const QString csv_ordner = QDir(home()).filePath(u"neu/csv"_s);
    APP_CONFIG.setze(u"paths"_s, u"csv_dir"_s, csv_ordner);
    schreibe_csv_zeile(u"Anna"_s, u"Mathe"_s, 37.5, u"2-"_s, u"gut (2-)"_s);
    schreibe_csv_zeile(u"Ben; \"B\""_s, u"-"_s, 40.0, u"1"_s, u"sehr gut (1)"_s);

    const QByteArray daten = lies(csv_ordner + u"/noten_export.csv"_s);
    const QList<QByteArray> zeilen = daten.split('\n');
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(zeilen[0], "Datum;Name;Fach;Punkte;Note;Beschreibung\r");
    EXPECT_TRUE(zeilen[1].endsWith(";Anna;Mathe;37.5;2-;gut (2-)\r"));
    EXPECT_TRUE(zeilen[2].endsWith(";\"Ben; \"\"B\"\"\";-;40.0;1;sehr gut (1)\r"));
    EXPECT_TRUE(zeilen[3].isEmpty());
    EXPECT_EQ(lies_csv(daten).at(2).at(1), u"Ben; \"B\""_s);
    EXPECT_NE(daten.left(3), QByteArray("\xEF\xBB\xBF"));
}

TEST_F(Punktejournal, VorhandeneLeereDateiBekommtKeineKopfzeile)
{
    const QString pfad = get_noten_export_file();
    schreibe(pfad, "");
    schreibe_csv_zeile(u"A"_s, u"B"_s, 1.0, u"6"_s, u"ungenügend (6)"_s);
    const QByteArray daten = lies(pfad);
    EXPECT_FALSE(daten.startsWith("Datum"));
    EXPECT_TRUE(daten.endsWith(";A;B;1.0;6;ungen\xC3\xBCgend (6)\r\n"));
}

TEST_F(Punktejournal, NichtSchreibbarIstEinFehler)
{
    const QString pfad = get_noten_export_file();
    QDir().mkpath(pfad); // a folder where the file should be
    EXPECT_THROW(schreibe_csv_zeile(u"A"_s, u"B"_s, 1.0, u"6"_s, u"x"_s), Fehler);
}

TEST_F(Punktejournal, MisslungeneErsteZeileLaesstKeineDateiOhneKopfzeile)
{
    const QString pfad = get_noten_export_file();
    {
        const Dateigrenze grenze(20); // the disk fills up during the first line
        EXPECT_THROW(schreibe_csv_zeile(u"Anna"_s, u"Mathe"_s, 30.0, u"4"_s, u"x"_s), Fehler);
    }
    EXPECT_FALSE(QFile::exists(pfad));
    schreibe_csv_zeile(u"Ben"_s, u"Mathe"_s, 30.0, u"4"_s, u"ausreichend (4)"_s);
    EXPECT_TRUE(lies(pfad).startsWith("Datum;Name;Fach;Punkte;Note;Beschreibung\r\n"));
}
