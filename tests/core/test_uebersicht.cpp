/*
 * Checks how two semicolon-separated journals become one sorted table and a PDF report. The first
 * two tests call the date parser and the lower-casing of names directly, since their results
 * decide the sort order. The fixture tests write journals into a temporary home folder. Some then
 * read, sort, group or count the rows in memory, and the others run the whole export and compare
 * the files it leaves. The failure tests place older output files first, to show which of them
 * survive when reading or writing goes wrong.
 */
#include "common/datum.h"
#include "common/fehler.h"
#include "results/sortierung.h"
#include "results/statistik.h"
#include "results/uebersicht.h"
#include "testhilfe.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// Gives the minutes since 01.01.0001 00:00, the scale parse_date_safe is held to: 01.01.0001 00:01
// is 1. Unreadable text is expected to give 0, so a readable date must come out above that. The
// sum needs 64 bits, as 31.12.9999 lies 3,652,058 days on, which is over 5.2 billion minutes.
std::int64_t minuten(int jahr, int monat, int tag, int stunde, int minute)
{
    return QDate(1, 1, 1).daysTo(QDate(jahr, monat, tag)) * 1440 + std::int64_t {stunde} * 60
        + minute;
}

QString text(QByteArrayView utf8)
{
    return QString::fromUtf8(utf8);
}

// Keeps the order of the rows and the spelling of the names, so one comparison of lists checks
// both the sorting and which rows were read.
QStringList namen(const std::vector<UnifiedRow> &zeilen)
{
    QStringList liste;
    for (const UnifiedRow &z : zeilen)
        liste << text(z.name());
    return liste;
}

} // namespace

TEST(Datum, LiestDatumsstempelNachDenRegelnDesFormats)
{
    struct Fall
    {
        const char *text;
        std::int64_t erwartet;
    };
    // The rows above the gap are readable, those below it expect 0. A single leading blank may
    // stand in for the day's missing first digit, so " 7.03." is read, but " 07.03.", two blanks
    // or a tab are not. Date and time need at least one whitespace character between them, and
    // nothing may follow the minutes. Literals are split after some \x escapes because an escape
    // swallows every hex digit behind it: "\x80" joined to "14:05" would be read as \x8014.
    const Fall faelle[] = {
        {"07.03.2025 14:05", minuten(2025, 3, 7, 14, 5)},
        {"7.3.2025 4:5", minuten(2025, 3, 7, 4, 5)},
        {" 7.03.2025 14:05", minuten(2025, 3, 7, 14, 5)}, // one-digit day after a blank
        {"07.03.2025 \t\n 14:05", minuten(2025, 3, 7, 14, 5)},
        {"07.03.2025\xC2\xA0\xE3\x80\x80"
         "14:05",
            minuten(2025, 3, 7, 14, 5)}, // no-break space and ideographic space
        {"29.02.2024 00:00", minuten(2024, 2, 29, 0, 0)},
        {"29.02.2000 00:00", minuten(2000, 2, 29, 0, 0)}, // divisible by 400: a leap year
        {"31.12.9999 23:59", minuten(9999, 12, 31, 23, 59)}, {"01.01.0001 00:01", 1},
        {"09.10.2025 09:09", minuten(2025, 10, 9, 9, 9)},
        // Any script's decimal digits where the format takes any digit.
        {"07.03.\xD9\xA2\xD9\xA0\xD9\xA2\xD9\xA5 1\xD9\xA4:\xD9\xA5", minuten(2025, 3, 7, 14, 5)},

        {"", 0}, {"07.03.2025", 0}, {"07.03.2025 14:05 ", 0}, {"07.03.2025 14:05:00", 0},
        {" 07.03.2025 14:05", 0}, {"  7.03.2025 14:05", 0}, {"\t7.03.2025 14:05", 0},
        {"07.03.25 14:05", 0}, {"07.03.02025 14:05", 0}, {"07.03.202514:05", 0},
        {"07.03.2025T14:05", 0}, {"07-03-2025 14:05", 0}, {"007.03.2025 14:05", 0},
        {"29.02.2025 10:00", 0},
        {"29.02.1900 10:00",
            0}, // by 100, not by 400 {"31.04.2025 10:00", 0}, {"00.03.2025 10:00", 0},
        {"32.03.2025 10:00", 0}, {"07.00.2025 10:00", 0}, {"07.13.2025 10:00", 0},
        {"07.03.0000 10:00", 0}, {"07.03.2025 24:00", 0}, {"07.03.2025 14:60", 0},
        {"07.03.2025 -1:05", 0},
        {"\xD9\xA0\xD9\xA7.03.2025 14:05", 0}, // the day's first digit is ASCII only
        {"07.03.2025 14:0\xC3", 0}, // cut-off UTF-8
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(parse_date_safe(fall.text), fall.erwartet) << fall.text;
}

TEST(Sortierung, KleinschreibungNachUnicode)
{
    struct Fall
    {
        const char *name;
        const char *erwartet;
    };
    // The expected values are exact UTF-8 bytes, so lengths may change: İ is two bytes (C4 B0) and
    // becomes three (69 CC 87). This is lower-casing, not case folding: ẞ becomes ß and not "ss",
    // so "STRASSE" and a spelling with ß keep different sort names.
    const Fall faelle[] = {
        {"Änne ÖZTÜRK", "änne öztürk"},
        {"\xC4\xB0nci", "i\xCC\x87nci"}, // İ becomes i and a combining dot above
        {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82"}, // ΟΔΟΣ: final ς
        {"\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1"}, // ΣΑ: σ at the start
        {"\xCE\xA3", "\xCF\x83"}, // alone: σ
        {"\xCE\x91\xCE\xA3'", "\xCE\xB1\xCF\x82'"}, // the apostrophe is looked through
        {"\xCE\x91\xCE\xA3\xCE\x91", "\xCE\xB1\xCF\x83\xCE\xB1"}, // inside a word: σ
        {"STRASSE \xE1\xBA\x9E", "strasse \xC3\x9F"}, // capital sharp s
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"}, // Deseret, beyond U+FFFF
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(sortier_name(fall.name), QByteArray(fall.erwartet)) << fall.name;
}

// Runs in the temporary home folder of MitTempHome, with the journals and both output files side
// by side in it. A test that writes only one journal therefore also covers the case that the other
// is missing.
class Uebersicht : public MitTempHome
{
protected:
    QString pfad(const QString &name) const { return QDir(home()).filePath(name); }

    // Runs the overview on the journals in the home folder; counts how often
    // the output locations are asked for.
    Uebersichtsergebnis erstelle()
    {
        // The output paths are passed as functions rather than strings, so that the overview can
        // ask for them only once it knows there are rows. m_orte makes that visible: it must still
        // be 0 when there is no data or a journal can't be read.
        return erstelle_gesamtuebersicht(
            pfad(u"noten_export.csv"_s), pfad(u"diktat_export.csv"_s),
            [this] {
                ++m_orte;
                return pfad(u"gesamt_export.csv"_s);
            },
            [this] {
                ++m_orte;
                return pfad(u"gesamt_export.pdf"_s);
            });
    }

    void lies_journale(Journaldaten &daten)
    {
        // The zensomat:: prefix is needed: inside the class the member of the same name hides the
        // free function, and a plain call with three arguments would not compile.
        zensomat::lies_journale(pfad(u"noten_export.csv"_s), pfad(u"diktat_export.csv"_s), daten);
    }

    // Six columns here and seven in the dictation journal. The line ending is part of both
    // constants, so tests append data rows directly.
    static constexpr const char *NOTEN_KOPF = "Datum;Name;Fach;Punkte;Note;Beschreibung\r\n";
    static constexpr const char *DIKTAT_KOPF = "Datum;Name;Thema;Art;Fehler;Note;Beschreibung\r\n";

    // GoogleTest builds a new fixture object for each test, so the count starts at 0 every time.
    // Within one test it adds up over several calls of erstelle().
    int m_orte = 0;
};

TEST_F(Uebersicht, GesamtCsvSortiertNachNameUndDatum)
{
    // Covers the reader's edge cases: an empty subject becomes "-", a quoted field may hold
    // semicolons, doubled quotes and a line break, and quotes that aren't needed ("Deutsch") are
    // gone in the output. The row with five fields and the blank line are dropped, while an
    // unreadable date keeps its row.
    schreibe(pfad(u"noten_export.csv"_s),
        QByteArray(NOTEN_KOPF)
            + "07.03.2025 14:05;anna;Mathe;37.5;2-;gut (2-)\r\n"
              "05.03.2025 09:00;Zoe;;40.0;1;sehr gut (1)\r\n"
              "kaputt;Anna;\"Bruch; Teil \"\"2\"\"\";12.0;4;\"ausreichend\r\n(4)\"\r\n"
              "06.03.2025 08:00;\xC3\x84nne;\"Deutsch\";30;3;befriedigend (3)\r\n"
              "kurz;zeile;mit;nur;f\xC3\xBCnf\r\n"
              "\r\n");
    // An empty kind becomes "Diktat", and the surplus eighth field is cut off while its row stays.
    // One row ends in a bare line feed and the last has no line ending at all; both are still
    // read.
    schreibe(pfad(u"diktat_export.csv"_s),
        QByteArray(DIKTAT_KOPF)
            + "06.03.2025 10:00;Anna;Herbst;;3.5;2;gut (2)\r\n"
              "05.03.2025 10:00;Zoe;\"Das \"\"gro\xC3\x9F\"\"e\"\" Fest\";Diktat;2;2;gut (2)\r\n"
              "08.03.2025 10:00;anna;Winter;Laufdiktat;1;1;sehr gut (1);\xC3\xBC"
              "brig\n"
              "07.03.2025 14:05;anna;Gleichzeitig;Diktat;0;1;sehr gut (1)");

    const Uebersichtsergebnis ergebnis = erstelle();
    EXPECT_EQ(ergebnis.art, Uebersichtsergebnis::Art::Fertig);
    EXPECT_EQ(ergebnis.pdf_pfad, pfad(u"gesamt_export.pdf"_s));
    // The unreadable date first within its name; Anna and anna by date; rows
    // with equal keys points before dictation; Zoe before Änne.
    EXPECT_EQ(lies(pfad(u"gesamt_export.csv"_s)),
        QByteArray(
            "Datum;Name;Fach/Thema;Art;Punkte/Fehler;Note;Beschreibung\r\n"
            "kaputt;Anna;\"Bruch; Teil \"\"2\"\"\";Lernzielkontrolle;12.0;4;"
            "\"ausreichend\r\n(4)\"\r\n"
            "06.03.2025 10:00;Anna;Herbst;Diktat;3.5;2;gut (2)\r\n"
            "07.03.2025 14:05;anna;Mathe;Lernzielkontrolle;37.5;2-;gut (2-)\r\n"
            "07.03.2025 14:05;anna;Gleichzeitig;Diktat;0;1;sehr gut (1)\r\n"
            "08.03.2025 10:00;anna;Winter;Laufdiktat;1;1;sehr gut (1)\r\n"
            "05.03.2025 09:00;Zoe;-;Lernzielkontrolle;40.0;1;sehr gut (1)\r\n"
            "05.03.2025 10:00;Zoe;\"Das \"\"gro\xC3\x9F\"\"e\"\" Fest\";Diktat;2;2;gut (2)\r\n"
            "06.03.2025 08:00;\xC3\x84nne;Deutsch;Lernzielkontrolle;30;3;"
            "befriedigend (3)\r\n"));
    EXPECT_TRUE(QFile::exists(pfad(u"gesamt_export.pdf"_s)));
}

TEST_F(Uebersicht, GruppenNachGenauemNamenInDerFolgeIhrerErstenZeilen)
{
    schreibe(pfad(u"noten_export.csv"_s),
        QByteArray(NOTEN_KOPF)
            + "03.03.2025 10:00;anna;M;1;1;a\r\n"
              "01.03.2025 10:00;Anna;M;1;1;b\r\n"
              "02.03.2025 10:00;anna;M;1;1;c\r\n"
              "04.03.2025 10:00;Anna;M;1;1;d\r\n"
              "01.01.2025 10:00;Ben;M;1;1;e\r\n");
    // Must outlive the groups made below, which reach their rows through pointers. Don't sort or
    // change the rows once they are grouped.
    Journaldaten daten;
    lies_journale(daten);
    sortiere_zeilen(daten.zeilen);
    // Sorting ignores case, so the rows arrive by date as b (Anna), c (anna), a (anna), d (Anna),
    // then e (Ben). Grouping tells the spellings apart: Anna collects b and d, anna collects c and
    // a, although their rows interleave. Ben comes last despite the earliest date, because the
    // name sorts before the date.
    const std::vector<Gruppe> gruppen = gruppiere(daten.zeilen);
    // An assertion that ends the test, since the indexing below would run past the end if there
    // were fewer groups.
    ASSERT_EQ(gruppen.size(), 3u);
    const auto beschreibungen = [](const Gruppe &g) {
        QString folge;
        for (const UnifiedRow *z : g.zeilen)
            folge += text(z->beschreibung());
        return folge;
    };
    EXPECT_EQ(text(gruppen[0].name), u"Anna"_s);
    EXPECT_EQ(beschreibungen(gruppen[0]), u"bd"_s);
    EXPECT_EQ(text(gruppen[1].name), u"anna"_s);
    EXPECT_EQ(beschreibungen(gruppen[1]), u"ca"_s);
    EXPECT_EQ(text(gruppen[2].name), u"Ben"_s);
}

TEST_F(Uebersicht, SortiertNachCodepunktenNichtNachUtf16)
{
    // U+FF5E lies below U+1F600, though its UTF-16 unit lies above the
    // surrogates; İ lower-cases to two code points, so "İa" follows "ib".
    schreibe(pfad(u"diktat_export.csv"_s),
        QByteArray(DIKTAT_KOPF)
            + "01.01.2025 10:00;\xF0\x9F\x98\x80;T;A;1;1;x\r\n"
              "01.01.2025 10:00;\xEF\xBD\x9E;T;A;1;1;x\r\n"
              "01.01.2025 10:00;\xC4\xB0"
              "a;T;A;1;1;x\r\n"
              "01.01.2025 10:00;ib;T;A;1;1;x\r\n"
              "01.01.2025 10:00;z;T;A;1;1;x\r\n");
    Journaldaten daten;
    lies_journale(daten);
    sortiere_zeilen(daten.zeilen);
    // Compared by UTF-16 units the emoji would come before ～, as its first unit D83D is less than
    // FF5E. "İa" sorts as i, U+0307, a, and U+0307 is greater than the b (U+0062) of "ib". The
    // rows still show the name as it was written, with the capital İ.
    EXPECT_EQ(namen(daten.zeilen), QStringList({u"ib"_s, u"İa"_s, u"z"_s, u"～"_s, u"😀"_s}));
}

TEST_F(Uebersicht, ErsteZeileFaelltImmerWegUndEinJournalGenuegt)
{
    // The first line here is a proper data row and is dropped all the same: the reader skips it by
    // position without checking for a header.
    schreibe(pfad(u"diktat_export.csv"_s),
        "01.03.2025 10:00;Erste;T;A;1;1;x\r\n"
        "02.03.2025 10:00;Zweite;T;A;1;1;x\r\n");
    Journaldaten daten;
    lies_journale(daten);
    EXPECT_EQ(namen(daten.zeilen), QStringList({u"Zweite"_s}));
}

TEST_F(Uebersicht, NurKopfzeilenGibtKeineDatenUndBeruehrtNichts)
{
    schreibe(pfad(u"noten_export.csv"_s), NOTEN_KOPF);
    schreibe(pfad(u"diktat_export.csv"_s), DIKTAT_KOPF);
    schreibe(pfad(u"gesamt_export.csv"_s), "alt");
    EXPECT_EQ(erstelle().art, Uebersichtsergebnis::Art::KeineDaten);
    EXPECT_EQ(m_orte, 0);
    EXPECT_EQ(lies(pfad(u"gesamt_export.csv"_s)), QByteArray("alt"));
    EXPECT_FALSE(QFile::exists(pfad(u"gesamt_export.pdf"_s)));

    // With both journals gone the result is the same as with bare headers: a missing file counts
    // as no rows and raises no error.
    QFile::remove(pfad(u"noten_export.csv"_s));
    QFile::remove(pfad(u"diktat_export.csv"_s));
    EXPECT_EQ(erstelle().art, Uebersichtsergebnis::Art::KeineDaten);
}

TEST_F(Uebersicht, JournalOhneUtf8IstEinFehlerMitDateinamen)
{
    // The byte FC is ü in Latin-1 but never valid in UTF-8. The reader must refuse the file rather
    // than replace the character, and must do so before the output paths are asked for.
    schreibe(pfad(u"diktat_export.csv"_s), QByteArray(DIKTAT_KOPF) + "1;M\xFCller;T;A;1;1;x\r\n");
    try {
        erstelle();
        ADD_FAILURE() << "kein Fehler";
    } catch (const Fehler &f) {
        EXPECT_TRUE(f.text().contains(u"diktat_export.csv"_s)) << f.text().toStdString();
    }
    EXPECT_EQ(m_orte, 0);
}

TEST_F(Uebersicht, StatistikZaehltNurNotenEinsBisSechs)
{
    // The first character after any leading whitespace, no-break space included, decides the
    // grade, and only 1 to 6 count. That leaves 2, 1, 6 and 3 from the last four rows: a sum of 12
    // over 4 rows gives the average 3.0. The empty grade, x, 0 and 7 enter neither the count nor
    // the average.
    schreibe(pfad(u"noten_export.csv"_s),
        QByteArray(NOTEN_KOPF)
            + "1;A;M;1;;leer\r\n"
              "1;A;M;1;x;kein Ziffer\r\n"
              "1;A;M;1;0;null\r\n"
              "1;A;M;1;7;sieben\r\n"
              "1;A;M;1; 2- ;mit Leerraum\r\n"
              "1;A;M;1;\xC2\xA0\t1+;gesch\xC3\xBCtztes Leerzeichen\r\n"
              "1;A;M;1;6;sechs\r\n"
              "1;A;M;1;3 oder 4;erste Ziffer\r\n");
    Journaldaten daten;
    lies_journale(daten);
    const Statistik stats = calc_stats(daten.zeilen);
    EXPECT_EQ(stats.count, 4);
    EXPECT_DOUBLE_EQ(stats.avg, 3.0);
    EXPECT_EQ(stats.spiegel, (std::array<std::int64_t, 6> {1, 1, 1, 0, 0, 1}));

    // Without any graded row the average must be a plain 0, not the result of dividing by zero.
    const Statistik leer = calc_stats({});
    EXPECT_EQ(leer.count, 0);
    EXPECT_EQ(leer.avg, 0.0);
    EXPECT_EQ(leer.spiegel, (std::array<std::int64_t, 6> {}));
}

TEST_F(Uebersicht, LangeUndGequoteteFelderBleibenGanz)
{
    // A row longer than the compact form holds, and quoted fields that the
    // reader decodes into its own buffer.
    const QByteArray lang(70000, 'x');
    // Both rows carry the same values, once bare and once quoted, so one loop can check them
    // alike. The quoted empty subject must turn into "-" just as the bare one does.
    schreibe(pfad(u"noten_export.csv"_s),
        QByteArray(NOTEN_KOPF) + "1;Lang;;1;2;" + lang + "\r\n" + "1;\"Lang\";\"\";1;2;\"" + lang
            + "\"\r\n");
    Journaldaten daten;
    lies_journale(daten);
    ASSERT_EQ(daten.zeilen.size(), 2u);
    for (const UnifiedRow &z : daten.zeilen) {
        EXPECT_EQ(z.name(), "Lang");
        EXPECT_EQ(z.fach(), "-");
        EXPECT_EQ(z.note(), "2");
        EXPECT_EQ(z.beschreibung(), lang);
    }
}

TEST_F(Uebersicht, GroesserAlsBeideSchreibpuffer)
{
    // 20,000 rows give a CSV of over 1 MiB and a report of over 256 KiB, so
    // both writers flush their buffers more than once.
    QByteArray journal = NOTEN_KOPF;
    QByteArray erwartet = "Datum;Name;Fach/Thema;Art;Punkte/Fehler;Note;Beschreibung\r\n";
    for (int i = 0; i < 20000; ++i) {
        // Already in the overview's order: 200 names, each with dates rising.
        const int k = i % 100;
        // Day and month come from k alone, so the dates rise within a name whatever the time says.
        // For i = 130, k is 30, which gives 03.02.2025 08:10, the name ending in 001 and 28.5
        // points. A k of 99 still falls in April, so each date is valid.
        const QByteArray datum = QString::asprintf(
            "%02d.%02d.2025 %02d:%02d", 1 + k % 28, 1 + k / 28, 8 + k % 10, i % 60)
                                     .toLatin1();
        // Padding to three digits makes the order of the text match the order of the numbers;
        // without it, 10 would sort before 2 and the expected table would be wrong.
        const QByteArray name
            = "Sch\xC3\xBCler " + QByteArray::number(i / 100).rightJustified(3, '0');
        const QByteArray punkte = QByteArray::number(i % 51) + ".5";
        journal += datum + ';' + name + ";Mathe;" + punkte + ";3;befriedigend (3)\r\n";
        erwartet += datum + ';' + name + ";Mathe;Lernzielkontrolle;" + punkte
            + ";3;befriedigend (3)\r\n";
    }
    schreibe(pfad(u"noten_export.csv"_s), journal);

    ASSERT_EQ(erstelle().art, Uebersichtsergebnis::Art::Fertig);
    const QByteArray csv = lies(pfad(u"gesamt_export.csv"_s));
    // Each row takes 78 or 79 bytes, so 20,000 of them come to more than 1.5 million, well above
    // 1,048,576. If this fails after a change to the test rows, the test no longer fills the
    // buffer more than once.
    ASSERT_GT(csv.size(), 1 << 20);
    // Compares with == inside EXPECT_TRUE, because EXPECT_EQ would print both tables in full when
    // they differ.
    EXPECT_TRUE(csv == erwartet) << "die Gesamt-CSV weicht ab";
    EXPECT_GT(QFileInfo(pfad(u"gesamt_export.pdf"_s)).size(), 256 * 1024);
    // Needs the qpdf program on the machine. Its exit code is 0 only if it finds neither errors
    // nor warnings in the file's structure, which a badly joined buffer would disturb.
    const Lauf pruefung = starte(u"qpdf"_s, {u"--check"_s, pfad(u"gesamt_export.pdf"_s)});
    EXPECT_EQ(pruefung.code, 0) << pruefung.ausgabe.toStdString();
}

TEST_F(Uebersicht, MisslungenesSchreibenLaesstDieAltenDateien)
{
    schreibe(pfad(u"noten_export.csv"_s),
        QByteArray(NOTEN_KOPF) + "07.03.2025 14:05;Anna;Mathe;37.5;2-;gut (2-)\r\n");
    schreibe(pfad(u"gesamt_export.csv"_s), "alte Tabelle");
    schreibe(pfad(u"gesamt_export.pdf"_s), "alter Bericht");
    {
        // The header line alone takes 59 bytes, so the table can't fit into 40. The braces end the
        // life of grenze before the files are checked and the next limit is set.
        const Dateigrenze grenze(40); // the disk fills up during both files
        try {
            erstelle();
            ADD_FAILURE() << "kein Fehler";
        } catch (const Fehler &fehler) {
            // The table's failure is told, not the report's.
            EXPECT_TRUE(fehler.text().contains(u"gesamt_export.csv"_s))
                << fehler.text().toStdString();
        }
    }
    EXPECT_EQ(lies(pfad(u"gesamt_export.csv"_s)), QByteArray("alte Tabelle"));
    EXPECT_EQ(lies(pfad(u"gesamt_export.pdf"_s)), QByteArray("alter Bericht"));
    // The three files are the journal, the table and the report.
    EXPECT_EQ(QDir(home()).entryList(QDir::Files).size(), 3) << "temporary files left behind";

    {
        // Header and row make 123 bytes, so the table fits. The outcome differs from the first
        // run: a finished table replaces the old one even though the report fails, whereas a
        // failed table also holds back the report.
        const Dateigrenze grenze(1000); // the CSV fits, the report does not
        EXPECT_THROW(erstelle(), Fehler);
    }
    EXPECT_TRUE(lies(pfad(u"gesamt_export.csv"_s))
                    .endsWith(";Anna;Mathe;Lernzielkontrolle;37.5;2-;gut (2-)\r\n"));
    EXPECT_EQ(lies(pfad(u"gesamt_export.pdf"_s)), QByteArray("alter Bericht"));
    EXPECT_EQ(QDir(home()).entryList(QDir::Files).size(), 3) << "temporary files left behind";
}

// The report is drawn while the table is written: a table that cannot be
// written keeps the earlier report, which belongs with the earlier table.
TEST_F(Uebersicht, OhneTabelleBleibtDerAlteBericht)
{
    schreibe(pfad(u"noten_export.csv"_s),
        QByteArray(NOTEN_KOPF) + "07.03.2025 14:05;Anna;Mathe;37.5;2-;gut (2-)\r\n");
    schreibe(pfad(u"gesamt_export.pdf"_s), "alter Bericht");
    // A folder can't be replaced by a file, so the table fails because of its place, not for lack
    // of room. The report could be written in full here and must still not take the old one's
    // place.
    ASSERT_TRUE(QDir(home()).mkdir(u"gesamt_export.csv"_s)); // a folder where the table goes
    try {
        erstelle();
        ADD_FAILURE() << "kein Fehler";
    } catch (const Fehler &fehler) {
        EXPECT_TRUE(fehler.text().contains(u"gesamt_export.csv"_s)) << fehler.text().toStdString();
    }
    EXPECT_EQ(lies(pfad(u"gesamt_export.pdf"_s)), QByteArray("alter Bericht"));
    // Journal and report only: the folder named like the table isn't counted, because QDir::Files
    // lists files alone.
    EXPECT_EQ(QDir(home()).entryList(QDir::Files).size(), 2) << "temporary files left behind";
}

TEST_F(Uebersicht, StandardorteAusDenEinstellungen)
{
    const QString csv_ordner = pfad(u"csv"_s);
    const QString pdf_ordner = pfad(u"pdf"_s);
    APP_CONFIG.setze(u"paths"_s, u"csv_dir"_s, csv_ordner);
    APP_CONFIG.setze(u"paths"_s, u"pdf_dir"_s, pdf_ordner);
    // Neither folder exists yet. A missing CSV folder must count as no data, just like missing
    // journals in a folder that is there.
    EXPECT_EQ(
        combine_csvs_and_export_pdf_grouped_by_student().art, Uebersichtsergebnis::Art::KeineDaten);
    EXPECT_FALSE(QFile::exists(pdf_ordner)); // not asked for without rows

    // Only the CSV folder is made here. The report's folder has to be created by the export
    // itself, which the last check below relies on.
    QDir().mkpath(csv_ordner);
    schreibe(csv_ordner + u"/diktat_export.csv"_s,
        QByteArray(DIKTAT_KOPF) + "01.03.2025 10:00;Ben;T;A;1;1;x\r\n");
    const Uebersichtsergebnis ergebnis = combine_csvs_and_export_pdf_grouped_by_student();
    EXPECT_EQ(ergebnis.pdf_pfad, pdf_ordner + u"/gesamt_export.pdf"_s);
    EXPECT_TRUE(QFile::exists(csv_ordner + u"/gesamt_export.csv"_s));
    EXPECT_TRUE(QFile::exists(ergebnis.pdf_pfad));
}
