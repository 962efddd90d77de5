/*
 * Pins down how points become a grade with its plus or minus, and how the table of percentage
 * thresholds behind it is checked, saved and loaded. The calculation tests go through note_fuer or
 * a Zensomat of their own and touch no file. The tests on the SchluesselDatei fixture fill
 * CONFIG_FILE() or leave it absent, then compare what lade_schluessel returns. Unusable content or
 * an absent file yields DEFAULT_SCHLUESSEL instead of an error, so a real load can be told from
 * that fallback only by values that differ from it.
 */
#include "common/dateien.h"
#include "common/fehler.h"
#include "grading/noten.h"
#include "grading/schluessel.h"
#include "grading/zensomat.h"
#include "testhilfe.h"

#include "config/orte.h"

#include <QDir>

#include <optional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// Builds a fresh calculator per call, so an expected Fehler may come from the constructor or from
// berechne; the tests do not tell the two apart.
QString note_fuer(double punkte, double max_p, const NotenSchluessel &s = DEFAULT_SCHLUESSEL)
{
    return Zensomat(max_p, s).berechne(punkte);
}

} // namespace

// A grade's band runs from its threshold up to the next better one; its lowest quarter earns a
// minus, its highest a plus. Grade 2 spans 80 to 98, so a quarter is 4.5: 2- ends at 84.5 and 2+
// starts at 93.5. Grade 1 has no plus and grade 6 no sign.
TEST(Berechne, BaenderDerStandardtabelle)
{
    // Each band's lower bound, its middle, and just below the bound above.
    const struct
    {
        double von;
        // Exclusive: a result of exactly this percentage belongs to the row above.
        double unter;
        const char *note;
    } baender[] = {
        {98.5, 100.0, "1"},
        {98, 98.5, "1-"},
        {93.5, 98, "2+"},
        {84.5, 93.5, "2"},
        {80, 84.5, "2-"},
        {76.25, 80, "3+"},
        {68.75, 76.25, "3"},
        {65, 68.75, "3-"},
        {60.75, 65, "4+"},
        {52.25, 60.75, "4"},
        {48, 52.25, "4-"},
        {41.25, 48, "5+"},
        {27.75, 41.25, "5"},
        {21, 27.75, "5-"},
        {0, 21, "6"},
    };
    for (const auto &b : baender) {
        const QString note = QLatin1StringView(b.note);
        EXPECT_EQ(note_fuer(b.von, 100), note) << b.von;
        EXPECT_EQ(note_fuer((b.von + b.unter) / 2, 100), note) << b.von;
        EXPECT_EQ(note_fuer(b.unter - 1e-9, 100), note) << b.unter;
    }
    // The top end is inclusive, which the loop leaves out because it stops just below 100.
    EXPECT_EQ(note_fuer(100, 100), u"1"_s);
}

// With 50 points to reach, the percentage is twice the points: 49.25 is 98.5 % and just earns 1,
// while 49 is 98 % and gives 1-. Points above the maximum or below zero end in the outermost
// grades.
TEST(Berechne, RechenbeispieleMitFuenfzigPunkten)
{
    const struct
    {
        double punkte;
        const char *note;
    } faelle[] = {
        {50, "1"},
        {49.25, "1"},
        {49, "1-"},
        {48.5, "2+"},
        {46.75, "2+"},
        {46.5, "2"},
        {42.25, "2"},
        {42, "2-"},
        {40, "2-"},
        {39.5, "3+"},
        {32.5, "3-"},
        {24, "4-"},
        {10.5, "5-"},
        {10, "6"},
        {55, "1"},
        {-3, "6"},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(note_fuer(fall.punkte, 50), QLatin1StringView(fall.note)) << fall.punkte;
}

TEST(Berechne, ProzentWirdNichtGerundet)
{
    EXPECT_EQ(note_fuer(34.3, 35), u"2+"_s); // 97.99999999999999 %
    EXPECT_EQ(note_fuer(11.1, 40), u"5-"_s); // 27.749999999999996 %
    EXPECT_EQ(note_fuer(-25, -50), u"4-"_s); // like 50 %
}

TEST(Berechne, MaximumNullIstEinFehler)
{
    EXPECT_THROW(note_fuer(10, 0.0), Fehler);
    // Negative zero compares equal to zero, so it must be refused as well.
    EXPECT_THROW(note_fuer(10, -0.0), Fehler);
    EXPECT_THROW(note_fuer(0, 0.0), Fehler);
}

TEST(Berechne, UngewoehnlicheSchwellen)
{
    NotenSchluessel s = DEFAULT_SCHLUESSEL;
    // Grade 1's band is floored at 1e-9 wide, so full points lie in its lowest
    // quarter; unfloored, 1e-12 of 1e-12 would give 1.
    for (const double schwelle : {100.0, 100.0 - 1e-12}) {
        s[1] = schwelle;
        EXPECT_EQ(note_fuer(50, 50, s), u"1-"_s) << schwelle;
    }

    s[1] = 105.0; // grade 1 out of reach: 100 % in grade 2's band from 80 to 105
    EXPECT_EQ(note_fuer(50, 50, s), u"2+"_s);
    // 160 % would pass the threshold of 105 if it counted in full; 2+ shows that the percentage is
    // capped at 100 before the grade is looked up.
    EXPECT_EQ(note_fuer(80, 50, s), u"2+"_s);
}

TEST(Berechne, RechnerHaeltEigeneKopieDerTabelle)
{
    NotenSchluessel s = DEFAULT_SCHLUESSEL;
    Zensomat rechner(100, s);
    // If the calculator followed this change, 50 % would fall in the middle of grade 2's band and
    // give 2 instead of 4-.
    s[2] = 10.0;
    EXPECT_EQ(rechner.berechne(50), u"4-"_s);

    // A new table is copied in turn: 50 % lies in grade 2's band from 10 to 98.
    rechner.setze_neuen_schluessel(s);
    s[2] = 80.0;
    // 50 % also reaches grade 4's 48, but the best grade whose threshold is met wins. The table is
    // out of order here and is still accepted: the setter does not insist on falling thresholds.
    EXPECT_EQ(rechner.berechne(50), u"2"_s);
}

// The first character alone decides: "10" counts as 1, while empty text or a leading letter counts
// as 6. Digits without a word of their own, 0 and 7, leave the description blank before the
// bracket.
TEST(Noten, BeschreibungUndGrundnote)
{
    const struct
    {
        QString note;
        int grund;
        QString beschreibung;
    } faelle[] = {
        {u"1"_s, 1, u"sehr gut (1)"_s},
        {u"2-"_s, 2, u"gut (2-)"_s},
        {u"3+"_s, 3, u"befriedigend (3+)"_s},
        {u"4"_s, 4, u"ausreichend (4)"_s},
        {u"5-"_s, 5, u"mangelhaft (5-)"_s},
        {u"6"_s, 6, u"ungenügend (6)"_s},
        {u"7"_s, 7, u" (7)"_s},
        {u"10"_s, 1, u"sehr gut (10)"_s},
        {u"0"_s, 0, u" (0)"_s},
        {u""_s, 6, u"ungenügend ()"_s},
        {u"a1"_s, 6, u"ungenügend (a1)"_s},
    };
    for (const auto &fall : faelle) {
        EXPECT_EQ(grundnote(fall.note), fall.grund) << fall.note.toStdString();
        EXPECT_EQ(notenbeschreibung(fall.note), fall.beschreibung) << fall.note.toStdString();
    }
}

// Equal neighbours fail, as does a gap among grades 1 to 6. Entries outside that range are
// ignored: 7 at 50 lies above grade 6's 0, and 0 at -5 below grade 1's 98, yet both tables pass.
TEST(Schluessel, MonotonieVerlangtAlleSechsStrengFallend)
{
    // Each case changes one grade of the built-in table; no value removes it.
    const struct
    {
        const char *name;
        int note;
        std::optional<double> wert;
        bool gueltig;
    } faelle[] = {
        {"unveraendert", 1, 98.0, true},
        {"gleiche Nachbarn", 3, 80.0, false},
        {"6 gleich 5", 6, 21.0, false},
        {"1 unter 2", 1, 79.0, false},
        {"Note fehlt", 4, std::nullopt, false},
        {"Zusatznoten zaehlen nicht", 7, 50.0, true},
        {"Note 0 zaehlt nicht", 0, -5.0, true},
    };
    for (const auto &fall : faelle) {
        NotenSchluessel s = DEFAULT_SCHLUESSEL;
        if (fall.wert)
            s[fall.note] = *fall.wert;
        else
            s.erase(fall.note);
        EXPECT_EQ(ist_monoton_absteigend(s), fall.gueltig) << fall.name;
    }
}

class SchluesselDatei : public MitTempHome
{
};

// The layout is fixed to the byte: two spaces of indent, one decimal place even for whole numbers,
// and no line break after the closing brace.
TEST_F(SchluesselDatei, SpeichertGenauDasDateiformat)
{
    speichere_schluessel(DEFAULT_SCHLUESSEL);
    // 79 bytes with LF, 86 with CR LF.
    const QByteArray erwartet = "{\n  \"1\": 98.0,\n  \"2\": 80.0,\n  \"3\": 65.0,\n"
                                "  \"4\": 48.0,\n  \"5\": 21.0,\n  \"6\": 0.0\n}";
    EXPECT_EQ(lies(CONFIG_FILE()), erwartet);
    EXPECT_EQ(
        schluessel_text(DEFAULT_SCHLUESSEL, "\r\n"), QByteArray(erwartet).replace("\n", "\r\n"));
    EXPECT_EQ(lade_schluessel(), DEFAULT_SCHLUESSEL);
}

// Keys and values may be number texts with blanks around them, and keys may carry a sign or
// leading zeros. Among spellings of one grade, file order decides: "01", "1", "01" ends at 93, not
// at the 92 of the other spelling. Whole-number keys beyond int are dropped without spoiling the
// file.
TEST_F(SchluesselDatei, LaedtGueltigeDateienMitAllenFormen)
{
    const struct
    {
        const char *name;
        QByteArray json;
        NotenSchluessel erwartet;
    } faelle[] = {
        {"CR LF und Zahlentexte",
            "{\r\n\"1\": \"97.5\", \"2\": 80, \"3\": 65.0, \"4\": 48, \"5\": \" 21 \", \"6\": "
            "-1e1\r\n}",
            {{1, 97.5}, {2, 80}, {3, 65}, {4, 48}, {5, 21}, {6, -10}}},
        {"Schluessel mit Null und Leerraum, spaeterer gewinnt",
            R"({"01": 90, " 2 ": 70, "3": 1, "3": 60, "4": 40, "5": 20, "+6": 0})",
            {{1, 90}, {2, 70}, {3, 60}, {4, 40}, {5, 20}, {6, 0}}},
        {"Zusatznote 7 bleibt", R"({"1": 98, "2": 80, "3": 65, "4": 48, "5": 21, "6": 0, "7": 99})",
            {{1, 98}, {2, 80}, {3, 65}, {4, 48}, {5, 21}, {6, 0}, {7, 99}}},
        {"dieselbe Note verschieden geschrieben, die spaeteste gewinnt",
            R"({"01": 91, "1": 92, "01": 93, "2": 80, "3": 65, "4": 48, "5": 21, "6": 1})",
            {{1, 93}, {2, 80}, {3, 65}, {4, 48}, {5, 21}, {6, 1}}},
        {"riesige ganze Schluessel bleiben aussen vor",
            R"({"1": 97, "2": 80, "3": 65, "4": 48, "5": 21, "6": 1, "2147483648": 5,
                "-100000000000000000000": 3})",
            {{1, 97}, {2, 80}, {3, 65}, {4, 48}, {5, 21}, {6, 1}}},
    };
    for (const auto &fall : faelle) {
        schreibe(CONFIG_FILE(), fall.json);
        EXPECT_EQ(lade_schluessel(), fall.erwartet) << fall.name;
    }
}

// One bad entry rejects the whole file; nothing is merged with the built-in table. In the last
// case the JSON itself is valid, as trailing blanks are allowed, so its size alone causes the
// refusal.
TEST_F(SchluesselDatei, UngueltigeDateienGebenDieStandardtabelle)
{
    // Each file holds values of its own (97, 79, 64, 47, 20, 1), so one wrongly
    // accepted cannot pass for the built-in table.
    const struct
    {
        const char *name;
        QByteArray inhalt;
    } faelle[] = {
        {"gleiche Nachbarn", R"({"1": 97, "2": 79, "3": 79, "4": 47, "5": 20, "6": 1})"},
        {"6 ueber 5", R"({"1": 97, "2": 79, "3": 64, "4": 47, "5": 20, "6": 30})"},
        {"Note fehlt", R"({"1": 97, "2": 79, "3": 64, "4": 47, "5": 20})"},
        {"Byte-Order-Mark",
            "\xEF\xBB\xBF{\"1\": 97, \"2\": 79, \"3\": 64, \"4\": 47, \"5\": 20, \"6\": 1}"},
        {"kein UTF-8",
            "{\"1\": 97, \"2\": 79, \"3\": 64, \"4\": 47, \"5\": 20, \"6\": 1, \"\xFF\": 1}"},
        {"Syntaxfehler", R"({"1": 97, "2": 79,)"},
        {"Liste", "[97, 79, 64, 47, 20, 1]"},
        {"Schluessel keine Ganzzahl", R"({"1.0": 97, "2": 79, "3": 64, "4": 47, "5": 20, "6": 1})"},
        {"Wert null", R"({"1": 97, "2": 79, "3": 64, "4": 47, "5": 20, "6": null})"},
        {"Wert Text", R"({"1": "viel", "2": 79, "3": 64, "4": 47, "5": 20, "6": 1})"},
        {"Wert Liste", R"({"1": [97], "2": 79, "3": 64, "4": 47, "5": 20, "6": 1})"},
        {"Wert Objekt", R"({"1": {"a": 97}, "2": 79, "3": 64, "4": 47, "5": 20, "6": 1})"},
        {"Wert true", R"({"1": 97, "2": 79, "3": 64, "4": 47, "5": 20, "6": true})"},
        {"Text mit Komma", R"({"1": "97,5", "2": 79, "3": 64, "4": 47, "5": 20, "6": 1})"},
        {"Zahl als oberste Ebene", "97"},
        {"Rest nach dem Objekt", R"({"1": 97, "2": 79, "3": 64, "4": 47, "5": 20, "6": 1} x)"},
        {"Wert zu gross", R"({"1": 1e999, "2": 79, "3": 64, "4": 47, "5": 20, "6": 1})"},
        {"leer", ""},
        {"groesser als die Grenze",
            R"({"1": 97, "2": 79, "3": 64, "4": 47, "5": 20, "6": 1})"
                + QByteArray(KLEINE_DATEI_GRENZE, ' ')},
    };
    for (const auto &fall : faelle) {
        schreibe(CONFIG_FILE(), fall.inhalt);
        NotenSchluessel s = lade_schluessel();
        EXPECT_EQ(s, DEFAULT_SCHLUESSEL) << fall.name;
        EXPECT_EQ(lies(CONFIG_FILE()), fall.inhalt) << fall.name; // left untouched
    }
}

TEST_F(SchluesselDatei, FehlendeDateiGibtStandardtabelle)
{
    EXPECT_EQ(lade_schluessel(), DEFAULT_SCHLUESSEL);
    // Loading must not create the file as a side effect.
    EXPECT_FALSE(QFile::exists(CONFIG_FILE()));
}

TEST_F(SchluesselDatei, FehlgeschlagenesSpeichernLaesstAlteDateiStehen)
{
    NotenSchluessel s = DEFAULT_SCHLUESSEL;
    // Must differ from the built-in table: a ruined file would load as DEFAULT_SCHLUESSEL, and the
    // comparison at the end could not notice the loss.
    s[1] = 95.0;
    speichere_schluessel(s);
    {
        // The table takes 79 bytes, so the write fails partway. The first save has to come before
        // this limit, and the braces end it ahead of the final load.
        const Dateigrenze grenze(20); // the disk fills up half-way through
        EXPECT_THROW(speichere_schluessel(DEFAULT_SCHLUESSEL), Fehler);
    }
    EXPECT_EQ(lade_schluessel(), s);
}
