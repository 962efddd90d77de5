/*
 * Pins down how typed text becomes numbers and how numbers and dates become text, together with
 * the trimming and the UTF-8 check. Reading accepts a comma or a point and the program's own set
 * of blanks, and refuses the rest, by an exception for decimals and by an empty result for whole
 * numbers. Writing has two forms: zahl_text() loses nothing, fest_text() rounds to a given number
 * of places. Most tests run through a table of cases.
 */
#include "common/datum.h"
#include "common/fehler.h"
#include "common/leerraum.h"
#include "common/utf8.h"
#include "common/zahlen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace zensomat;

TEST(Text, TrimmtGenauDieLeerzeichenDesProgramms)
{
    // No-break space, narrow no-break space and ideographic space count; the
    // zero-width space U+200B and the BOM U+FEFF do not.
    EXPECT_EQ(trimme(u"\u00A0\u202F\u3000 Anna\t\u2028"_s), u"Anna"_s);
    // Control separators, the next-line character and rarer Unicode spaces count as blanks at
    // either end.
    EXPECT_EQ(trimme(u"\u001C\u001F\u0085Ben\u1680\u205F"_s), u"Ben"_s);
    EXPECT_EQ(trimme(u"\u200BCem\uFEFF"_s), u"\u200BCem\uFEFF"_s);
    // Text made of blanks alone becomes empty; QString() compares equal to any empty string.
    EXPECT_EQ(trimme(u" \u2000\u200A "_s), QString());
    EXPECT_EQ(trimme(u"A b"_s), u"A b"_s);
}

TEST(Text, DezimaleingabeLiestKommaUndZahlenform)
{
    // One comma is read as the decimal point. A number too small for a double, 1e-400, becomes 0,
    // while the next test shows that one too large is refused.
    const struct
    {
        QString text;
        double wert;
    } faelle[] = {
        {u"37,5"_s, 37.5},
        {u" 50 "_s, 50.0},
        {u"+3"_s, 3.0},
        {u"-2.5"_s, -2.5},
        {u".5"_s, 0.5},
        {u"5."_s, 5.0},
        {u"1e3"_s, 1000.0},
        {u"2,5E-1"_s, 0.25},
        {u"\u00A098,5\t"_s, 98.5},
        // The program's own white space, also where Qt sees none (U+001F).
        {u"\u001F5\u2029"_s, 5.0},
        {u"\u1680\u3000-7,25\u205F\u0085"_s, -7.25},
        {u"1e-400"_s, 0.0},
        {u"007"_s, 7.0},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(lies_dezimal(fall.text), fall.wert) << fall.text.toStdString();
    // -0.0 == 0.0 is true, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(lies_dezimal(u"-0"_s)));
}

TEST(Text, DezimaleingabeWeistAllesAndereMitDemTextAb)
{
    // Includes forms that other number parsers accept, such as inf, nan, hexadecimal and digits of
    // other scripts. The zero-width space and the BOM are not trimmed and therefore spoil the
    // number.
    for (const QString &text : {u""_s, u"  "_s, u"abc"_s, u"1,2,3"_s, u"1.2.3"_s, u"."_s, u"e5"_s,
             u"1e"_s, u"1e+"_s, u"--1"_s, u"+-1"_s, u"inf"_s, u"nan"_s, u"1_000"_s, u"0x10"_s,
             u"1 000"_s, u"1e400"_s, u"١٢"_s, u"\u200B5"_s, u"5\uFEFF"_s}) {
        try {
            lies_dezimal(text);
            ADD_FAILURE() << "gelesen: " << text.toStdString();
        } catch (const Fehler &f) {
            // The message quotes the input as typed, with its blanks, not the trimmed text.
            EXPECT_EQ(f.text(), u"„%1“ ist keine gültige Zahl."_s.arg(text));
        }
    }
}

TEST(Text, GanzzahlErlaubtVorzeichenUndLeerraum)
{
    EXPECT_EQ(lies_ganzzahl(u"01"_s), 1);
    EXPECT_EQ(lies_ganzzahl(u" 1 "_s), 1);
    EXPECT_EQ(lies_ganzzahl(u"-7"_s), -7);
    EXPECT_EQ(lies_ganzzahl(u"+2"_s), 2);
    // The 20-digit number does not fit into 64 bits; it gives no value rather than a wrapped or
    // clipped one.
    for (const QString &text :
        {u""_s, u"-"_s, u"1.0"_s, u"1e1"_s, u"a"_s, u"99999999999999999999"_s})
        EXPECT_FALSE(lies_ganzzahl(text).has_value()) << text.toStdString();
}

TEST(Text, ZahltextIstKuerzesteRundreiseMitNachkommastelle)
{
    // As many digits as reading back the same double needs: with one digit fewer,
    // 97.99999999999999 would turn into 98. Plain notation holds from 0.0001 to below 1e16; beyond
    // that comes an exponent with a sign and at least two digits. A whole number gets ".0",
    // infinity does not.
    const struct
    {
        double wert;
        const char *text;
    } faelle[] = {
        {40.0, "40.0"},
        {37.5, "37.5"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {-3.0, "-3.0"},
        {0.1, "0.1"},
        {97.99999999999999, "97.99999999999999"},
        {1e16, "1e+16"},
        {9999999999999998.0, "9999999999999998.0"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1.5e-7, "1.5e-07"},
        {123456789.125, "123456789.125"},
        {1e300, "1e+300"},
        {-2.5e-100, "-2.5e-100"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(zahl_text(fall.wert), QLatin1StringView(fall.text)) << fall.text;
}

TEST(Text, FesttextRundetGenauUndBeiGleichstandZurGeraden)
{
    // 97.25 and 6.25 are exact in binary and so true ties, which go to the even digit: 97.2 and
    // 6.2. In the same way 48.5 gives 48 and 65.5 gives 66.
    EXPECT_EQ(fest_text(97.25, 1), u"97.2"_s);
    EXPECT_EQ(fest_text(6.25, 1), u"6.2"_s);
    EXPECT_EQ(fest_text(33.33333, 1), u"33.3"_s);
    EXPECT_EQ(fest_text(66.66666, 1), u"66.7"_s);
    EXPECT_EQ(fest_text(98.0, 1), u"98.0"_s);
    EXPECT_EQ(fest_text(0.05, 1), u"0.1"_s); // 0.05 lies just above the tie in binary
    EXPECT_EQ(fest_text(48.5, 0), u"48"_s);
    EXPECT_EQ(fest_text(65.5, 0), u"66"_s);
}

TEST(Text, DatumstempelZweistellig)
{
    const QDateTime zeitpunkt(QDate(2025, 3, 7), QTime(14, 5, 59));
    // The 59 seconds are dropped, not rounded up to 14:06.
    EXPECT_EQ(datum_stempel(zeitpunkt), u"07.03.2025 14:05"_s);
    EXPECT_EQ(datum_stempel(QDateTime(QDate(2025, 12, 31), QTime(0, 0))), u"31.12.2025 00:00"_s);
}

TEST(Text, Utf8Pruefung)
{
    // Some sequences have the right number of bytes but are still forbidden: longer than needed,
    // half of a surrogate pair, or beyond the last code point. In the last case "\xC3" and "a" are
    // separate literals because a hex escape takes in every hex digit that follows, and a is one.
    const struct
    {
        const char *fall;
        QByteArray daten;
        bool gueltig;
    } faelle[] = {
        {"leer", "", true},
        {"langes ASCII", QByteArray(100, 'a'), true},
        {"Umlaute und Emoji", "M\xC3\xBCller \xE2\x80\x93 \xF0\x9F\x93\x98", true},
        {"Latin-1", "M\xFCller", false},
        {"abgeschnitten am Ende", "abcdefgh\xE2\x80", false},
        {"überlang", "\xC0\xAF", false},
        {"überlang drei Bytes", "\xE0\x80\xAF", false},
        {"Ersatzzeichen-Hälfte", "\xED\xA0\x80", false},
        {"über U+10FFFF", "\xF4\x90\x80\x80", false},
        {"Folgebyte fehlt nach ASCII-Block", QByteArray(9, 'a') + "\xC3" + "a", false},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(ist_utf8(f.daten), f.gueltig) << f.fall;
}
