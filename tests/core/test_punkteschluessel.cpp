/*
 * Checks the table of lowest scores for the 15 grades, the ready-made percentage keys, the
 * dictation limits scaled by word count, and the PDF sheets made from such tables. The points
 * table is compared once with a search over the whole grid through Zensomat and once with fixed
 * numbers. The sheet tests build a page from a table, write it to a temporary folder, have qpdf
 * check it and compare the text read back, line by line.
 */
#include "common/fehler.h"
#include "grading/punkteschluessel.h"
#include "grading/zensomat.h"
#include "pdf_leser.h"
#include "results/schluessel_pdf.h"
#include "testhilfe.h"

#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// Written out by hand, independently of vorlage(), because WerteDerVorlagen compares the two.
const NotenSchluessel IHK = {{1, 92.0}, {2, 81.0}, {3, 67.0}, {4, 50.0}, {5, 30.0}, {6, 0.0}};

} // namespace

TEST(Punkteschluessel, StimmtMitBerechneUeberein)
{
    // The oracle walks every step of the grid from 0 up and notes where each
    // grade first appears; the key must give exactly that for all 15 rows.
    const struct
    {
        double max_p;
        double schritt;
        NotenSchluessel schluessel;
    } faelle[] = {
        {35, 0.5, DEFAULT_SCHLUESSEL},
        {50, 0.5, DEFAULT_SCHLUESSEL},
        {20, 0.5, DEFAULT_SCHLUESSEL},
        {59.5, 0.5, DEFAULT_SCHLUESSEL},
        {60, 1.0, DEFAULT_SCHLUESSEL},
        {100, 1.0, DEFAULT_SCHLUESSEL},
        {35, 0.5, IHK},
        {120, 1.0, IHK},
        {50, 0.5, {{1, 100.0}, {2, 80.0}, {3, 65.0}, {4, 48.0}, {5, 21.0}, {6, 0.0}}},
        {80, 1.0, {{1, 95.0}, {2, 85.0}, {3, 70.0}, {4, 50.0}, {5, -10.0}, {6, -20.0}}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.max_p);
        // The cases at 59.5 and 60 stand on either side of the change from half to whole points.
        EXPECT_EQ(punkteschritt(fall.max_p), fall.schritt);
        const Zensomat rechner(fall.max_p, fall.schluessel);
        // emplace() keeps the value already stored for a grade and k rises, so each entry ends up
        // with the lowest score of its grade. Multiples of 0.5 and 1.0 are exact in binary, which
        // permits the plain EXPECT_EQ below.
        std::map<QString, double> erstes;
        for (int k = 0; k * fall.schritt <= fall.max_p; ++k)
            erstes.emplace(rechner.berechne(k * fall.schritt), k * fall.schritt);

        const auto zeilen = punkteschluessel(fall.max_p, fall.schluessel);
        ASSERT_EQ(zeilen.size(), 15U);
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const PunkteZeile &zeile = zeilen.at(i);
            SCOPED_TRACE(zeile.note.toStdString());
            EXPECT_EQ(zeile.note, NOTEN_MIT_TENDENZ.at(qsizetype(i)));
            const auto gefunden = erstes.find(zeile.note);
            // A grade that no step reaches still has its row, but without a value.
            if (gefunden == erstes.end()) {
                EXPECT_FALSE(zeile.ab_punkte.has_value());
            } else {
                ASSERT_TRUE(zeile.ab_punkte.has_value());
                EXPECT_EQ(*zeile.ab_punkte, gefunden->second);
            }
        }
    }
}

TEST(Punkteschluessel, KnappUnterDerSchwelleZaehltDarunter)
{
    // 98 % of 35 is 34.3, which grades 2+; no half point of 35 earns 1-.
    const auto zeilen = punkteschluessel(35, DEFAULT_SCHLUESSEL);
    // 34.5 of 35 are 98.57 % and the next step down, 34, is 97.14 %: the grid jumps over 1-. An
    // empty optional is unequal to any number, so these comparisons also check that a value is
    // there.
    EXPECT_EQ(zeilen.at(0).ab_punkte, 34.5);
    EXPECT_FALSE(zeilen.at(1).ab_punkte.has_value());
    EXPECT_EQ(zeilen.at(2).note, u"2+"_s);
    EXPECT_EQ(zeilen.at(2).ab_punkte, 33.0);
    EXPECT_EQ(zeilen.at(14).ab_punkte, 0.0);
    // At 50 every grade is reachable and the values rise row by row.
    const auto fuenfzig = punkteschluessel(50, DEFAULT_SCHLUESSEL);
    // 49, 40 and 10.5 of 50 are exactly 98, 80 and 21 %, so a score right on such a percentage has
    // to count for the better grade.
    EXPECT_EQ(fuenfzig.at(1).ab_punkte, 49.0);
    EXPECT_EQ(fuenfzig.at(4).ab_punkte, 40.0);
    EXPECT_EQ(fuenfzig.at(13).ab_punkte, 10.5);
}

TEST(Punkteschluessel, MaximumZwischenZweiSchrittenIstSelbstKandidat)
{
    // 35 of 35.3 are 99.15 %, still 2+ here: only the full 35.3 earn a 1.
    const NotenSchluessel streng
        = {{1, 99.5}, {2, 80.0}, {3, 65.0}, {4, 48.0}, {5, 21.0}, {6, 0.0}};
    const auto zeilen = punkteschluessel(35.3, streng);
    // No multiple of 0.5 gives 35.3, so the maximum has to be tried in addition to the grid and
    // returned unchanged.
    EXPECT_EQ(zeilen.at(0).ab_punkte, 35.3);
    EXPECT_FALSE(zeilen.at(1).ab_punkte.has_value());
    // 33.5 of 35.3 are 94.90 %, 33 are 93.48 %; the start of 2+ lies between them.
    EXPECT_EQ(zeilen.at(2).ab_punkte, 33.5);
}

TEST(Punkteschluessel, UngueltigesMaximumWirdAbgelehnt)
{
    // NaN makes every ordered comparison false and infinity is greater than 0, so a test for "not
    // above 0" written as max_p <= 0 would let both through.
    for (const double max_p : {0.0, -0.0, -50.0, std::numeric_limits<double>::quiet_NaN(),
             std::numeric_limits<double>::infinity()})
        EXPECT_THROW(punkteschluessel(max_p, DEFAULT_SCHLUESSEL), Fehler) << max_p;
}

// A linear key splits the range from the pass mark to 100 into four equal parts and puts grade 5
// at half the pass mark. For 45 a part is 55 / 4 = 13.75, giving 58.75, 72.5 and 86.25 above it
// and 22.5 below. These values are exact in binary, so the keys can be compared with ==.
TEST(Vorlagen, WerteDerVorlagen)
{
    const struct
    {
        NotenSchluessel ist;
        NotenSchluessel soll;
    } faelle[] = {
        {vorlage(u"Standard"_s), DEFAULT_SCHLUESSEL},
        {vorlage(u"IHK"_s), IHK},
        {vorlage(u"4 ab 50 %"_s),
            {{1, 87.5}, {2, 75.0}, {3, 62.5}, {4, 50.0}, {5, 25.0}, {6, 0.0}}},
        {lineare_vorlage(50), {{1, 87.5}, {2, 75.0}, {3, 62.5}, {4, 50.0}, {5, 25.0}, {6, 0.0}}},
        {lineare_vorlage(40), {{1, 85.0}, {2, 70.0}, {3, 55.0}, {4, 40.0}, {5, 20.0}, {6, 0.0}}},
        {lineare_vorlage(45), {{1, 86.25}, {2, 72.5}, {3, 58.75}, {4, 45.0}, {5, 22.5}, {6, 0.0}}},
    };
    for (const auto &fall : faelle) {
        EXPECT_EQ(fall.ist, fall.soll);
        EXPECT_TRUE(ist_monoton_absteigend(fall.ist));
    }
    EXPECT_EQ(VORLAGEN, QStringList({u"Standard"_s, u"IHK"_s, u"4 ab 50 %"_s, u"Linear"_s}));
}

TEST(Vorlagen, UngueltigeBestehensgrenzeUndUnbekannterName)
{
    // A pass mark of 100 would leave parts of width 0 and put grades 1 to 4 on one threshold; 0
    // would put grade 5 on the threshold of grade 6.
    for (const double grenze : {0.0, -5.0, 100.0, 120.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(lineare_vorlage(grenze), Fehler) << grenze;
    // "Linear" is listed in VORLAGEN but needs a pass mark, which vorlage() cannot be given; its
    // values come from lineare_vorlage().
    EXPECT_THROW(vorlage(u"Linear"_s), Fehler);
}

TEST(Vorlagen, Pro100WoerterSkaliertUndRundetAufHalbe)
{
    // The limits for 100 words already lie on half errors, so scaling by 1 must not move them.
    EXPECT_EQ(pro_100_woerter(100), DIKTAT_DEFAULT);
    // Rounding goes to the nearest half, not simply upwards: for one word the largest limit, 16,
    // becomes 0.16 and then 0.
    const struct
    {
        int woerter;
        std::vector<double> grenzen; // in the order of the built-in table
    } faelle[] = {
        {200, {0, 1, 2, 4, 5, 6, 11, 13, 14, 19, 21, 23, 29, 31, 32}},
        // 0.75 -> 1.0, 8.25 -> 8.5, 9.75 -> 10.0: halves are rounded up.
        {150, {0, 1, 1.5, 3, 4, 4.5, 8.5, 10, 10.5, 14.5, 16, 17.5, 22, 23.5, 24}},
        {50, {0, 0.5, 0.5, 1, 1.5, 1.5, 3, 3.5, 3.5, 5, 5.5, 6, 7.5, 8, 8}},
        {1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.woerter);
        const DiktatGrenzen grenzen = pro_100_woerter(fall.woerter);
        ASSERT_EQ(grenzen.size(), DIKTAT_DEFAULT.size());
        for (std::size_t i = 0; i < grenzen.size(); ++i) {
            EXPECT_EQ(grenzen.at(i).first, DIKTAT_DEFAULT.at(i).first);
            EXPECT_EQ(grenzen.at(i).second, fall.grenzen.at(i)) << i;
        }
    }
    EXPECT_THROW(pro_100_woerter(0), Fehler);
    EXPECT_THROW(pro_100_woerter(-100), Fehler);
}

// Each test gets its own fixture object and with it an empty folder, which QTemporaryDir removes
// at the end.
class SchluesselPdf : public ::testing::Test
{
protected:
    // Checks the file with qpdf and gives its text, laid out as on paper.
    QString pruefe(const SchluesselSeite &seite)
    {
        const QString pfad = m_ordner.filePath(u"schluessel.pdf"_s);
        schreibe_schluessel_pdf(seite, pfad);
        const Lauf pruefung = starte(u"qpdf"_s, {u"--check"_s, pfad});
        // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
        // function that returns a QString.
        EXPECT_EQ(pruefung.code, 0) << pruefung.ausgabe.toStdString();
        return pdf_text(pfad);
    }

    // The words of a text line, blanks of any length between them.
    static QStringList zeilen(const QString &text)
    {
        QStringList ergebnis;
        // simplified() also strips the form feed that stands before the first line of a following
        // page, so that line compares like any other.
        for (const QString &zeile : text.split(u'\n'))
            ergebnis << zeile.simplified();
        return ergebnis;
    }

private:
    QTemporaryDir m_ordner;
};

TEST_F(SchluesselPdf, PunkteschluesselGibtSeineTabelleZurueck)
{
    const QString text
        = pruefe(punkteschluessel_seite(u"  Mathe "_s, 35, DEFAULT_SCHLUESSEL, QDate(2026, 3, 7)));
    const QStringList z = zeilen(text);
    // contains() on the list wants a whole line to match, so a wrong number or an extra word in a
    // row fails. Row 1- shows how a grade without points is printed.
    for (const QString &erwartet :
        {u"Punkteschlüssel"_s, u"Fach: Mathe"_s, u"Maximalpunkte: 35.0"_s, u"Datum: 07.03.2026"_s,
            u"Note Beschreibung ab Punkte"_s, u"1 sehr gut (1) 34.5"_s,
            u"1- sehr gut (1-) nicht erreichbar"_s, u"2+ gut (2+) 33.0"_s,
            u"3 befriedigend (3) 24.5"_s, u"5- mangelhaft (5-) 7.5"_s, u"6 ungenügend (6) 0.0"_s})
        EXPECT_TRUE(z.contains(erwartet)) << erwartet.toStdString() << "\n" << text.toStdString();
}

TEST_F(SchluesselPdf, FehlergrenzenGebenIhreTabelleZurueck)
{
    const QString text = pruefe(fehlergrenzen_seite(pro_100_woerter(200), QDate(2026, 12, 1)));
    const QStringList z = zeilen(text);
    // 200 words double the built-in limits: 2.5 errors for 2- become 5.0, and 16 for 6 become
    // 32.0.
    for (const QString &erwartet :
        {u"Fehlergrenzen (Diktat)"_s, u"Datum: 01.12.2026"_s, u"Note Beschreibung bis Fehler"_s,
            u"1 sehr gut (1) 0.0"_s, u"2- gut (2-) 5.0"_s, u"6 ungenügend (6) 32.0"_s})
        EXPECT_TRUE(z.contains(erwartet)) << erwartet.toStdString() << "\n" << text.toStdString();
}

TEST_F(SchluesselPdf, LangeTabelleGehtAufDieNaechsteSeite)
{
    DiktatGrenzen grenzen;
    // The grades repeat from 1 to 6 while the limits rise, so each row is distinct; the last one,
    // i = 59, is grade 6 with 59.0.
    for (int i = 0; i < 60; ++i)
        grenzen.emplace_back(u"%1"_s.arg(i % 6 + 1), i);
    const QString text = pruefe(fehlergrenzen_seite(grenzen, QDate(2026, 1, 1)));
    EXPECT_EQ(text.count(u'\f'), 2) << "two pages";
    // The column heading has to be repeated on the second page, and the last row must not be lost
    // at the break.
    EXPECT_EQ(zeilen(text).count(u"Note Beschreibung bis Fehler"_s), 2);
    EXPECT_TRUE(zeilen(text).contains(u"6 ungenügend (6) 59.0"_s));
}
