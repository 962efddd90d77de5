#include "common/csv.h"
#include "common/fehler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

TEST(Csv, QuotetNurWoNoetig)
{
    EXPECT_EQ(csv_zeile({u"a"_s, u""_s, u"b c"_s}), QByteArray("a;;b c\r\n"));
    EXPECT_EQ(csv_zeile({u"x;y"_s, u"sagt \"hi\""_s, u"1\n2"_s, u"3\r4"_s}),
        QByteArray("\"x;y\";\"sagt \"\"hi\"\"\";\"1\n2\";\"3\r4\"\r\n"));
    EXPECT_EQ(csv_zeile({u"Müller, Jörg"_s}), QByteArray("M\xC3\xBCller, J\xC3\xB6rg\r\n"));
}

TEST(Csv, LiestWasEsSchreibt)
{
    const QList<QStringList> zeilen = {
        {u"Datum"_s, u"Name"_s},
        {u"x;y"_s, u"sagt \"hi\""_s},
        {u"1\r\n2"_s, u""_s},
        {u"ß"_s, u"-"_s},
    };
    QByteArray daten;
    for (const auto &zeile : zeilen)
        daten += csv_zeile(zeile);
    EXPECT_EQ(lies_csv(daten), zeilen);
}

TEST(Csv, LiestLfZeilenendenBomUndFehlendesLetztesZeilenende)
{
    const QList<QStringList> erwartet = {{u"a"_s, u"b"_s}, {u"c"_s, u""_s}};
    EXPECT_EQ(lies_csv("\xEF\xBB\xBF"
                       "a;b\nc;"),
        erwartet);
    EXPECT_EQ(lies_csv("a;b\r\nc;\r\n"), erwartet);
    EXPECT_TRUE(lies_csv("").isEmpty());
}

TEST(Csv, AnfuehrungszeichenMittenImFeldIstEinZeichen)
{
    const QList<QStringList> erwartet = {{u"Lineal 5\"\"x"_s, u"b"_s}, {u"c"_s}};
    EXPECT_EQ(lies_csv("Lineal 5\"\"x;b\r\nc\r\n"), erwartet);
}

TEST(Csv, LeereZeileIstZeileOhneFeld)
{
    const QList<QStringList> erwartet = {{u"a"_s}, {}, {u"b"_s, u""_s}, {u""_s, u""_s}};
    EXPECT_EQ(lies_csv("a\r\n\r\nb;\n;\r"), erwartet);
}

TEST(Csv, TextNachSchliessendemQuoteGehoertZumFeld)
{
    const QList<QStringList> erwartet = {{u"ab\"c"_s, u"x"_s}, {u"Zeile\nzwei"_s}};
    EXPECT_EQ(lies_csv("\"ab\"\"\"c;x\r\n\"Zeile\nzwei\""), erwartet);
}

class CsvDatei : public ::testing::Test
{
protected:
    QString pfad() const { return m_ordner.filePath(u"journal.csv"_s); }

    void schreibe(const QByteArray &inhalt) const
    {
        QFile datei(pfad());
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        ASSERT_EQ(datei.write(inhalt), inhalt.size());
    }

    QList<QStringList> lies_in_stuecken(qsizetype stueck) const
    {
        QList<QStringList> zeilen;
        lies_csv_datei(
            pfad(),
            [&](const std::vector<QByteArrayView> &felder) {
                QStringList zeile;
                for (QByteArrayView feld : felder)
                    zeile << QString::fromUtf8(feld);
                zeilen << zeile;
            },
            stueck);
        return zeilen;
    }

private:
    QTemporaryDir m_ordner;
};

TEST_F(CsvDatei, StueckgrenzenTeilenKeineZeileUndKeinZeichen)
{
    // Every kind of row end, quoted line breaks, characters of two to four
    // bytes and a row longer than the pieces, cut at every position.
    const QByteArray inhalt = "\xEF\xBB\xBF"
                              "Datum;Name\r\n"
                              "1;\"M\xC3\xBCller; \"\"J\xC3\xB6rg\"\"\"\r\n"
                              "\r\n"
                              "2;\"Zeile\r\nzwei\";\xE2\x82\xAC\rdrei;\xF0\x9F\x98\x80\n"
                              "4;lang lang lang lang lang lang lang lang;\n"
                              "5;ohne Zeilenende;";
    const QList<QStringList> erwartet = lies_csv(inhalt);
    ASSERT_EQ(erwartet.size(), 7);
    schreibe(inhalt);
    for (qsizetype stueck : {1, 2, 3, 4, 5, 7, 11, 13, 1 << 20})
        EXPECT_EQ(lies_in_stuecken(stueck), erwartet) << stueck;
}

TEST_F(CsvDatei, KeinUtf8OderKeineDateiWirft)
{
    for (const QByteArray &inhalt : {QByteArray("a;b\r\nM\xFC"
                                                "ller;c\r\n"),
             QByteArray("a;b\r\nc;\xC3")}) {
        schreibe(inhalt);
        for (qsizetype stueck : {1, 3, 1 << 20})
            EXPECT_THROW(lies_in_stuecken(stueck), Fehler) << inhalt.toStdString();
    }
    ASSERT_TRUE(QFile::remove(pfad()));
    EXPECT_THROW(lies_in_stuecken(1 << 20), Fehler);
    ASSERT_TRUE(QDir().mkpath(pfad()));
    EXPECT_THROW(lies_in_stuecken(1 << 20), Fehler);
}
