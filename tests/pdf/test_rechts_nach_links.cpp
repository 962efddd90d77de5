#include "pdf/bidi.h"
#include "pdf/eingebettete_schrift.h"
#include "pdf/pdf_schreiber.h"
#include "testhilfe.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// pdftotext marks a right-to-left word with U+202B ... U+202C of its own.
QString ohne_richtungszeichen(QString text)
{
    return text.remove(QChar(0x202B)).remove(QChar(0x202C));
}

bool schriften_da()
{
    return QFileInfo::exists(DEJAVU_REGULAR.toString()) && QFileInfo::exists(DEJAVU_FETT.toString())
        && QFileInfo::exists(LIBERATION_REGULAR.toString());
}

class RechtsNachLinks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!schriften_da())
            GTEST_SKIP() << "DejaVu Sans oder Liberation Sans fehlt";
    }
    QString pfad() const { return QDir(m_ordner.path()).filePath(u"namen.pdf"_s); }

    // pdftotext's words of page 1 with their boxes.
    struct Wort
    {
        QString text;
        double x_min;
        double x_max;
    };
    QList<Wort> woerter() const
    {
        const QString html = starte(u"pdftotext"_s, {u"-bbox"_s, pfad(), u"-"_s}).ausgabe;
        static const QRegularExpression muster(
            u"<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" "
            u"xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"_s);
        QList<Wort> liste;
        for (const auto &t : muster.globalMatch(html))
            liste.append({t.captured(3), t.captured(1).toDouble(), t.captured(2).toDouble()});
        return liste;
    }

private:
    QTemporaryDir m_ordner;
};

} // namespace

TEST(Bidi, LaeufeStehenInDerReihenfolgeDerZeile)
{
    const struct
    {
        std::u32string text;
        std::vector<std::tuple<std::size_t, std::size_t, bool>> laeufe;
    } faelle[] = {
        {U"Anna Nowak", {{0, 10, false}}},
        {U"דוד כהן", {{0, 7, true}}},
        // A Latin start makes the line left to right; the Hebrew name follows.
        {U"Name: דוד", {{0, 6, false}, {6, 9, true}}},
        // Digits inside a right-to-left line keep their own order, in the middle.
        {U"דוד 12 כהן", {{6, 10, true}, {4, 6, false}, {0, 4, true}}},
        {U"محمد العلي", {{0, 10, true}}},
    };
    for (const auto &fall : faelle) {
        std::vector<std::tuple<std::size_t, std::size_t, bool>> ist;
        for (const pdf::Richtungslauf &lauf : pdf::richtungslaeufe(fall.text))
            ist.emplace_back(lauf.anfang, lauf.ende, lauf.rtl);
        EXPECT_EQ(ist, fall.laeufe) << QString::fromStdU32String(fall.text).toStdString();
    }
    EXPECT_FALSE(pdf::braucht_bidi(U"Łukasz Wiśniewski, Şükrü, Γιώργος, Дмитрий"));
    EXPECT_TRUE(pdf::braucht_bidi(U"Noa \u202Eabc\u202C"));
    EXPECT_TRUE(pdf::braucht_bidi(U"a\u200Fb"));
    EXPECT_TRUE(pdf::ist_formatzeichen(0x202E));
    EXPECT_TRUE(pdf::ist_formatzeichen(0x200B));
    EXPECT_FALSE(pdf::ist_formatzeichen(0x0600)); // the Arabic number sign shows
    EXPECT_FALSE(pdf::ist_formatzeichen(U'a'));
}

// Hebrew and Arabic names are searchable and copy in the order they were
// typed, drawn in DejaVu Sans, embedded as a subset with its ToUnicode map;
// the direction marks do their work and are gone.
TEST_F(RechtsNachLinks, NamenKommenInTippreihenfolgeZurueck)
{
    const QStringList namen = {u"דוד כהן"_s, u"محمد العلي"_s, u"ياسمين حداد"_s};
    {
        PdfSchreiber pdf(pfad());
        double y = 780;
        for (const QString &name : namen) {
            pdf.schrift(PdfSchrift::Helvetica, 12);
            pdf.text(60, y, name);
            pdf.schrift(PdfSchrift::HelveticaBold, 12);
            pdf.text(300, y, name);
            y -= 20;
        }
        pdf.schrift(PdfSchrift::Helvetica, 12);
        pdf.text(60, y, u"Noa \u202Eabc\u202C Levi \u200F"_s);
        pdf.abschliessen();
    }
    const Lauf pruefung = starte(u"qpdf"_s, {u"--check"_s, pfad()});
    EXPECT_EQ(pruefung.code, 0) << pruefung.ausgabe.toStdString();

    const QString text = ohne_richtungszeichen(starte(u"pdftotext"_s, {pfad(), u"-"_s}).ausgabe);
    for (const QString &name : namen)
        EXPECT_EQ(text.count(name), 2) << name.toStdString() << "\n" << text.toStdString();
    // The override turned the letters round; none of the marks is drawn.
    EXPECT_TRUE(text.contains(u"Noa cba Levi"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(0x202E)));
    EXPECT_FALSE(text.contains(QChar(0x200F)));

    const QString schriften = starte(u"pdffonts"_s, {pfad()}).ausgabe;
    static const QRegularExpression dejavu(
        u"[A-Z]{6}\\+DejaVuSans(-Bold)? +CID TrueType +Identity-H +yes yes yes"_s);
    int eingebettet = 0;
    for (auto treffer = dejavu.globalMatch(schriften); treffer.hasNext(); treffer.next())
        ++eingebettet;
    EXPECT_EQ(eingebettet, 2) << schriften.toStdString();
}

// Arabic letters join: the same letter three times takes its initial,
// middle and final form, three different glyphs; Hebrew draws right to
// left, its first letter at the right end.
TEST_F(RechtsNachLinks, ArabischVerbundenHebraeischVonRechts)
{
    {
        PdfSchreiber pdf(pfad());
        pdf.text(60, 780, u"ببب"_s);
        pdf.text(60, 750, u"אבג"_s);
        pdf.abschliessen();
    }
    const Lauf qdf = starte(u"qpdf"_s, {u"--qdf"_s, u"--object-streams=disable"_s, pfad(), u"-"_s});
    static const QRegularExpression glyphen(u"\\[((?:\\s*<[0-9A-Fa-f]{4}>\\s*-?\\d*)+)\\] TJ"_s);
    QStringList arrays;
    for (const auto &t : glyphen.globalMatch(qdf.ausgabe))
        arrays << t.captured(1);
    ASSERT_EQ(arrays.size(), 2) << qdf.ausgabe.toStdString();
    static const QRegularExpression glyphe(u"<([0-9A-Fa-f]{4})>"_s);
    QStringList beh;
    for (const auto &t : glyphe.globalMatch(arrays[0]))
        beh << t.captured(1);
    ASSERT_EQ(beh.size(), 3);
    EXPECT_EQ(QSet<QString>(beh.begin(), beh.end()).size(), 3) << arrays[0].toStdString();

    const QList<Wort> liste = woerter();
    ASSERT_EQ(liste.size(), 2);
    // The boxes list the letters as they stand, left to right.
    EXPECT_EQ(ohne_richtungszeichen(liste[1].text), u"גבא"_s);
    EXPECT_NEAR(liste[1].x_min, 60, 0.5);
}

// A right-to-left text too long for its space is cut in its own order: the
// "…" follows the last letter kept, at the left end, and the whole stays
// inside the limit.
TEST_F(RechtsNachLinks, ZuLangerNameWirdInSeinerReihenfolgeGekuerzt)
{
    const QString name = u"عبد الرحمن بن عبد العزيز الهاشمي"_s;
    {
        PdfSchreiber pdf(pfad());
        pdf.text_bis(60, 780, name, 160);
        pdf.abschliessen();
    }
    const QString text = ohne_richtungszeichen(starte(u"pdftotext"_s, {pfad(), u"-"_s}).ausgabe);
    EXPECT_TRUE(text.contains(u"…"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"عبد الرحمن"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"الهاشمي"_s));
    double rechts = 0;
    for (const Wort &wort : woerter())
        rechts = std::max(rechts, wort.x_max);
    EXPECT_GT(rechts, 100);
    EXPECT_LE(rechts, 160.0 - 2.0);
}

// A name written with its vowel marks shares its letters' glyphs with the
// same name written without: the letters' glyphs still copy as the letters
// alone, so the plain name is found whichever came first.
TEST_F(RechtsNachLinks, VokalzeichenVerderbenAndereNamenNicht)
{
    {
        PdfSchreiber pdf(pfad());
        pdf.text(60, 780, u"مُحَمَّد"_s);
        pdf.text(60, 750, u"محمد"_s);
        pdf.text(60, 720, u"שָׁלוֹם"_s);
        pdf.text(60, 690, u"שלום"_s);
        pdf.abschliessen();
    }
    EXPECT_EQ(starte(u"qpdf"_s, {u"--check"_s, pfad()}).code, 0);
    const QString text = ohne_richtungszeichen(starte(u"pdftotext"_s, {pfad(), u"-"_s}).ausgabe);
    EXPECT_TRUE(text.contains(u"\nمحمد\n"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"\nשלום\n"_s)) << text.toStdString();
}

// Invisible format characters in any text draw nothing and copy as nothing:
// a soft hyphen in a Latin name, a zero-width space in a Polish one.
TEST_F(RechtsNachLinks, UnsichtbareZeichenFallenWeg)
{
    {
        PdfSchreiber pdf(pfad());
        pdf.text(60, 780, u"Anna\u00ADLena Groß"_s);
        pdf.text(60, 750, u"Łu\u200Bkasz\u2060 Nowak"_s);
        pdf.abschliessen();
    }
    const QString text = starte(u"pdftotext"_s, {pfad(), u"-"_s}).ausgabe;
    EXPECT_TRUE(text.contains(u"AnnaLena Groß\n"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Łukasz Nowak\n"_s)) << text.toStdString();
}
