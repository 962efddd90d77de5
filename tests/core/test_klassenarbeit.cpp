// Class lists and the class test's core: names, German order, the files, a
// whole test graded under its own key, its figures and the approval rule.
#include "common/dateien.h"
#include "common/fehler.h"
#include "grading/punkteschluessel.h"
#include "klassenarbeit/auswertung.h"
#include "klassenarbeit/klasse.h"
#include "klassenarbeit/namensordnung.h"
#include "testhilfe.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// The bar keeps the split between first name and surname visible: a lone "Ben" reads as "|Ben",
// while a joined display name would not show which part is empty.
QStringList namen_von(const std::vector<Name> &namen)
{
    QStringList texte;
    for (const Name &name : namen)
        texte << name.vorname + u'|' + name.nachname;
    return texte;
}

// Gives display names in the order the class holds them, so one comparison checks both the names
// and their sorting.
QStringList namen_von(const Klasse &klasse)
{
    QStringList texte;
    for (const Schueler &s : klasse.schueler)
        texte << s.name();
    return texte;
}

// Takes the same way as a pasted list: lies_namensliste splits the text, fuege_hinzu sorts the
// students in and gives them their numbers. Rows therefore follow the German order, not the order
// of `liste`, and a name given twice throws.
Klasse klasse_aus(const QString &name, const QString &liste)
{
    Klasse klasse;
    klasse.name = name;
    fuege_hinzu(klasse, lies_namensliste(liste), Namensordnung());
    return klasse;
}

// A class of `anzahl` students S01 .. Snn.
Klasse klasse_mit(int anzahl)
{
    // All share the surname Kind, so the first name decides the order. Padding to two digits makes
    // 7 into S07, which keeps text order equal to number order up to 99.
    QStringList namen;
    for (int i = 1; i <= anzahl; ++i)
        namen << u"Kind, S%1"_s.arg(i, 2, 10, QChar(u'0'));
    return klasse_aus(u"7b"_s, namen.join(u'\n'));
}

// The date and subject are fixed because the file tests expect "2025-03-07 7b Mathe.json". The
// empty arguments and the 0 belong to dictations: their kind, word count and limits.
Klassenarbeit punktearbeit(const Klasse &klasse, double maximum = 40.0)
{
    return neue_arbeit(klasse, Arbeitsart::Punkte, u"Mathe"_s, QDate(2025, 3, 7), maximum, {}, 0,
        DEFAULT_SCHLUESSEL, {});
}

// A row without a grade gives an empty string instead of being left out, so the grades stay
// aligned with the rows of the test.
QStringList noten_von(const std::vector<Zeilenergebnis> &ergebnisse)
{
    QStringList noten;
    for (const Zeilenergebnis &e : ergebnisse)
        noten << e.note;
    return noten;
}

} // namespace

TEST(Namensordnung, DeutscheReihenfolgeMitUndOhneKollator)
{
    // Each pair in German order (DIN 5007, ä as a, ß as ss).
    const struct
    {
        QString vorher;
        QString nachher;
    } paare[] = {
        {u"Adam"_s, u"Ährens"_s},
        {u"Ährens"_s, u"Albers"_s},
        {u"Ärger"_s, u"Zander"_s},
        {u"Maas"_s, u"Maß"_s},
        {u"Maß"_s, u"Mast"_s},
        {u"Müller"_s, u"Muster"_s},
        {u"Muller"_s, u"Müller"_s},
        {u"Otto"_s, u"Öztürk"_s},
        {u"Öztürk"_s, u"Pohl"_s},
        {u"de Vries"_s, u"Decker"_s},
        {u"Weiss"_s, u"Weiß"_s},
    };
    // The default may or may not find a usable collator, and the test demands neither; the trace
    // only names what was used. The second object is forced to compare folded text, so that path
    // is tested on every system.
    const Namensordnung mit_kollator;
    const Namensordnung gefaltet(false);
    EXPECT_FALSE(gefaltet.nutzt_kollator());
    for (const Namensordnung *ordnung : {&mit_kollator, &gefaltet}) {
        for (const auto &paar : paare) {
            SCOPED_TRACE((paar.vorher + u" < "_s + paar.nachher).toStdString()
                + (ordnung->nutzt_kollator() ? " (Kollator)" : " (gefaltet)"));
            // Folded, Maas, Maß and Mast compare as maas, mass and mast. Muller and Müller both
            // fold to muller, as Weiss and Weiß both fold to weiss, so those pairs need a further
            // comparison to come out other than 0.
            EXPECT_LT(ordnung->vergleiche(paar.vorher, paar.nachher), 0);
            // The reversed call catches a comparison that answers "less" whatever it is given,
            // which sorting could not cope with.
            EXPECT_GT(ordnung->vergleiche(paar.nachher, paar.vorher), 0);
        }
        EXPECT_EQ(ordnung->vergleiche(u"Maß"_s, u"Maß"_s), 0);
    }
}

TEST(Namensordnung, CodepunktKollatorGiltNichtAlsDeutsch)
{
    // What a collator without German rules does: Ä after Z.
    QCollator c(QLocale::c());
    // By German rules Äb reads as ab and comes before Ac, so a result above 0 shows code point
    // order. Whether the C locale's collator does that depends on the platform; where it does not,
    // there is nothing to refuse.
    if (c.compare(u"Äb"_s, u"Ac"_s) > 0) {
        EXPECT_FALSE(kennt_deutsche_regeln(c));
    }
    // The key is lower case, umlauts lose their dots, and both ß and the capital ẞ become ss,
    // which makes the key one letter longer for each.
    EXPECT_EQ(deutscher_sortierschluessel(u"Größe ÄÖÜ ẞ"_s), u"grosse aou ss"_s);
}

TEST(Klassenliste, AusTabellenspalteNachnameVorname)
{
    // A column copied from a spreadsheet: "Nachname, Vorname", blanks
    // around, an empty line, a name in decomposed form.
    const Klasse klasse = klasse_aus(u"7b"_s,
        u"Özdemir, Can\r\n  Weiß , Lara\r\n\r\nAbel, Ben\r\nMu\u0308ller, Anna\r\nAbel, "
        "Amelie\r\nZander,Tom"_s);
    // Surname first, then first name: Amelie comes before Ben although the list has them the other
    // way round. The blank line gives no student, and the blanks around "Weiß" are gone.
    EXPECT_EQ(namen_von(klasse),
        QStringList({u"Amelie Abel"_s, u"Ben Abel"_s, u"Anna Müller"_s, u"Can Özdemir"_s,
            u"Lara Weiß"_s, u"Tom Zander"_s}));
    // Comparing QStrings compares code units, so a u followed by a combining diaeresis would fail
    // here even though it looks the same on screen.
    EXPECT_EQ(klasse.schueler.at(2).nachname, u"Müller"_s); // composed
    // Every student has a number of their own.
    QSet<int> ids;
    // The set swallows repeated numbers, so it reaches six only if all six students differ.
    for (const Schueler &s : klasse.schueler)
        ids.insert(s.id);
    EXPECT_EQ(ids.size(), 6);
}

TEST(Klassenliste, SpaltenUndSchreibweisen)
{
    const struct
    {
        const char *fall;
        QString text;
        // In the order of the text, since reading does not sort: Müller stays before Berg. A
        // header decides which column is which; without one the surname comes first. In names
        // without a comma the last word is the surname, and a single word is taken as a surname.
        QStringList namen; // "Vorname|Nachname"
    } faelle[] = {
        {"Kopf mit Tabs", u"Nachname\tVorname\nMüller\tAnna\nBerg\tBen"_s,
            {u"Anna|Müller"_s, u"Ben|Berg"_s}},
        {"Kopf Vorname zuerst", u"Vorname;Nachname\nAnna;Müller"_s, {u"Anna|Müller"_s}},
        {"Verwaltungsexport",
            u"Nr;Nachname;Vorname;Geburtsdatum;Klasse\n1;Müller;Anna;01.02.2014;7b"_s,
            {u"Anna|Müller"_s}},
        {"zwei Spalten ohne Kopf", u"Müller\tAnna\nvon Berg\tBen"_s,
            {u"Anna|Müller"_s, u"Ben|von Berg"_s}},
        {"Nummern und Daten übergangen", u"1;Müller;Anna;01.02.2014"_s, {u"Anna|Müller"_s}},
        {"Anführungszeichen", u"\"Müller\";\"Anna \"\"Anni\"\"\""_s, {u"Anna \"Anni\"|Müller"_s}},
        {"Vorname Nachname", u"Anna Lena   Schmidt\nBen"_s, {u"Anna Lena|Schmidt"_s, u"|Ben"_s}},
        {"Kopf Name", u"Name\nSchmidt, Anna"_s, {u"Anna|Schmidt"_s}},
        {"geschützte Leerzeichen", u"\u00a0Anna\u2003Berg\u3000"_s, {u"Anna|Berg"_s}},
        {"nur Leerzeilen", u"\n \n\t\n"_s, {}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.fall);
        EXPECT_EQ(namen_von(lies_namensliste(fall.text)), fall.namen);
    }
}

TEST(Klassenliste, DoppelterNameWirdMitNamenAbgelehnt)
{
    Klasse klasse = klasse_aus(u"7b"_s, u"Müller, Anna\nBerg, Ben"_s);
    const Namensordnung ordnung;
    // Returns the message, or an empty string if nothing was thrown. `klasse` is captured by
    // reference, so a list that was wrongly accepted would also show up in the check of the names
    // further down.
    const auto fehler_bei = [&](const QString &liste) {
        try {
            fuege_hinzu(klasse, lies_namensliste(liste), ordnung);
        } catch (const Fehler &f) {
            return f.text();
        }
        return QString();
    };
    // Case does not make a different name: "müller, anna" meets Anna Müller. Nora stands before
    // the duplicate in the list, so adding students one by one would already have let her in.
    EXPECT_EQ(
        fehler_bei(u"Neu, Nora\nmüller, anna"_s), u"„Anna Müller“ steht schon in der Klasse 7b."_s);
    EXPECT_EQ(fehler_bei(u"Neu, Nora\nNeu, Nora"_s), u"„Nora Neu“ steht zweimal in der Liste."_s);
    // All or nothing: Nora did not come in.
    EXPECT_EQ(namen_von(klasse), QStringList({u"Ben Berg"_s, u"Anna Müller"_s}));

    // Berg sorts before Müller, so Ben is at 0. The number is kept because the rename below moves
    // him to position 1.
    const int ben = klasse.schueler.at(0).id;
    // Renaming must obey the same rule as adding: nobody may take a classmate's name.
    EXPECT_THROW(benenne_um(klasse, ben, {u"Anna"_s, u"Müller"_s}, ordnung), Fehler);
    benenne_um(klasse, ben, {u"Ben"_s, u"Zorn"_s}, ordnung);
    EXPECT_EQ(namen_von(klasse), QStringList({u"Anna Müller"_s, u"Ben Zorn"_s}));
    EXPECT_EQ(klasse.schueler.at(1).id, ben);
    entferne(klasse, ben);
    // Only Anna Müller is left, so Arslan sorts in front of her and position 0 below is Cem.
    fuege_hinzu(klasse, {{u"Cem"_s, u"Arslan"_s}}, ordnung);
    // A removed student's number is not given again.
    EXPECT_NE(klasse.schueler.at(0).id, ben);
}

TEST(Klassenliste, ZuLangeListenUndNamenWerdenAbgelehnt)
{
    EXPECT_THROW(lies_namensliste(QString(MAX_NAMENSLAENGE + 1, u'x')), Fehler);
    QString viele;
    // Running up to and including MAX_SCHUELER gives one name too many. The names all differ, so a
    // duplicate cannot be the reason for the failure.
    for (int i = 0; i <= MAX_SCHUELER; ++i)
        viele += u"Name%1\n"_s.arg(i);
    EXPECT_THROW(lies_namensliste(viele), Fehler);
}

class KlassenDateien : public MitTempHome
{
};

TEST_F(KlassenDateien, GespeichertUndWiederGelesen)
{
    const Klasse klasse = klasse_aus(u"7b"_s, u"Müller, Anna\nBerg, Ben"_s);
    speichere_klasse(klasse, klassen_ordner());
    const Klassenliste liste = lade_klassen(klassen_ordner());
    ASSERT_EQ(liste.klassen.size(), 1u);
    EXPECT_TRUE(liste.fehler.isEmpty());
    EXPECT_EQ(namen_von(liste.klassen.at(0)), namen_von(klasse));
    // The next number has to survive the file. If it were worked out again from the students
    // present, a removed student's number could come back after loading.
    EXPECT_EQ(liste.klassen.at(0).naechste_id, klasse.naechste_id);
    // Comparing the written JSON covers the fields the file holds without listing them here.
    EXPECT_EQ(klassen_json(liste.klassen.at(0)), klassen_json(klasse));
}

TEST_F(KlassenDateien, UnlesbareDateiWirdGenanntUndNichtUeberschrieben)
{
    const Klasse klasse = klasse_aus(u"7b"_s, u"Müller, Anna"_s);
    // The broken file is written directly and not through speichere_klasse, so its folder has to
    // exist first.
    lege_ordner_an(klassen_ordner());
    const QString pfad = klassen_datei(klassen_ordner(), u"7b"_s);
    schreibe(pfad, "{ kaputt");
    const Klassenliste liste = lade_klassen(klassen_ordner());
    EXPECT_TRUE(liste.klassen.empty());
    ASSERT_EQ(liste.fehler.size(), 1);
    EXPECT_TRUE(liste.fehler.at(0).contains(QDir::toNativeSeparators(pfad)));
    // The unreadable file lies at the very path where 7b would be saved. Saving must fail there,
    // because the contents may still be recoverable by hand.
    EXPECT_THROW(speichere_klasse(klasse, klassen_ordner()), Fehler);
    EXPECT_EQ(lies(pfad), QByteArray("{ kaputt"));
}

TEST_F(KlassenDateien, NamenslisteAusDatei)
{
    const QString pfad = QDir(home()).filePath(u"export.csv"_s);
    // Windows-1252, as older administration programs export.
    schreibe(pfad, "Nachname;Vorname\r\nM\xfcller;J\xfcrgen\r\n");
    // The byte FC never occurs in valid UTF-8, so the reader has to fall back to Windows-1252 to
    // get the ü.
    EXPECT_EQ(namen_von(lies_namensdatei(pfad)), QStringList({u"Jürgen|Müller"_s}));
    // With a byte order mark the text is UTF-8; the mark must not end up as part of the first
    // surname.
    schreibe(pfad, "\xEF\xBB\xBFM\xC3\xBCller, Anna\n");
    EXPECT_EQ(namen_von(lies_namensdatei(pfad)), QStringList({u"Anna|Müller"_s}));
    // The length is given because QByteArray would otherwise stop at the zero byte and hold just
    // "Anna". Four letters, the zero and four letters make 9.
    schreibe(pfad, QByteArray("Anna\0Berg", 9));
    EXPECT_THROW(lies_namensdatei(pfad), Fehler);
    EXPECT_THROW(lies_namensdatei(home()), Fehler);
}

TEST(Klassenarbeit, EingabenUndIhreGruende)
{
    const Klassenarbeit arbeit = punktearbeit(klasse_mit(1), 40.0);
    const Bewerter bewerter(arbeit);
    const struct
    {
        QString eingabe;
        Zeilenstand stand;
        // Empty for rows without a grade, just as `grund` is empty unless the entry is invalid.
        QString note;
        QString grund;
    } faelle[] = {
        {u""_s, Zeilenstand::Leer, {}, {}},
        {u"  "_s, Zeilenstand::Leer, {}, {}},
        {u"40"_s, Zeilenstand::Bewertet, u"1"_s, {}},
        {u"32,5"_s, Zeilenstand::Bewertet, u"2-"_s, {}},
        {u"32.5"_s, Zeilenstand::Bewertet, u"2-"_s, {}},
        {u"0"_s, Zeilenstand::Bewertet, u"6"_s, {}},
        {u"-"_s, Zeilenstand::Fehlt, {}, {}},
        {u"f"_s, Zeilenstand::Fehlt, {}, {}},
        {u"F"_s, Zeilenstand::Fehlt, {}, {}},
        {u"40,5"_s, Zeilenstand::Ungueltig, {}, u"über dem Maximum 40.0"_s},
        {u"-1"_s, Zeilenstand::Ungueltig, {}, u"unter 0 Punkten"_s},
        {u"12,,5"_s, Zeilenstand::Ungueltig, {}, u"keine Zahl"_s},
        {u"zwölf"_s, Zeilenstand::Ungueltig, {}, u"keine Zahl"_s},
        {u"1e999"_s, Zeilenstand::Ungueltig, {}, u"keine Zahl"_s},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.eingabe.toStdString());
        // Comma and point both work: 32,5 of 40 is 81.25 %, a 2-. An entry too large for a double,
        // such as 1e999, counts as no number and not as above the maximum.
        const Zeilenergebnis e = bewerter.bewerte(fall.eingabe);
        EXPECT_EQ(e.stand, fall.stand);
        EXPECT_EQ(e.note, fall.note);
        EXPECT_EQ(e.grund, fall.grund);
    }
    EXPECT_DOUBLE_EQ(bewerter.bewerte(u"30"_s).prozent, 75.0);
}

TEST(Klassenarbeit, SchluesselAenderungBewertetJedeZeileNeu)
{
    Klassenarbeit arbeit = punktearbeit(klasse_mit(6), 50.0);
    // Of 50 points these are 100, 80, 60, 48 and 30 %; the last student was absent.
    const QStringList punkte {u"50"_s, u"40"_s, u"30"_s, u"24"_s, u"15"_s, u"f"_s};
    for (qsizetype i = 0; i < punkte.size(); ++i)
        arbeit.zeilen.at(std::size_t(i)).eingabe = punkte.at(i);

    auto ergebnisse = bewerte_arbeit(arbeit);
    EXPECT_EQ(noten_von(ergebnisse), QStringList({u"1"_s, u"2-"_s, u"4"_s, u"4-"_s, u"5"_s, {}}));
    auto statistik = werte_aus(ergebnisse);
    // Index 0 counts grade 1. Plus and minus do not matter here, so 4 and 4- both land at index 3,
    // and the absent student is in none of the six.
    EXPECT_EQ(statistik.anzahl, (std::array<int, 6> {1, 1, 0, 2, 1, 0}));
    EXPECT_EQ(statistik.abgegeben, 5);
    EXPECT_EQ(statistik.fehlend, 1);
    // Whole grades again: 1 + 2 + 4 + 4 + 5 = 16 over the five papers handed in. The absent
    // student does not enter the divisor.
    EXPECT_DOUBLE_EQ(statistik.durchschnitt(), 16.0 / 5.0);
    EXPECT_DOUBLE_EQ(statistik.anteil_fuenf_sechs(), 20.0);

    // Only the key changes, the entries stay as typed. Under this one 48 % drops from 4- to 5+,
    // which makes two papers graded 5 or 6 instead of one.
    arbeit.schluessel = vorlage(u"IHK"_s);
    ergebnisse = bewerte_arbeit(arbeit);
    EXPECT_EQ(noten_von(ergebnisse), QStringList({u"1"_s, u"3+"_s, u"4"_s, u"5+"_s, u"5-"_s, {}}));
    statistik = werte_aus(ergebnisse);
    EXPECT_EQ(statistik.anzahl, (std::array<int, 6> {1, 0, 1, 1, 2, 0}));
    EXPECT_EQ(statistik.fuenf_und_sechs, 2);
}

TEST(Klassenarbeit, DiktatNachEigenenGrenzen)
{
    const Klasse klasse = klasse_mit(3);
    // A dictation counts mistakes, so the maximum is 0 and the key stays empty; the grades come
    // from the limits made for 200 words.
    Klassenarbeit arbeit = neue_arbeit(klasse, Arbeitsart::Diktat, u"Herbst"_s, QDate(2025, 3, 7),
        0, u"Hördiktat"_s, 200, {}, pro_100_woerter(200));
    arbeit.zeilen.at(0).eingabe = u"4"_s; // 2 at 200 words, 3+ at 100
    arbeit.zeilen.at(1).eingabe = u"1"_s; // 1- at 200 words, 2+ at 100
    arbeit.zeilen.at(2).eingabe = u"-0,5"_s;
    const auto ergebnisse = bewerte_arbeit(arbeit);
    EXPECT_EQ(noten_von(ergebnisse), QStringList({u"2"_s, u"1-"_s, {}}));
    // A negative count is refused like negative points, but the reason speaks of mistakes.
    EXPECT_EQ(ergebnisse.at(2).grund, u"weniger als 0 Fehler"_s);
}

TEST(Klassenarbeit, GenehmigungAbEinemDrittel)
{
    // 28 papers: 10 graded 5 or 6 is more than a third, 9 is not.
    for (const int schlechte : {9, 10}) {
        SCOPED_TRACE(schlechte);
        Klassenarbeit arbeit = punktearbeit(klasse_mit(28), 40.0);
        // 10 of 40 points is 25 %, a 5 or 6 under the default key; 30 points is 75 % and well
        // clear of it.
        for (int i = 0; i < 28; ++i)
            arbeit.zeilen.at(std::size_t(i)).eingabe = i < schlechte ? u"10"_s : u"30"_s;
        const Arbeitsstatistik statistik = werte_aus(bewerte_arbeit(arbeit));
        EXPECT_EQ(statistik.fuenf_und_sechs, schlechte);
        // 10 of 28 is 35.7 %, 9 of 28 is 32.1 %, and the line lies at 33.3 %. Both are above 30 %
        // and below half, so the other rules answer the same in both rounds.
        EXPECT_EQ(genehmigung_noetig(statistik, Genehmigungsregel::Drittel), schlechte == 10);
        EXPECT_EQ(genehmigung_noetig(statistik, Genehmigungsregel::Dreissig), true);
        EXPECT_FALSE(genehmigung_noetig(statistik, Genehmigungsregel::Haelfte));
        EXPECT_FALSE(genehmigung_noetig(statistik, Genehmigungsregel::Keine));
    }
    // Exactly a third, exactly 30 % and exactly half are not more.
    Arbeitsstatistik genau;
    // Filled in by hand, since the decision needs just these two counts. 30 papers put all three
    // limits on whole numbers: 10, 9 and 15. Rounding must not tip such an exact hit over the
    // limit.
    genau.abgegeben = 30;
    genau.fuenf_und_sechs = 10;
    EXPECT_FALSE(genehmigung_noetig(genau, Genehmigungsregel::Drittel));
    genau.fuenf_und_sechs = 9;
    EXPECT_FALSE(genehmigung_noetig(genau, Genehmigungsregel::Dreissig));
    genau.fuenf_und_sechs = 15;
    EXPECT_FALSE(genehmigung_noetig(genau, Genehmigungsregel::Haelfte));
    // With nothing handed in there is no share to work out, and no approval is needed.
    EXPECT_FALSE(genehmigung_noetig(Arbeitsstatistik {}, Genehmigungsregel::Drittel));
    EXPECT_EQ(genehmigungs_satz(Genehmigungsregel::Drittel),
        u"Mehr als ein Drittel der Arbeiten ist mit 5 oder 6 bewertet – Genehmigung erforderlich."_s);
}

TEST(Klassenarbeit, RegelInDenEinstellungen)
{
    Einstellungen cfg = standard_einstellungen(u"/tmp"_s);
    EXPECT_EQ(genehmigungsregel(cfg), Genehmigungsregel::Drittel);
    for (const Genehmigungsregel regel : GENEHMIGUNGSREGELN) {
        // Fresh defaults in each round: a rule lost on the way through the INI text would read as
        // Drittel and fail for the other rules.
        Einstellungen gelesen = standard_einstellungen(u"/tmp"_s);
        setze_genehmigungsregel(cfg, regel);
        lies_ini(ini_text(cfg, "\n"), gelesen);
        EXPECT_EQ(genehmigungsregel(gelesen), regel) << regel_text(regel).toStdString();
    }
    // An unknown value, as from a file edited by hand, falls back to the default rule instead of
    // failing.
    cfg.setze(u"klassenarbeit"_s, u"genehmigung"_s, u"unsinn"_s);
    EXPECT_EQ(genehmigungsregel(cfg), Genehmigungsregel::Drittel);
}

TEST(Klassenarbeit, AbgleichMitDerKlasse)
{
    Klasse klasse = klasse_aus(u"7b"_s, u"Abel, Ben\nBerg, Cara\nClaus, Dana"_s);
    Klassenarbeit arbeit = punktearbeit(klasse);
    arbeit.zeilen.at(0).eingabe = u"30"_s; // Ben
    arbeit.zeilen.at(2).eingabe = u"20"_s; // Dana
    const Namensordnung ordnung;
    // Numbers are noted before any change, because renaming and removing shift the positions.
    const int ben = klasse.schueler.at(0).id;
    const int dana = klasse.schueler.at(2).id;
    benenne_um(klasse, ben, {u"Ben"_s, u"Zorn"_s}, ordnung);
    // After the rename the order is Berg, Claus, Zorn, so position 0 is now Cara.
    entferne(klasse, klasse.schueler.at(0).id); // Cara, without an entry
    entferne(klasse, dana); // with an entry: the paper stays
    fuege_hinzu(klasse, {{u"Emil"_s, u"Adler"_s}}, ordnung);

    // Rows are matched by number and not by name, so Ben keeps his 30 as Ben Zorn. Cara's empty
    // row goes, Emil gets a new one, and Dana's row moves behind the current students.
    EXPECT_TRUE(gleiche_ab(arbeit, klasse));
    QStringList zeilen;
    for (const ArbeitsZeile &z : arbeit.zeilen)
        zeilen << z.name + u'=' + z.eingabe;
    EXPECT_EQ(zeilen, QStringList({u"Emil Adler="_s, u"Ben Zorn=30"_s, u"Dana Claus=20"_s}));
    // A second pass finds nothing to do. Dana's leftover row must not count as a change, or the
    // test would look altered each time.
    EXPECT_FALSE(gleiche_ab(arbeit, klasse));
}

class ArbeitsDateien : public MitTempHome
{
};

TEST_F(ArbeitsDateien, GespeichertUndWiederGelesen)
{
    Klassenarbeit punkte = punktearbeit(klasse_aus(u"7b"_s, u"Müller, Anna\nBerg, Ben"_s), 37.5);
    punkte.zeilen.at(0).eingabe = u"12,5"_s;
    // Invalid entries are saved as typed, so the teacher finds them again after loading.
    punkte.zeilen.at(1).eingabe = u"zwölf"_s;
    punkte.schluessel = lineare_vorlage(40.0);
    // The limits are deliberately out of grade order, with two equal values, and the word count is
    // 0: the file has to give all of it back unchanged.
    Klassenarbeit diktat = neue_arbeit(klasse_mit(2), Arbeitsart::Diktat, u"Herbst"_s,
        QDate(2025, 3, 8), 0, u"Hördiktat"_s, 0, {}, {{u"2"_s, 1.0}, {u"1"_s, 1.0}, {u"6"_s, 9.0}});
    for (const Klassenarbeit &arbeit : {punkte, diktat}) {
        const QString pfad = neue_arbeitsdatei(arbeiten_ordner(), arbeit);
        speichere_arbeit(arbeit, pfad);
        // The path is chosen and the file written before the next one is chosen, since a name
        // counts as taken once its file exists.
        EXPECT_EQ(arbeit_json(lade_arbeit(pfad)), arbeit_json(arbeit));
    }
    const Arbeitsliste liste = lade_arbeiten(arbeiten_ordner());
    ASSERT_EQ(liste.arbeiten.size(), 2u);
    // Newest first, with how many are graded.
    EXPECT_EQ(liste.arbeiten.at(0).arbeit.fach, u"Herbst"_s);
    // No row of the dictation has an entry yet. In the other test 12,5 is graded and "zwölf" is
    // not, which makes 1.
    EXPECT_EQ(liste.arbeiten.at(0).bewertet, 0);
    EXPECT_EQ(liste.arbeiten.at(1).bewertet, 1);
    EXPECT_EQ(QFileInfo(liste.arbeiten.at(1).pfad).fileName(), u"2025-03-07 7b Mathe.json"_s);
    // The same name again gets a number, and nothing is overwritten.
    EXPECT_EQ(QFileInfo(neue_arbeitsdatei(arbeiten_ordner(), punkte)).fileName(),
        u"2025-03-07 7b Mathe (2).json"_s);
}

TEST_F(ArbeitsDateien, UnlesbareDateiWirdGenannt)
{
    lege_ordner_an(arbeiten_ordner());
    const QString kaputt = QDir(arbeiten_ordner()).filePath(u"2025-01-01 7a Kunst.json"_s);
    Klassenarbeit arbeit = punktearbeit(klasse_mit(2));
    QByteArray json = arbeit_json(arbeit);
    const struct
    {
        const char *fall;
        QByteArray inhalt;
    } faelle[] = {
        {"kein JSON", "{"},
        {"Maximum 0", QByteArray(json).replace("\"maximum\": 40", "\"maximum\": 0")},
        {"fallende Grenzen verletzt", QByteArray(json).replace("\"2\": 80", "\"2\": 99")},
        {"Nummer doppelt", QByteArray(json).replace("\"id\": 2", "\"id\": 1")},
        {"unbekanntes Format", QByteArray(json).replace("\"format\": 1", "\"format\": 2")},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.fall);
        // A replacement that finds nothing returns the valid JSON unchanged. This stops the test
        // if the writer's spacing or numbers change, instead of letting a case check the wrong
        // thing.
        ASSERT_NE(fall.inhalt, json);
        // Each case overwrites the same file, so the folder holds one file and exactly one error
        // is expected.
        schreibe(kaputt, fall.inhalt);
        const Arbeitsliste liste = lade_arbeiten(arbeiten_ordner());
        EXPECT_TRUE(liste.arbeiten.empty());
        ASSERT_EQ(liste.fehler.size(), 1);
        EXPECT_TRUE(liste.fehler.at(0).contains(u"2025-01-01 7a Kunst.json"_s));
        // Loading only reports the file; its bytes stay as they were.
        EXPECT_EQ(lies(kaputt), fall.inhalt);
    }
}
