/*
 * Writes the PDFs of a class test to disk and reads them back with outside command line tools, so
 * what is checked is the finished page and not the drawing calls. klassenarbeit() builds the same
 * class for the same arguments; its rows go to the PDF writer and also, inside the test, to a
 * Zensomat or the dictation lookup, which yields the expected text. starte() runs pdftotext,
 * pdfinfo, pdffonts and qpdf, so these must be installed. The tests without a PDF cover the number
 * and key texts used on the sheets and the JSON form of the remark. Row order matters throughout,
 * as a slip's page and place follow from it.
 */
#include "common/fehler.h"
#include "common/zahlen.h"
#include "config/einstellungen.h"
#include "grading/noten.h"
#include "grading/punkteschluessel.h"
#include "grading/zensomat.h"
#include "klassenarbeit/ausdrucke.h"
#include "klassenarbeit/druckwerte.h"
#include "testhilfe.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace zensomat;

// The distribution sheet and the result slips of a class of 28 with names in
// Polish, Turkish, Greek, Hebrew and Arabic, read back with poppler: every
// figure is checked against the grading rules themselves.
namespace {

// Holds 29 names, which is the upper limit for klassenarbeit(). No name is contained in another,
// so a count of 1 in the PDF text really means one appearance.
const QStringList NAMEN = {u"Anna Becker"_s, u"Łukasz Wiśniewski"_s, u"Zofia Dąbrowska"_s,
    u"Małgorzata Żółkiewska"_s, u"Şükrü Yılmaz"_s, u"Ayşe Çelik"_s, u"İbrahim Öztürk"_s,
    u"Γιώργος Παπαδόπουλος"_s, u"Ελένη Νικολάου"_s, u"דוד כהן"_s, u"נועה לוי"_s, u"יעל מזרחי"_s,
    u"محمد العلي"_s, u"ياسمين حداد"_s, u"عمر خليل"_s, u"Jürgen Groß"_s, u"Lea Hoffmann"_s,
    u"Tim Schäfer"_s, u"Mia Wagner"_s, u"Noah Krüger"_s, u"Emma Wolf"_s, u"Paul Neumann"_s,
    u"Lina Schwarz"_s, u"Ben Zimmermann"_s, u"Clara Braun"_s, u"Felix Hartmann"_s, u"Greta Lange"_s,
    u"Jonas Vogel"_s, u"Karla Fuchs"_s};

// A maximum with a half point, so the decimal comma shows in print. The slip test has "43,5"
// written out in its expected text and must change along with it.
constexpr double MAXIMUM = 43.5;

// 28 students (or 29); two absent, the rest spread over every grade.
Klassenarbeit klassenarbeit(int schueler, bool viele_schlechte)
{
    Klassenarbeit arbeit;
    arbeit.klasse = u"7b"_s;
    arbeit.fach = u"Mathematik – Brüche"_s;
    arbeit.datum = QDate(2025, 3, 7);
    arbeit.maximum = MAXIMUM;
    arbeit.schluessel = DEFAULT_SCHLUESSEL;
    for (int i = 0; i < schueler; ++i) {
        // Points run from 20 in steps of 4.5 and wrap at 24: row 5 gets 20 + 22.5 = 42.5, row 6
        // gets 20 + (27 - 24) = 23. The highest value reached is 42.5, below MAXIMUM, and the
        // series repeats after 16 rows.
        QString eingabe = zahl_text(20.0 + std::fmod(4.5 * i, 24.0));
        // Rows 0, 3, ... 27 make ten weak papers in a class of 28. The absent rows 4 and 20 are
        // not multiples of three, so none of the ten is lost to an "f".
        if (viele_schlechte && i % 3 == 0)
            eingabe = u"3,5"_s;
        // Only the class of exactly 28 has absentees, which leaves 26 papers. With any other size
        // everybody hands in.
        if (schueler == 28 && (i == 4 || i == 20))
            eingabe = u"f"_s;
        // Row 9 has a Hebrew name, so the single remark shares its slip with right-to-left text.
        // Classes of nine or fewer carry no remark at all.
        arbeit.zeilen.push_back({i + 1, NAMEN[i], eingabe,
            i == 9 ? u"Sehr sorgfältig gerechnet – weiter so!"_s : QString()});
    }
    return arbeit;
}

// pdftotext marks right-to-left words with U+202B ... U+202C of its own.
QString text_von(const QStringList &argumente)
{
    return starte(u"pdftotext"_s, argumente).ausgabe.remove(QChar(0x202B)).remove(QChar(0x202C));
}

// Page count as pdfinfo reports it. Without a "Pages:" line the capture is empty and the result is
// 0, which fails the comparisons in the tests.
int seiten(const QString &pfad)
{
    static const QRegularExpression muster(u"Pages:\\s+(\\d+)"_s);
    return muster.match(starte(u"pdfinfo"_s, {pfad}).ausgabe).captured(1).toInt();
}

// qpdf also ends with a code other than 0 when it has mere warnings, so those fail the test too.
// The expectation is not fatal: the caller goes on reading the file.
void pruefe_datei(const QString &pfad)
{
    const Lauf pruefung = starte(u"qpdf"_s, {u"--check"_s, pfad});
    EXPECT_EQ(pruefung.code, 0) << pruefung.ausgabe.toStdString();
}

} // namespace

class Ausdrucke : public MitTempHome
{
protected:
    QString pfad(const QString &name) const { return QDir(home()).filePath(name); }
};

TEST(Druckwerte, ZahlenSchluesselUndErgebnisAufDeutsch)
{
    EXPECT_EQ(druckzahl(46.5), u"46,5"_s);
    EXPECT_EQ(druckzahl(38.0), u"38"_s);
    EXPECT_EQ(druckzahl(2.855, 2), u"2,85"_s); // the nearest hundredth of the double
    Klassenarbeit arbeit = klassenarbeit(28, false);
    const std::vector<Schluesselstufe> stufen = schluesselstufen(arbeit);
    ASSERT_EQ(stufen.size(), 6u);
    // Each value is the lowest on the key's grid that the calculator grades
    // with that base grade.
    const Zensomat rechner(MAXIMUM, DEFAULT_SCHLUESSEL);
    for (const Schluesselstufe &stufe : stufen) {
        // The lowest points are optional, so this must hold before the value is dereferenced
        // below.
        ASSERT_TRUE(stufe.ab_punkte) << stufe.note;
        EXPECT_EQ(grundnote(rechner.berechne(*stufe.ab_punkte)), stufe.note);
        // One grid step lower has to give a worse grade, which is a larger number; that proves the
        // threshold is the lowest one. At 0 points there is no lower step to try.
        if (*stufe.ab_punkte > 0) {
            EXPECT_GT(
                grundnote(rechner.berechne(*stufe.ab_punkte - punkteschritt(MAXIMUM))), stufe.note);
        }
        EXPECT_EQ(stufe.prozent, DEFAULT_SCHLUESSEL.at(stufe.note));
    }
    EXPECT_TRUE(schluessel_zeile(arbeit).startsWith(u"1 ab %1 · 2 ab %2 · "_s.arg(
        druckzahl(*stufen[0].ab_punkte), druckzahl(*stufen[1].ab_punkte))))
        << schluessel_zeile(arbeit).toStdString();
    EXPECT_TRUE(schluessel_zeile(arbeit).endsWith(u" · 6 ab 0"_s));

    // The same test object becomes a dictation. From here the key line is built from the error
    // limits and no longer from the points key.
    arbeit.art = Arbeitsart::Diktat;
    arbeit.grenzen = DIKTAT_DEFAULT;
    arbeit.woerter = 120;
    EXPECT_EQ(schluessel_zeile(arbeit),
        u"1 bis 0,5 · 2 bis 2,5 · 3 bis 6,5 · 4 bis 10,5 · 5 bis 15,5 · 6 darüber"_s);
    Zeilenergebnis fehler;
    fehler.wert = 4.5;
    EXPECT_EQ(ergebnis_text(arbeit, fehler), u"4,5 Fehler bei 120 Wörtern"_s);

    // Both print options start switched off, and turning on the distribution for the slips leaves
    // the name list option alone.
    Einstellungen einstellungen;
    EXPECT_FALSE(rueckmeldung_mit_verteilung(einstellungen));
    setze_rueckmeldung_mit_verteilung(einstellungen, true);
    EXPECT_TRUE(rueckmeldung_mit_verteilung(einstellungen));
    EXPECT_FALSE(notenspiegel_mit_namensliste(einstellungen));
}

TEST_F(Ausdrucke, NotenspiegelOhneNamenMitSchluesselVerteilungUndGenehmigung)
{
    for (const bool viele_schlechte : {false, true}) {
        const Klassenarbeit arbeit = klassenarbeit(28, viele_schlechte);
        const QString datei = pfad(u"notenspiegel.pdf"_s);
        schreibe_notenspiegel_pdf(arbeit, Genehmigungsregel::Drittel, false, datei);
        pruefe_datei(datei);
        EXPECT_EQ(seiten(datei), 1);
        // With -layout the columns of a table row stay on one text line, which the row patterns
        // below depend on.
        const QString text = text_von({u"-layout"_s, datei, u"-"_s});
        for (const QString &name : NAMEN)
            EXPECT_FALSE(text.contains(name)) << name.toStdString();

        // The key's rows: the threshold and the lowest points of each grade.
        for (const Schluesselstufe &stufe : schluesselstufen(arbeit)) {
            // The description is escaped so that brackets in it count as plain text. The space
            // before the percent sign may be missing in the extracted text.
            const QRegularExpression zeile(u"%1 +%2 ?% +%3\n"_s.arg(
                QRegularExpression::escape(notenbeschreibung(QString::number(stufe.note))),
                druckzahl(stufe.prozent), druckzahl(*stufe.ab_punkte)));
            EXPECT_TRUE(text.contains(zeile)) << stufe.note << text.toStdString();
        }

        // The distribution, counted here with the calculator itself.
        const Zensomat rechner(MAXIMUM, DEFAULT_SCHLUESSEL);
        std::array<int, 6> anzahl {};
        int abgegeben = 0;
        int summe = 0;
        for (const ArbeitsZeile &zeile : arbeit.zeilen) {
            if (zeile.eingabe == u"f"_s)
                continue;
            const int note = grundnote(rechner.berechne(lies_dezimal(zeile.eingabe)));
            // Index 0 stands for grade 1. at() throws if a grade outside 1 to 6 ever turns up,
            // instead of counting into foreign memory.
            ++anzahl.at(std::size_t(note - 1));
            ++abgegeben;
            summe += note;
        }
        // Stops here if the class was built differently: the divisions and the literal "26" in the
        // texts below rest on this number.
        ASSERT_EQ(abgegeben, 26);
        for (int note = 1; note <= 6; ++note) {
            const int n = anzahl.at(std::size_t(note - 1));
            // The line breaks on both sides tie the pattern to a whole row, so a digit inside
            // another figure can't pass for the grade. Grades nobody got need their row as well,
            // with a count of 0.
            const QRegularExpression zeile(
                u"\n *%1 +%2 +%3 %\n"_s.arg(note).arg(n).arg(druckzahl(100.0 * n / abgegeben, 1)));
            EXPECT_TRUE(text.contains(zeile)) << note << text.toStdString();
        }
        // The closing line break keeps a shortened figure from matching the start of a longer one,
        // as 3,4 would match in 3,42.
        EXPECT_TRUE(
            text.contains(u"Durchschnitt: "_s + druckzahl(double(summe) / abgegeben, 2) + u'\n'));
        EXPECT_TRUE(text.contains(u"Abgegeben: 26 · Gefehlt: 2"_s));
        const int schlecht = anzahl[4] + anzahl[5];
        EXPECT_TRUE(text.contains(u"(%1 von 26)"_s.arg(schlecht)));

        // The approval sentence and the head teacher's lines only above a third.
        EXPECT_EQ(3 * schlecht > abgegeben, viele_schlechte) << schlecht;
        const QString satz = genehmigungs_satz(Genehmigungsregel::Drittel);
        // The sentence may wrap on the page; simplified() turns the line breaks into single spaces
        // before the search.
        EXPECT_EQ(text.simplified().contains(satz), viele_schlechte) << text.toStdString();
        EXPECT_EQ(text.contains(u"Kenntnis genommen / genehmigt:"_s), viele_schlechte);
        EXPECT_EQ(text.contains(u"Unterschrift der Schulleitung"_s), viele_schlechte);

        // No rule, no sentence.
        schreibe_notenspiegel_pdf(arbeit, Genehmigungsregel::Keine, false, datei);
        EXPECT_FALSE(text_von({datei, u"-"_s}).contains(u"Genehmigung"_s));
    }
}

TEST_F(Ausdrucke, NotenspiegelMitNamensliste)
{
    const Klassenarbeit arbeit = klassenarbeit(28, false);
    const QString datei = pfad(u"notenspiegel.pdf"_s);
    schreibe_notenspiegel_pdf(arbeit, Genehmigungsregel::Drittel, true, datei);
    pruefe_datei(datei);
    // The list is expected on page 2 and the reads below select by page, so another page count
    // ends the test.
    ASSERT_EQ(seiten(datei), 2);
    EXPECT_FALSE(text_von({u"-l"_s, u"1"_s, datei, u"-"_s}).contains(NAMEN[0]));
    const QString liste = text_von({u"-f"_s, u"2"_s, u"-layout"_s, datei, u"-"_s});
    const Zensomat rechner(MAXIMUM, DEFAULT_SCHLUESSEL);
    const QStringList zeilen = liste.split(u'\n');
    for (const ArbeitsZeile &zeile : arbeit.zeilen) {
        EXPECT_EQ(liste.count(zeile.name), 1) << zeile.name.toStdString();
        const auto gefunden = std::find_if(
            zeilen.begin(), zeilen.end(), [&](const QString &z) { return z.contains(zeile.name); });
        // Fatal on purpose, since the iterator is dereferenced right after it.
        ASSERT_NE(gefunden, zeilen.end());
        if (zeile.eingabe == u"f"_s) {
            EXPECT_TRUE(gefunden->contains(u"fehlt"_s)) << gefunden->toStdString();
            continue;
        }
        const double punkte = lies_dezimal(zeile.eingabe);
        EXPECT_TRUE(gefunden->contains(druckzahl(punkte))) << gefunden->toStdString();
        // The list shows the grade as the calculator gives it, not reduced to the base grade as in
        // the distribution.
        EXPECT_TRUE(gefunden->contains(notenbeschreibung(rechner.berechne(punkte))))
            << gefunden->toStdString();
    }
    EXPECT_TRUE(text_von({datei, u"-"_s}).contains(u"Seite 2 von 2"_s));
}

// Four slips to a page, cut apart along the middle lines: each quarter holds
// exactly one whole slip, with the right student's result.
TEST_F(Ausdrucke, RueckmeldungenVierJeSeiteKeinerGeteilt)
{
    Klassenarbeit arbeit = klassenarbeit(28, false);
    const QString datei = pfad(u"rueckmeldungen.pdf"_s);
    schreibe_rueckmeldungen_pdf(arbeit, true, datei);
    pruefe_datei(datei);
    ASSERT_EQ(seiten(datei), 7); // 26 handed in

    const QString alles = text_von({datei, u"-"_s});
    for (const ArbeitsZeile &zeile : arbeit.zeilen)
        EXPECT_EQ(alles.count(zeile.name), zeile.eingabe == u"f"_s ? 0 : 1)
            << zeile.name.toStdString();
    EXPECT_EQ(alles.count(u"Sehr sorgfältig gerechnet – weiter so!"_s), 1);

    const Zensomat rechner(MAXIMUM, DEFAULT_SCHLUESSEL);
    const QString schluessel = schluessel_zeile(arbeit);
    int zettel = 0;
    for (const ArbeitsZeile &zeile : arbeit.zeilen) {
        if (zeile.eingabe == u"f"_s)
            continue;
        // Counts slips, not rows: absentees take no place, so row 5 is slip 4 and opens page 2.
        // Places run left to right, then down; slip 6 has place 2, the lower left quarter.
        const int seite = zettel / 4 + 1;
        const int platz = zettel % 4;
        ++zettel;
        // pdftotext measures the window from the top left, at its default resolution in points. On
        // A4, 297 + 1 + 297 = 595 across and 420 + 1 + 420 = 841 down, so the quarters leave one
        // point free at each cutting line.
        const QString viertel = text_von({u"-f"_s, QString::number(seite), u"-l"_s,
            QString::number(seite), u"-x"_s, QString::number(platz % 2 * 298), u"-y"_s,
            QString::number(platz / 2 * 421), u"-W"_s, u"297"_s, u"-H"_s, u"420"_s, datei, u"-"_s});
        EXPECT_TRUE(viertel.contains(zeile.name))
            << zeile.name.toStdString() << viertel.toStdString();
        const double punkte = lies_dezimal(zeile.eingabe);
        const QString note = rechner.berechne(punkte);
        EXPECT_TRUE(viertel.contains(u"Note: "_s + notenbeschreibung(note)))
            << viertel.toStdString();
        // For row 1 this expects "24,5 von 43,5 Punkten (56,3 %)".
        EXPECT_TRUE(viertel.contains(u"%1 von 43,5 Punkten (%2 %)"_s.arg(
            druckzahl(punkte), druckzahl(100.0 * punkte / MAXIMUM, 1))))
            << viertel.toStdString();
        EXPECT_TRUE(viertel.simplified().contains(schluessel)) << viertel.toStdString();
        EXPECT_TRUE(viertel.contains(u"Klasse 7b · Mathematik – Brüche"_s));
        EXPECT_TRUE(viertel.contains(u"Durchschnitt der Klasse: "_s));
        EXPECT_EQ(viertel.contains(u"Bemerkung:"_s), !zeile.bemerkung.isEmpty());
    }

    // 29 students, all handed in, fill eight pages; without the option no
    // distribution.
    arbeit = klassenarbeit(29, false);
    schreibe_rueckmeldungen_pdf(arbeit, false, datei);
    pruefe_datei(datei);
    EXPECT_EQ(seiten(datei), 8);
    const QString ohne = text_von({datei, u"-"_s});
    EXPECT_FALSE(ohne.contains(u"Durchschnitt der Klasse"_s));
    EXPECT_EQ(ohne.count(NAMEN[28]), 1);

    // Names in every script come embedded: Liberation Sans for Latin, Greek
    // and Hebrew, DejaVu Sans for Arabic.
    const QString schriften = starte(u"pdffonts"_s, {datei}).ausgabe;
    // The three "yes" are pdffonts' columns for embedded, subset and Unicode map; the last is what
    // keeps the text searchable.
    EXPECT_TRUE(schriften.contains(
        QRegularExpression(u"\\+DejaVuSans-Bold +CID TrueType +Identity-H +yes yes yes"_s)))
        << schriften.toStdString();
}

TEST_F(Ausdrucke, OhneBewerteteArbeitKeineRueckmeldung)
{
    Klassenarbeit arbeit = klassenarbeit(3, false);
    for (ArbeitsZeile &zeile : arbeit.zeilen)
        zeile.eingabe = u"f"_s;
    // With every row absent there is no slip to print. The writer has to refuse with Fehler and
    // must not leave an empty file behind.
    const QString datei = pfad(u"rueckmeldungen.pdf"_s);
    EXPECT_THROW(schreibe_rueckmeldungen_pdf(arbeit, false, datei), Fehler);
    EXPECT_FALSE(QFileInfo::exists(datei));
}

// The remark per row: a file written before it existed still reads, a test
// without remarks is written as before, a remark comes back whole, and one
// longer than a text of the file may be is refused.
TEST(Bemerkung, InDerArbeitsdateiRueckwaertsVertraeglich)
{
    Klassenarbeit arbeit = klassenarbeit(3, false);
    for (ArbeitsZeile &zeile : arbeit.zeilen)
        zeile.bemerkung.clear();
    const QByteArray ohne = arbeit_json(arbeit);
    // An empty remark leaves its key out altogether, so these bytes also serve as a file from
    // before the remark existed.
    EXPECT_FALSE(ohne.contains("bemerkung"));
    EXPECT_TRUE(lies_arbeit_json(ohne).zeilen.at(1).bemerkung.isEmpty());

    arbeit.zeilen.at(1).bemerkung = u"Sehr sauber – „weiter so“ 👍"_s;
    const Klassenarbeit gelesen = lies_arbeit_json(arbeit_json(arbeit));
    EXPECT_EQ(gelesen.zeilen.at(1).bemerkung, arbeit.zeilen.at(1).bemerkung);
    EXPECT_TRUE(gelesen.zeilen.at(0).bemerkung.isEmpty());

    arbeit.zeilen.at(2).bemerkung = QString(MAX_TEXTLAENGE + 1, u'x');
    // Writing and reading stand in one expression, so the refusal may come from either side.
    EXPECT_THROW(lies_arbeit_json(arbeit_json(arbeit)), Fehler);
}

// A dictation: the word count in the head, the error limits in table order,
// and each slip's errors graded by the limits' own lookup.
TEST_F(Ausdrucke, DiktatMitFehlergrenzenUndWortzahl)
{
    Klassenarbeit arbeit = klassenarbeit(8, false);
    arbeit.art = Arbeitsart::Diktat;
    arbeit.diktatart = u"Hördiktat"_s;
    arbeit.woerter = 120;
    arbeit.grenzen = pro_100_woerter(120);
    // One entry for each of the eight rows, replacing the points. The single "f" leaves seven
    // slips, hence two pages further down.
    const QStringList fehler
        = {u"0"_s, u"1,5"_s, u"3"_s, u"4,5"_s, u"7"_s, u"f"_s, u"12"_s, u"30"_s};
    for (std::size_t i = 0; i < arbeit.zeilen.size(); ++i)
        arbeit.zeilen[i].eingabe = fehler.at(qsizetype(i));

    const QString blatt = pfad(u"notenspiegel.pdf"_s);
    schreibe_notenspiegel_pdf(arbeit, Genehmigungsregel::Drittel, false, blatt);
    pruefe_datei(blatt);
    const QString text = text_von({u"-layout"_s, blatt, u"-"_s});
    EXPECT_TRUE(text.contains(u"Art: Hördiktat"_s));
    EXPECT_TRUE(text.contains(u"Wortzahl: 120"_s));
    // Grade and limit must stand as whole words, so 2 is not found inside 12 or 2,5. Escaping
    // keeps a sign such as "+" in a grade from acting as part of the pattern.
    for (const auto &[note, grenze] : arbeit.grenzen)
        EXPECT_TRUE(text.contains(QRegularExpression(
            u"(^|\\s)%1 +%2(\\s|$)"_s.arg(QRegularExpression::escape(note), druckzahl(grenze)))))
            << note.toStdString() << text.toStdString();

    const QString zettel = pfad(u"rueckmeldungen.pdf"_s);
    schreibe_rueckmeldungen_pdf(arbeit, false, zettel);
    pruefe_datei(zettel);
    EXPECT_EQ(seiten(zettel), 2);
    int n = 0;
    for (const ArbeitsZeile &zeile : arbeit.zeilen) {
        if (zeile.eingabe == u"f"_s)
            continue;
        // Same places as for the points slips: row 6 follows the absent row 5, so it is slip 5 and
        // sits at the upper right of page 2.
        const int platz = n % 4;
        const QString viertel = text_von(
            {u"-f"_s, QString::number(n / 4 + 1), u"-l"_s, QString::number(n / 4 + 1), u"-x"_s,
                QString::number(platz % 2 * 298), u"-y"_s, QString::number(platz / 2 * 421),
                u"-W"_s, u"297"_s, u"-H"_s, u"420"_s, zettel, u"-"_s});
        ++n;
        const double anzahl = lies_dezimal(zeile.eingabe);
        EXPECT_TRUE(viertel.contains(zeile.name)) << viertel.toStdString();
        EXPECT_TRUE(viertel.contains(u"%1 Fehler bei 120 Wörtern"_s.arg(druckzahl(anzahl))))
            << viertel.toStdString();
        EXPECT_TRUE(viertel.contains(
            u"Note: "_s + notenbeschreibung(diktat_note_von_fehlern(anzahl, arbeit.grenzen))))
            << viertel.toStdString();
        EXPECT_TRUE(viertel.simplified().contains(schluessel_zeile(arbeit)));
    }
}
