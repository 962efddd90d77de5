/*
 * Pins the semicolon-separated format from both sides: the exact bytes csv_zeile writes, the
 * fields lies_csv reads, and a round trip through both.
 */
#include "common/csv.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

TEST(Csv, QuotetNurWoNoetig)
{
    EXPECT_EQ(csv_zeile({u"a"_s, u""_s, u"b c"_s}), QByteArray("a;;b c\r\n"));
    // A semicolon, quote, line feed or carriage return each forces quoting; inner quotes are
    // doubled.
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
    // The literal is split because a hex escape would otherwise swallow the following "a" as
    // another digit.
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
    // A blank line yields no fields, while a lone semicolon yields two empty ones; the final bare
    // carriage return adds no text.
    EXPECT_EQ(lies_csv("a\r\n\r\nb;\n;\r"), erwartet);
}

TEST(Csv, TextNachSchliessendemQuoteGehoertZumFeld)
{
    const QList<QStringList> erwartet = {{u"ab\"c"_s, u"x"_s}, {u"Zeile\nzwei"_s}};
    // After ab, two quotes give one literal quote, the third closes, and c is appended: ab"c.
    EXPECT_EQ(lies_csv("\"ab\"\"\"c;x\r\n\"Zeile\nzwei\""), erwartet);
}
