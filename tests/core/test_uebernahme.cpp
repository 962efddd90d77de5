// A class test taken over into its journal: the lines built from the test,
// the receipt kept in the test's file, the lines replaced in place after a
// change, the refusals that change nothing, and the lines taken out.
#include "common/fehler.h"
#include "config/orte.h"
#include "grading/diktat.h"
#include "grading/noten.h"
#include "grading/punkteschluessel.h"
#include "journal/csv_ordner.h"
#include "klassenarbeit/klasse.h"
#include "klassenarbeit/namensordnung.h"
#include "klassenarbeit/uebernahme.h"
#include "testhilfe.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// Each line gives the family name first; the pupil is later called "Anna Berg". The order of the
// rows comes from Namensordnung, not from the order of the list.
Klasse klasse_aus(const QString &liste)
{
    Klasse klasse;
    klasse.name = u"7b"_s;
    fuege_hinzu(klasse, lies_namensliste(liste), Namensordnung());
    return klasse;
}

// Anna Berg, Ben Kunz, Cem Lang, Dana Ost: in this order.
Klassenarbeit punktearbeit(const QStringList &eingaben)
{
    // neue_arbeit() makes one row per pupil, so entry i belongs to pupil i of the sorted class.
    // The maximum is 40 points.
    Klassenarbeit arbeit = neue_arbeit(klasse_aus(u"Berg, Anna\nKunz, Ben\nLang, Cem\nOst, Dana"_s),
        Arbeitsart::Punkte, u"Mathe"_s, QDate(2025, 3, 7), 40.0, {}, 0, DEFAULT_SCHLUESSEL, {});
    // Pupils beyond the given entries keep an empty one and count as not graded. More than four
    // entries would make at() throw.
    for (qsizetype i = 0; i < eingaben.size(); ++i)
        arbeit.zeilen.at(std::size_t(i)).eingabe = eingaben.at(i);
    return arbeit;
}

constexpr char KOPF[] = "Datum;Name;Fach;Punkte;Note;Beschreibung\r\n";

} // namespace

TEST(Uebernahme, ZeilenNurFuerBewerteteMitDatumDerArbeit)
{
    // Absent, empty and unreadable rows give no line.
    const Klassenarbeit punkte = punktearbeit({u"30"_s, u"f"_s, u"12,5"_s, u"zwölf"_s});
    // The day comes from the test, the time from the argument. 30 of 40 points are 75 %, a 3; 12.5
    // are 31.25 %, a 5. The typed comma becomes a point in the journal.
    EXPECT_EQ(journalzeilen(punkte, QTime(14, 5)),
        QList<QStringList>({{u"07.03.2025 14:05"_s, u"Anna Berg"_s, u"Mathe"_s, u"30.0"_s, u"3"_s,
                                u"befriedigend (3)"_s},
            {u"07.03.2025 14:05"_s, u"Cem Lang"_s, u"Mathe"_s, u"12.5"_s, u"5"_s,
                u"mangelhaft (5)"_s}}));

    Klassenarbeit diktat = neue_arbeit(klasse_aus(u"Berg, Anna\nKunz, Ben"_s), Arbeitsart::Diktat,
        QString(), QDate(2025, 11, 20), 0, u"Hördiktat"_s, 0, {}, DIKTAT_DEFAULT);
    // Row 0 stays empty, so only Ben gets a line.
    diktat.zeilen.at(1).eingabe = u"3,5"_s;
    // A missing subject is written as "-". The expected grade is calculated with the program's own
    // functions, so this checks the shape of the line and not the error limits.
    EXPECT_EQ(journalzeilen(diktat, QTime(8, 0)),
        QList<QStringList>({{u"20.11.2025 08:00"_s, u"Ben Kunz"_s, u"-"_s, u"Hördiktat"_s, u"3.5"_s,
            diktat_note_von_fehlern(3.5, DIKTAT_DEFAULT),
            notenbeschreibung(diktat_note_von_fehlern(3.5, DIKTAT_DEFAULT))}}));
    EXPECT_EQ(journal_von(diktat), Journal::Diktat);
}

// Each test starts in its own home without a journal, so the first line written also creates the
// file with its head.
class Uebernahmen : public MitTempHome
{
protected:
    QString journal() const { return get_noten_export_file(); }

    // Takes over and keeps the test in its file; the test as read back.
    Klassenarbeit uebernommen(Klassenarbeit arbeit, const QTime &jetzt = QTime(14, 5, 33))
    {
        // uebernimm() changes the test it is given and hands the new state to the callback for
        // saving. Returning the test as loaded from its file means that the receipt has passed
        // through JSON before the next step relies on it.
        uebernimm(arbeit, journal(), jetzt,
            [](const Klassenarbeit &neu) { speichere_arbeit(neu, arbeitspfad()); });
        return lade_arbeit(arbeitspfad());
    }

    // In the test's own home, which exists only once SetUp has run.
    static QString arbeitspfad() { return arbeiten_ordner() + u"/arbeit.json"_s; }
};

TEST_F(Uebernahmen, ErsteUebernahmeDannErsetztAnOrtUndStelle)
{
    Klassenarbeit arbeit = uebernommen(punktearbeit({u"30"_s, u"-"_s, u"40"_s}));
    // Ben's "-" and Dana's empty entry give no line; 40 of 40 points are a 1.
    const QByteArray erst = QByteArray(KOPF)
        + "07.03.2025 14:05;Anna Berg;Mathe;30.0;3;befriedigend (3)\r\n"
          "07.03.2025 14:05;Cem Lang;Mathe;40.0;1;sehr gut (1)\r\n";
    EXPECT_EQ(lies(journal()), erst);
    EXPECT_EQ(uebernahmestand(arbeit), Uebernahmestand::Aktuell);

    // A paper graded on the single-paper screen in between stays as it is.
    schreibe_csv_zeile(u"Emil Zorn"_s, u"Deutsch"_s, 20, u"4"_s, u"ausreichend (4)"_s);
    // This line's time is not set by the test, so its bytes are taken from the journal instead of
    // being written out here.
    const QByteArray fremd = lies(journal()).mid(erst.size());

    // Corrected, newly graded, taken out: the lines replaced where they
    // stood, dated as the first time, the other line untouched.
    arbeit.zeilen.at(0).eingabe = u"31"_s;
    arbeit.zeilen.at(2).eingabe.clear();
    arbeit.zeilen.at(3).eingabe = u"20"_s;
    EXPECT_EQ(uebernahmestand(arbeit), Uebernahmestand::Veraltet);
    // Taken over at 9:00, yet the lines below must still say 14:05, the time of the first
    // takeover.
    arbeit = uebernommen(arbeit, QTime(9, 0));
    // 31 of 40 points are 77.5 %, a 3+; 20 are 50 %, a 4-. The other line follows unchanged,
    // although the lines before it have a different length now.
    EXPECT_EQ(lies(journal()),
        QByteArray(KOPF) + "07.03.2025 14:05;Anna Berg;Mathe;31.0;3+;befriedigend (3+)\r\n"
            + "07.03.2025 14:05;Dana Ost;Mathe;20.0;4-;ausreichend (4-)\r\n" + fremd);
    EXPECT_EQ(uebernahmestand(arbeit), Uebernahmestand::Aktuell);

    // No graded row left: the lines go, and the test is no longer taken over.
    arbeit.zeilen.at(0).eingabe = u"f"_s;
    arbeit.zeilen.at(3).eingabe.clear();
    // Without graded rows a takeover is still allowed here, because earlier lines have to be
    // removed. Once they are gone there is nothing to remove or write, and the next call throws.
    arbeit = uebernommen(arbeit);
    EXPECT_EQ(lies(journal()), QByteArray(KOPF) + fremd);
    EXPECT_EQ(uebernahmestand(arbeit), Uebernahmestand::Nicht);
    EXPECT_THROW(uebernommen(arbeit), Fehler);
    EXPECT_EQ(lies(journal()), QByteArray(KOPF) + fremd);
}

TEST_F(Uebernahmen, VerweigertNachFremderAenderungUndAendertNichts)
{
    const Klassenarbeit arbeit = uebernommen(punktearbeit({u"30"_s, u"40"_s}));
    Klassenarbeit geaendert = arbeit;
    geaendert.zeilen.at(0).eingabe = u"20"_s;
    // Once a name inside the lines is changed, once a whole line is missing. Either way the
    // journal no longer holds what the receipt recorded.
    for (const auto &[fall, von, nach] : {std::tuple {"bearbeitet", "Anna Berg", "Anna Bergh"},
             std::tuple {"Zeile entfernt",
                 "07.03.2025 14:05;Ben Kunz;Mathe;40.0;1;sehr gut (1)\r\n", ""}}) {
        SCOPED_TRACE(fall);
        schreibe(journal(), lies(journal()).replace(von, nach));
        const QByteArray vorher = lies(journal());
        const QByteArray datei = lies(arbeitspfad());
        // uebernimm() works on the object itself, so a copy is passed and compared with geaendert
        // afterwards: a refusal must leave journal, file and object as they were.
        Klassenarbeit versuch = geaendert;
        try {
            uebernimm(versuch, journal(), QTime(10, 0),
                [](const Klassenarbeit &neu) { speichere_arbeit(neu, arbeitspfad()); });
            ADD_FAILURE() << "nicht verweigert";
        } catch (const Fehler &fehler) {
            EXPECT_TRUE(fehler.text().startsWith(u"Die Zeilen können nicht ersetzt werden"_s))
                << fehler.text().toStdString();
        }
        EXPECT_EQ(lies(journal()), vorher);
        EXPECT_EQ(lies(arbeitspfad()), datei);
        EXPECT_EQ(arbeit_json(versuch), arbeit_json(geaendert));
        // Undoes the first case, so that the second starts from the journal as it was taken over.
        schreibe(journal(), lies(journal()).replace(nach, von));
    }
}

TEST_F(Uebernahmen, MisslungenesSpeichernSetztDasJournalZurueck)
{
    Klassenarbeit arbeit = punktearbeit({u"30"_s});
    // Saving comes after the journal has been written, so a failure here has to take the written
    // lines back.
    const auto scheitert = [](const Klassenarbeit &) { throw Fehler(u"Platte voll"_s); };
    EXPECT_THROW(uebernimm(arbeit, journal(), QTime(14, 5), scheitert), Fehler);
    // The journal did not exist before, so it must be gone again, not left with just its head
    // line.
    EXPECT_FALSE(QFileInfo::exists(journal()));
    EXPECT_FALSE(arbeit.uebernahme);

    arbeit = uebernommen(arbeit);
    const QByteArray vorher = lies(journal());
    arbeit.zeilen.at(1).eingabe = u"10"_s;
    EXPECT_THROW(uebernimm(arbeit, journal(), QTime(14, 5), scheitert), Fehler);
    EXPECT_EQ(lies(journal()), vorher);
    // The earlier receipt is still in place and the changed entry too, so the test counts as out
    // of date and can be taken over again.
    EXPECT_EQ(uebernahmestand(arbeit), Uebernahmestand::Veraltet);
}

TEST_F(Uebernahmen, ZeilenGenauHerausgenommen)
{
    schreibe_csv_zeile(u"Emil Zorn"_s, u"Deutsch"_s, 20, u"4"_s, u"ausreichend (4)"_s);
    const QByteArray vorher = lies(journal());
    const Klassenarbeit arbeit = uebernommen(punktearbeit({u"30"_s, u"40"_s}));
    // The journal's length now marks where the line written next begins.
    const qsizetype laenge = lies(journal()).size();
    schreibe_csv_zeile(u"Fritz Zorn"_s, u"Deutsch"_s, 30, u"3"_s, u"befriedigend (3)"_s);
    const QByteArray mit = lies(journal());
    const QByteArray danach = mit.mid(laenge);

    // The deletion failing puts the lines back.
    EXPECT_THROW(nimm_aus_journal(arbeit, [] { throw Fehler(u"Papierkorb voll"_s); }), Fehler);
    EXPECT_EQ(lies(journal()), mit);

    bool geloescht = false;
    nimm_aus_journal(arbeit, [&] { geloescht = true; });
    EXPECT_TRUE(geloescht);
    // The lines before and after join without a gap: just the test's own bytes are cut out.
    EXPECT_EQ(lies(journal()), vorher + danach);
    // Gone already: refused, and nothing deleted.
    geloescht = false;
    // The check comes before the callback, so a test whose lines cannot be found is not deleted.
    EXPECT_THROW(nimm_aus_journal(arbeit, [&] { geloescht = true; }), Fehler);
    EXPECT_FALSE(geloescht);
}

TEST_F(Uebernahmen, QuittungInDerDateiUndAlteDateien)
{
    const Klassenarbeit neu = punktearbeit({u"30"_s});
    // A test never taken over is written as before and reads as such.
    EXPECT_FALSE(arbeit_json(neu).contains("\"journal\""));
    // A file without the key "journal" must stay readable and counts as not taken over.
    EXPECT_EQ(uebernahmestand(lies_arbeit_json(arbeit_json(neu))), Uebernahmestand::Nicht);

    const Klassenarbeit arbeit = uebernommen(neu);
    const QByteArray json = arbeit_json(arbeit);
    // Writing, reading and writing again gives the same bytes, so the receipt loses nothing on the
    // way.
    EXPECT_EQ(arbeit_json(lies_arbeit_json(json)), json);
    const QJsonObject quittung = QJsonDocument::fromJson(json)
                                     .object()
                                     .value(u"journal"_s)
                                     .toObject()
                                     .value(u"quittung"_s)
                                     .toObject();
    // toObject() gives an empty object for a missing key. Without this check the cases below could
    // throw merely because no receipt was found.
    ASSERT_EQ(quittung.value(u"pfad"_s).toString(), journal());
    // Each case spoils one field of a valid receipt. pfad names the file in which lines are
    // replaced, so a path to another file or a relative one must be refused while reading.
    const struct
    {
        const char *fall;
        QString schluessel;
        QJsonValue wert;
    } faelle[] = {
        {"fremde Datei", u"pfad"_s, home() + u"/.bashrc"_s},
        {"relativer Pfad", u"pfad"_s, u"noten_export.csv"_s},
        {"anderes Journal", u"journal"_s, u"diktat"_s},
        {"kein Base64", u"zeilen"_s, u"§§"_s},
        {"Prüfsumme zu kurz", u"pruefsumme"_s, u"00ff"_s},
        {"Länge negativ", u"vorher"_s, -1},
        {"Länge fehlt", u"vorher"_s, QJsonValue()},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.fall);
        QJsonObject kaputt = quittung;
        // insert() overwrites the existing key; the empty QJsonValue puts a JSON null there, which
        // must be refused as well.
        kaputt.insert(fall.schluessel, fall.wert);
        EXPECT_THROW(lies_quittung_json(kaputt), Fehler);
    }
    // The search includes the quotation marks, so it hits the stored time, which is kept without
    // seconds.
    EXPECT_THROW(lies_arbeit_json(QByteArray(json).replace("\"14:05\"", "\"25:61\"")), Fehler);
}
