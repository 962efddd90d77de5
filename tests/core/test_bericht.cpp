#include "common/csv.h"
#include "config/konstanten.h"
#include "pdf_leser.h"
#include "results/uebersicht.h"
#include "testhilfe.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

constexpr double L = 56.6929;
constexpr double RECHTS = 538.5827;
constexpr double CM = 72.0 / 2.54;

// Is there a grey 0.5 pt rule across the text width at y on the page?
bool hat_regel(const PdfLeser &bericht, int seite, double y)
{
    return std::any_of(bericht.linien().begin(), bericht.linien().end(), [&](const PdfLinie &l) {
        return l.seite == seite && std::abs(l.y1 - y) < GENAU && std::abs(l.y2 - y) < GENAU
            && std::abs(l.x1 - L) < GENAU && std::abs(l.x2 - RECHTS) < GENAU && l.breite == 0.5
            && std::abs(l.grau - 128.0 / 255.0) < 0.002;
    });
}

} // namespace

class Gesamtbericht : public MitTempHome
{
protected:
    QString pfad(const QString &name) const { return QDir(home()).filePath(name); }

    // A points journal with the given rows (name, date, grade, description).
    void journal(const QList<QStringList> &zeilen)
    {
        QByteArray daten = "Datum;Name;Fach;Punkte;Note;Beschreibung\r\n";
        for (const QStringList &z : zeilen)
            daten += csv_zeile({z[1], z[0], u"Mathe"_s, u"12.5"_s, z[2], z[3]});
        schreibe(pfad(u"noten_export.csv"_s), daten);
    }

    // n rows for the name, one a day from 1 March 2025.
    static QList<QStringList> reihen(const QString &name, int n)
    {
        QList<QStringList> zeilen;
        for (int i = 0; i < n; ++i)
            zeilen << QStringList {name,
                QDate(2025, 3, 1).addDays(i).toString(u"dd.MM.yyyy"_s) + u" 10:00"_s, u"2"_s,
                u"gut (2)"_s};
        return zeilen;
    }

    // A fixed clock, so no report of a test carries today's date.
    static QDateTime fest() { return QDateTime(QDate(2025, 3, 4), QTime(9, 5, 7), Qt::UTC); }

    PdfLeser erstelle(const std::function<QDateTime()> &uhr = &fest)
    {
        const auto ergebnis = erstelle_gesamtuebersicht(
            pfad(u"noten_export.csv"_s), pfad(u"diktat_export.csv"_s),
            [this] { return pfad(u"gesamt_export.csv"_s); },
            [this] { return pfad(u"gesamt_export.pdf"_s); }, uhr);
        EXPECT_EQ(ergebnis.art, Uebersichtsergebnis::Art::Fertig);
        return PdfLeser(ergebnis.pdf_pfad);
    }
};

TEST_F(Gesamtbericht, ErsteSeiteMitKopfAbschnittenUndStatistik)
{
    const QString achtzig = QString(u'ä').repeated(79) + u'ß';
    const QString einundachtzig = u"🦊"_s + QString(u'b').repeated(78) + u"cd"_s;
    journal({
        {u"Änne Groß"_s, u"01.03.2025 10:00"_s, u"1"_s, achtzig},
        {u"Änne Groß"_s, u"02.03.2025 10:00"_s, u"1"_s, einundachtzig},
        {u"Änne Groß"_s, u"03.03.2025 10:00"_s, u"2"_s, u"gut (2) – knapp…"_s},
        {u"Änne Groß"_s, u"04.03.2025 10:00"_s, u"2"_s, u""_s},
        {u"Änne Groß"_s, u"05.03.2025 10:00"_s, u"2"_s, u"x"_s},
        {u"Änne Groß"_s, u"06.03.2025 10:00"_s, u"3"_s, u"x"_s},
        {u"Ömer"_s, u"07.03.2025 10:00"_s, u"3"_s, u"x"_s},
        {u"Ömer"_s, u"08.03.2025 10:00"_s, u"3"_s, u"x"_s},
    });
    const PdfLeser bericht = erstelle();
    ASSERT_EQ(bericht.seiten(), 1);
    EXPECT_EQ(bericht.formate(), QStringList {u"595.276 x 841.89"_s});

    // Page header: the title without its emoji, the date stamp ending at the
    // right margin.
    const PdfWort *titel = bericht.wort(1, L, 785.20);
    ASSERT_NE(titel, nullptr);
    EXPECT_NEAR(titel->groesse, 16, 0.05);
    EXPECT_EQ(bericht.text_ab(1, L, 785.20), u"Zensomat – Gesamtübersicht"_s);
    const QString stempel = bericht.text_ab(1, 400, 787.20);
    EXPECT_TRUE(
        QRegularExpression(u"^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"_s).match(stempel).hasMatch())
        << stempel.toStdString();
    const PdfWort *uhrzeit = bericht.wort(1, 516.06, 787.20);
    ASSERT_NE(uhrzeit, nullptr);
    EXPECT_NEAR(uhrzeit->x_ende, RECHTS, 0.02);
    EXPECT_NEAR(uhrzeit->groesse, 9, 0.05);

    // The first section at the top start, its table header and rules.
    EXPECT_EQ(bericht.text_ab(1, L, 757.20), u"Änne Groß"_s);
    EXPECT_NEAR(bericht.wort(1, L, 757.20)->groesse, 12, 0.05);
    EXPECT_TRUE(hat_regel(bericht, 1, 749.20));
    const double spalten[]
        = {L, L + 3 * CM, L + 7.8 * CM, L + 11.5 * CM, L + 14.2 * CM, L + 15.8 * CM};
    const QString titel_der_spalten[]
        = {u"Datum"_s, u"Fach/Thema"_s, u"Art"_s, u"Punkte/Fehler"_s, u"Note"_s, u"Beschreibung"_s};
    for (int i = 0; i < 6; ++i) {
        const PdfWort *w = bericht.wort(1, spalten[i], 739.20);
        ASSERT_NE(w, nullptr) << i;
        EXPECT_EQ(w->text, titel_der_spalten[i]);
        EXPECT_NEAR(w->groesse, 10, 0.05);
    }
    EXPECT_TRUE(hat_regel(bericht, 1, 737.20));

    // Rows from 723.20 down by 14. Descriptions too wide for the space up to
    // 0.5 cm before the paper's edge are cut there and end with "…"; an emoji
    // draws as one replacement mark.
    EXPECT_EQ(bericht.text_ab(1, L, 723.20).left(48),
        u"01.03.2025 10:00 Mathe Lernzielkontrolle 12.5 1 "_s);
    EXPECT_EQ(bericht.text_ab(1, spalten[5], 723.20), QString(11, u'ä') + u'…');
    EXPECT_EQ(bericht.text_ab(1, spalten[5], 709.20), u"�"_s + QString(10, u'b') + u'…');
    EXPECT_EQ(bericht.text_ab(1, spalten[5], 695.20), u"gut (2) – knap…"_s);
    for (const double y : {723.20, 709.20, 695.20})
        EXPECT_LE(bericht.wort(1, spalten[5], y)->x_ende, 581.10 + GENAU) << y;
    EXPECT_EQ(bericht.text_ab(1, spalten[2], 653.20), u"Lernzielkontrolle 12.5 3 x"_s);

    // The next section 8 pt below the last row's line.
    EXPECT_EQ(bericht.text_ab(1, L, 631.20), u"Ömer"_s);
    EXPECT_TRUE(hat_regel(bericht, 1, 623.20));
    EXPECT_EQ(bericht.text_ab(1, L, 583.20).left(16), u"08.03.2025 10:00"_s);

    // Statistics: 17 over 8 is 2.125, rounded half to even.
    EXPECT_EQ(bericht.text_ab(1, L, 561.20), u"Statistik (gesamt)"_s);
    EXPECT_TRUE(hat_regel(bericht, 1, 551.20));
    EXPECT_EQ(bericht.text_ab(1, L, 537.20), u"Anzahl Einträge: 8"_s);
    EXPECT_NEAR(bericht.wort(1, L, 537.20)->groesse, 11, 0.05);
    EXPECT_EQ(bericht.text_ab(1, L, 521.20), u"Durchschnittsnote (Grundnote 1–6): 2.12"_s);
    const int spiegel[] = {2, 3, 3, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(
            bericht.text_ab(1, L, 503.20 - 14 * i), u"Note %1: %2"_s.arg(i + 1).arg(spiegel[i]));

    // The distribution bars below, in the result display's grade colours:
    // as long as their counts, the largest across the width; none for 0.
    const auto &balken = bericht.rechtecke();
    ASSERT_EQ(balken.size(), 3u);
    const unsigned int farben[] = {NOTENFARBEN[0], NOTENFARBEN[0], NOTENFARBEN[1]};
    for (std::size_t i = 0; i < balken.size(); ++i) {
        EXPECT_EQ(balken[i].seite, 1);
        EXPECT_EQ(balken[i].farbe, u"#%1"_s.arg(farben[i], 6, 16, QChar(u'0'))) << i;
        EXPECT_NEAR(balken[i].y, balken[0].y - 14.0 * double(i), GENAU);
        EXPECT_NEAR(balken[i].breite, balken[1].breite * spiegel[i] / 3.0, GENAU) << i;
    }
    EXPECT_LT(balken[0].y, 503.20 - 14 * 5);
    // The largest count (3 of 8 entries) spans the whole room: from 1 cm right
    // of the margin to 1.5 cm before the right one.
    constexpr double cm = 28.3465;
    EXPECT_NEAR(balken[1].x, L + cm, GENAU);
    EXPECT_NEAR(balken[1].x + balken[1].breite, RECHTS - 1.5 * cm, GENAU);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(
            bericht.text_ab(1, L, balken[0].y + 1 - 14 * i), u"%1 %2"_s.arg(i + 1).arg(spiegel[i]));
}

TEST_F(Gesamtbericht, LangerAbschnittGehtMitFortsetzungWeiter)
{
    const Zeitzone zone("UTC");
    journal(reihen(u"Änne"_s, 100));
    const PdfLeser bericht = erstelle();
    ASSERT_EQ(bericht.seiten(), 3);
    EXPECT_EQ(bericht.formate(), QStringList(3, u"595.276 x 841.89"_s));

    // 45 rows a page: 723.20 down to 107.20, the last above the 96.69 limit.
    // Baselines of the rows: the dates in the first column.
    const auto reihen_auf = [&](int seite) {
        std::vector<double> ys;
        for (const PdfWort *w : bericht.woerter_bei(seite, L)) {
            if (w->text.contains(u'.') && w->text.size() == 10)
                ys.push_back(w->y);
        }
        return ys;
    };
    for (int seite = 1; seite <= 3; ++seite) {
        const std::vector<double> ys = reihen_auf(seite);
        ASSERT_EQ(ys.size(), seite < 3 ? 45u : 10u) << seite;
        for (std::size_t i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i], 723.20 - 14.0 * double(i), GENAU) << seite << " " << i;
    }
    for (int seite = 2; seite <= 3; ++seite) {
        EXPECT_EQ(bericht.text_ab(seite, L, 785.20), u"Zensomat – Gesamtübersicht"_s);
        EXPECT_EQ(bericht.text_ab(seite, L, 757.20), u"Änne (Fortsetzung)"_s);
        EXPECT_TRUE(hat_regel(bericht, seite, 749.20));
        ASSERT_NE(bericht.wort(seite, L, 739.20), nullptr);
        EXPECT_EQ(bericht.wort(seite, L, 739.20)->text, u"Datum"_s);
        EXPECT_TRUE(hat_regel(bericht, seite, 737.20));
    }
    EXPECT_EQ(bericht.text_ab(2, L, 723.20).left(10), u"15.04.2025"_s); // row 46
    EXPECT_EQ(bericht.text_ab(3, L, 723.20 - 14 * 10 - 8), u"Statistik (gesamt)"_s);

    // Every page's foot: its number of all, centred 1 cm above the edge.
    for (int seite = 1; seite <= 3; ++seite) {
        EXPECT_EQ(bericht.text_ab(seite, 0, CM), u"Seite %1 von 3"_s.arg(seite));
        const auto [links, rechts] = bericht.ausdehnung(seite, 0, 595, CM);
        EXPECT_NEAR((links + rechts) / 2, 297.64, 0.02) << seite;
        EXPECT_NEAR(bericht.wort(seite, links, CM)->groesse, 8, 0.05);
    }
    EXPECT_EQ(bericht.text_ab(3, 0, CM - 14), u""_s);

    const QString info = starte(u"pdfinfo"_s, {pfad(u"gesamt_export.pdf"_s)}).ausgabe;
    EXPECT_TRUE(info.contains(u"Title:           Zensomat – Gesamtübersicht\n"_s))
        << info.toStdString();
    EXPECT_TRUE(info.contains(u"Creator:         Zensomat %1\n"_s.arg(VERSION)))
        << info.toStdString();
    EXPECT_TRUE(info.contains(u"CreationDate:    Tue Mar  4 09:05:07 2025 UTC\n"_s))
        << info.toStdString();
}

// A report drawn across a change of minute: each page header shows the time
// its page was drawn, the document info the time the report began, both in
// local time when the clock gives UTC.
TEST_F(Gesamtbericht, DatumsstempelJeSeite)
{
    const Zeitzone zone("Europe/Berlin");
    journal(reihen(u"Änne"_s, 100));
    QDateTime zeit(QDate(2025, 3, 1), QTime(8, 58), Qt::UTC);
    const PdfLeser bericht = erstelle([&zeit] {
        QDateTime jetzt = zeit;
        zeit = zeit.addSecs(60);
        return jetzt;
    });
    ASSERT_EQ(bericht.seiten(), 3);
    EXPECT_EQ(bericht.text_ab(1, 400, 787.20), u"01.03.2025 09:59"_s);
    EXPECT_EQ(bericht.text_ab(2, 400, 787.20), u"01.03.2025 10:00"_s);
    EXPECT_EQ(bericht.text_ab(3, 400, 787.20), u"01.03.2025 10:01"_s);
    const QString info = starte(u"pdfinfo"_s, {pfad(u"gesamt_export.pdf"_s)}).ausgabe;
    EXPECT_TRUE(info.contains(u"CreationDate:    Sat Mar  1 09:58:00 2025"_s))
        << info.toStdString();
}

TEST_F(Gesamtbericht, SeitenwechselVorAbschnittUndStatistik)
{
    struct Fall
    {
        int reihen;
        bool mit_zweitem;
        int seite; // of the second section or the statistics
        double y;
        int balken_seite;
    };
    // After n rows y is 715.20 - 14 n. A section needs y - 18 >= 176.69, the
    // statistics y >= 176.69.
    const Fall faelle[] = {
        {37, true, 1, 197.20, 2},
        {38, true, 2, 757.20, 2},
        {38, false, 1, 183.20, 2},
        {39, false, 2, 757.20, 2},
        {28, false, 1, 323.20, 1},
    };
    for (const Fall &fall : faelle) {
        QList<QStringList> zeilen = reihen(u"Anna"_s, fall.reihen);
        if (fall.mit_zweitem)
            zeilen += reihen(u"Ben"_s, 1);
        journal(zeilen);
        const PdfLeser bericht = erstelle();
        const QString erwartet = fall.mit_zweitem ? u"Ben"_s : u"Statistik (gesamt)"_s;
        EXPECT_EQ(bericht.text_ab(fall.seite, L, fall.y), erwartet) << fall.reihen;
        if (!fall.mit_zweitem && fall.seite == 1) {
            // The lowest statistics block ends 128 pt below its title.
            EXPECT_EQ(bericht.text_ab(1, L, fall.y - 128), u"Note 6: 0"_s);
        }
        // The bars stay inside the margins, on the next page when they must.
        ASSERT_EQ(bericht.rechtecke().size(), 1u) << fall.reihen;
        EXPECT_EQ(bericht.rechtecke()[0].seite, fall.balken_seite) << fall.reihen;
        EXPECT_GE(bericht.rechtecke()[0].y - 14 * 5, 56.69) << fall.reihen;
    }
}

TEST_F(Gesamtbericht, OhneZaehlbareNoteUndOhneNamen)
{
    journal({{u""_s, u"01.03.2025 10:00"_s, u"x"_s, u"ohne Note"_s}});
    const PdfLeser bericht = erstelle();
    EXPECT_EQ(bericht.text_ab(1, L, 757.20), u""_s); // the title holds the emoji alone
    EXPECT_TRUE(hat_regel(bericht, 1, 749.20));
    EXPECT_EQ(bericht.text_ab(1, L, 723.20),
        u"01.03.2025 10:00 Mathe Lernzielkontrolle 12.5 x ohne Note"_s);
    const double y = 723.20 - 14 - 8;
    EXPECT_EQ(bericht.text_ab(1, L, y - 24), u"Anzahl Einträge: 0"_s);
    EXPECT_EQ(bericht.text_ab(1, L, y - 40), u"Durchschnittsnote (Grundnote 1–6): –"_s);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bericht.text_ab(1, L, y - 58 - 14 * i), u"Note %1: 0"_s.arg(i + 1));
}

TEST_F(Gesamtbericht, NamenAllerSchriftenKommenGenauZurueck)
{
    // The journal holds the name as typed; the report shows its composed form.
    const QString mit_zeichen = u"Mu\u0308ller"_s;
    const QStringList namen
        = {u"Łukasz Wiśniewski"_s, u"Şükrü Yılmaz"_s, u"Yusuf Ağaoğlu"_s, u"Jiří Dvořák"_s,
            u"Γιώργος Παπαδόπουλος"_s, u"Дмитрий Иванов"_s, mit_zeichen, u"Zoë 🦊"_s};
    QList<QStringList> zeilen;
    for (const QString &name : namen)
        zeilen << QStringList {name, u"01.03.2025 10:00"_s, u"2"_s, name.left(6)};
    journal(zeilen);
    erstelle();
    const QString pdf = pfad(u"gesamt_export.pdf"_s);

    const QString text = starte(u"pdftotext"_s, {pdf, u"-"_s}).ausgabe;
    for (const QString &name : namen.mid(0, 6))
        EXPECT_TRUE(text.contains(name)) << name.toStdString();
    EXPECT_TRUE(text.contains(u"\nMüller\n"_s));
    EXPECT_TRUE(text.contains(u"Zoë �"_s)) << text.toStdString(); // the fox as one box
    EXPECT_TRUE(text.contains(u"Дмитри"_s));
    EXPECT_TRUE(lies(pfad(u"gesamt_export.csv"_s)).contains(mit_zeichen.toUtf8()));

    // Titles in bold, rows in regular: two subsets, embedded and searchable;
    // what WinAnsi holds stays in the standard fonts.
    const QStringList schriften
        = starte(u"pdffonts"_s, {pdf}).ausgabe.split(u'\n', Qt::SkipEmptyParts).mid(2);
    QStringList eingebettet;
    for (const QString &zeile : schriften) {
        const QStringList teile = zeile.simplified().split(u' ');
        if (teile[0].contains(u"Liberation"_s)) {
            EXPECT_EQ(teile.mid(teile.size() - 5, 3), (QStringList {u"yes"_s, u"yes"_s, u"yes"_s}))
                << zeile.toStdString();
            eingebettet << teile[0].section(u'+', 1);
        }
    }
    EXPECT_EQ(eingebettet, (QStringList {u"LiberationSans"_s, u"LiberationSans-Bold"_s}));
    EXPECT_EQ(schriften.size(), 4);

    journal(reihen(u"Änne Groß"_s, 2));
    erstelle();
    EXPECT_FALSE(starte(u"pdffonts"_s, {pdf}).ausgabe.contains(u"Liberation"_s));
}

TEST_F(Gesamtbericht, LangeTexteEndenMitAuslassungInIhrerSpalte)
{
    const QString fach = u"Mathematik – Geometrie: Dreiecke, Vierecke und ihre Winkelsummen"_s;
    const QString name = QString(u'W').repeated(10000);
    QByteArray daten = "Datum;Name;Fach;Punkte;Note;Beschreibung\r\n";
    daten += csv_zeile({u"01.03.2025 10:00"_s, u"Anna"_s, fach, u"12.5"_s, u"2"_s,
        u"gut (2), hier von Hand um eine lange Bemerkung ergänzt"_s});
    daten += csv_zeile(
        {u"02.03.2025 10:00"_s, u"Anna"_s, u"Геометрия: треугольники и четырёхугольники"_s,
            u"1234567890123456"_s, u"2"_s, u"gut (2)"_s});
    daten += csv_zeile({u"01.03.2025 10:00"_s, name, u"Mathe"_s, u"1"_s, u"6"_s, u"x"_s});
    schreibe(pfad(u"noten_export.csv"_s), daten);
    const PdfLeser bericht = erstelle();

    const double spalten[]
        = {L, L + 3 * CM, L + 7.8 * CM, L + 11.5 * CM, L + 14.2 * CM, L + 15.8 * CM, 581.10};
    for (const double y : {723.20, 709.20}) {
        for (int i = 0; i < 6; ++i)
            EXPECT_LE(
                bericht.ausdehnung(1, spalten[i], spalten[i + 1], y).second, spalten[i + 1] + GENAU)
                << y << " " << i;
    }
    EXPECT_EQ(bericht.text_ab(1, spalten[1], 723.20).toStdString(),
        "Mathematik – Geometrie: D… Lernzielkontrolle 12.5 2 gut (2), hier v…");
    EXPECT_EQ(bericht.text_ab(1, spalten[1], 709.20).toStdString(),
        "Геометрия: треугольники… Lernzielkontrolle 12345678901… 2 gut (2)");
    // Texts that fit stay whole: the date, the kind.
    EXPECT_EQ(bericht.text_ab(1, L, 723.20).left(16), u"01.03.2025 10:00"_s);

    // The 10,000-character name as section title, cut 0.5 cm before the edge.
    const double y_titel = 709.20 - 14 - 8;
    EXPECT_TRUE(bericht.text_ab(1, L, y_titel).endsWith(u"W…"_s));
    EXPECT_LE(bericht.ausdehnung(1, L, 595, y_titel).second, 581.10 + GENAU);
    EXPECT_GT(bericht.ausdehnung(1, L, 595, y_titel).second, 581.10 - 15);
}
