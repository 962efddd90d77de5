// The class-test screen driven by keys: a whole class entered, the key turned
// live, the approval sentence, deleting a test, the class lists, the size,
// the take-over into the journal.
#include "common/dateien.h"
#include "config/orte.h"
#include "grading/diktat.h"
#include "grading/noten.h"
#include "grading/punkteschluessel.h"
#include "guihilfe.h"
#include "journal/csv_ordner.h"
#include "klassenarbeit/auswertung.h"
#include "klassenarbeit/klasse.h"
#include "klassenarbeit/klassen_fenster.h"
#include "klassenarbeit/klassenarbeit_gui.h"
#include "klassenarbeit/namensordnung.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace zensomat;

// Drives the class-test screen inside the real main window, mostly by key events, and compares
// what its labels show with what lies on disk. A test usually saves a class, builds and saves a
// test for it, opens that file and types into the focused field; grades, counts and messages are
// then read back by object name, and files are loaded again to prove the saving. Keys go to
// whatever holds the focus, so a newly opened window must be made active first. Message boxes are
// answered from the list in antworten and recorded in meldungen, so answers have to be set before
// the key that raises the question.
class KlassenarbeitBildschirm : public MitHauptfenster
{
protected:
    void TearDown() override
    {
        // The observer that answers input questions is set outside this object, so it is emptied
        // here before the next test can meet it.
        setze_eingabebeobachter({});
        MitHauptfenster::TearDown();
    }

    // A class of `anzahl` saved students, "Kind, S01" and so on.
    static Klasse speichere_klasse_mit(int anzahl, const QString &name = u"7b"_s)
    {
        // The returned class is the one that was saved, so tests built from it refer to the same
        // students as the file does.
        Klasse klasse;
        klasse.name = name;
        std::vector<Name> namen;
        namen.reserve(std::size_t(anzahl));
        // Three digits with leading zeros, so 7 becomes S007 and the text order equals the numeric
        // order up to the 200 students used below. All share the surname, which leaves the first
        // name to decide the order.
        for (int i = 1; i <= anzahl; ++i)
            namen.push_back({u"S%1"_s.arg(i, 3, 10, QChar(u'0')), u"Kind"_s});
        fuege_hinzu(klasse, namen, Namensordnung());
        speichere_klasse(klasse, klassen_ordner());
        return klasse;
    }

    // Saves a points test of the class with the entries and opens it.
    QString oeffne_arbeit(const Klasse &klasse, const QStringList &eingaben, double maximum = 40.0)
    {
        // The fixed date, class and subject decide the file name that tests expect, such as
        // "2025-03-07 7b Mathe.json". A points test has no kind of dictation, 0 words and no error
        // limits.
        Klassenarbeit arbeit = neue_arbeit(klasse, Arbeitsart::Punkte, u"Mathe"_s,
            QDate(2025, 3, 7), maximum, {}, 0, DEFAULT_SCHLUESSEL, {});
        // Entries fill the rows from the top. With fewer entries than students the remaining rows
        // stay blank; there must not be more entries than rows.
        for (qsizetype i = 0; i < eingaben.size(); ++i)
            arbeit.zeilen.at(std::size_t(i)).eingabe = eingaben.at(i);
        QString pfad = neue_arbeitsdatei(arbeiten_ordner(), arbeit);
        speichere_arbeit(arbeit, pfad);
        // The mode has to be chosen before bildschirm() is asked, because the screen is looked up
        // among the widgets that exist at that moment.
        klicke(u"Klassenarbeit"_s);
        bildschirm()->oeffne(pfad);
        return pfad;
    }

    // Looked up anew at each call and not kept in a field, since mit_uhr deletes the screen and
    // puts another in its place.
    KlassenarbeitGUI *bildschirm() const { return finde<KlassenarbeitGUI>(u"KlassenarbeitGUI"_s); }

    // The screen afresh on a clock at 10 March 2025, 14:05, with the test
    // at `pfad` open.
    void mit_uhr(const QString &pfad)
    {
        // The parent is read before the delete, as the old screen can no longer be asked
        // afterwards. Deleting at once, not later, leaves a single widget of this name for the
        // lookups that follow.
        QWidget *inhalt = bildschirm()->parentWidget();
        delete bildschirm();
        // The parent owns the new screen. The clock stands at 59 seconds, so the 14:05 expected in
        // the journal also shows that seconds are cut off and not rounded up.
        auto *neu = new KlassenarbeitGUI(
            inhalt, [] { return QDateTime(QDate(2025, 3, 10), QTime(14, 5, 59)); });
        neu->oeffne(pfad);
    }
    QString text(const QString &label) const { return finde<QLabel>(label)->text(); }
    // Reads one column of the grid, from row 0 downwards: "note_" and 3 give note_0, note_1 and
    // note_2. The rows must exist, because finde returns nullptr for a name it does not find.
    QStringList spalte(const QString &stamm, int anzahl) const
    {
        QStringList texte;
        for (int i = 0; i < anzahl; ++i)
            texte << text(stamm + QString::number(i));
        return texte;
    }
    // The six counts stand for whole grades; plus and minus are folded in, so a 4 and a 4-
    // together make 2 in the fourth place.
    QStringList verteilung() const
    {
        QStringList anzahlen;
        for (int note = 1; note <= 6; ++note)
            anzahlen << text(u"anzahl_%1"_s.arg(note));
        return anzahlen;
    }

    // Alt and a letter as the window system delivers it, through the
    // shortcut map to the button whose caption underlines that letter; the
    // button clicks a moment later, as it shows itself pressed first.
    static void alt(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWindow(), key, Qt::AltModifier);
    }

    // The offscreen platform leaves the main window active; a desktop gives
    // the keys to the window just opened.
    static void aktiviere(QWidget *fenster)
    {
        QApplication::setActiveWindow(fenster);
        // The wait is needed because activation arrives as an event. A failed ASSERT leaves just
        // this helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == fenster; }));
    }

    // Types at the cursor of the focused field. Selected text is replaced, otherwise the keys are
    // added to what is there.
    static void tasten(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void taste(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, mod);
    }
};

// The whole path without a mouse: create the test, enter 28 papers, correct one. 10 and 18 papers
// are chosen so that one correction crosses the limit of a third: 10 of 28 lies above it, 9 of 28
// below.
TEST_F(KlassenarbeitBildschirm, AchtundzwanzigArbeitenNurMitTasten)
{
    speichere_klasse_mit(28);
    klicke(u"Klassenarbeit"_s);
    // "Neue Arbeit" with Alt+N; the window's fields by Tab, Return creates.
    alt(Qt::Key_N);
    ASSERT_TRUE(QTest::qWaitFor([this] { return fenster(u"Neue Arbeit"_s).size() == 1; }, 3000));
    QWidget *neu = fenster(u"Neue Arbeit"_s).at(0);
    aktiviere(neu);
    // The focus starts on the class list, and the one saved class needs no key to be chosen; the
    // Tab steps below count from here.
    ASSERT_EQ(QApplication::focusWidget(), neu->findChild<QWidget *>(u"cmb_klasse"_s));
    taste(Qt::Key_Tab); // Art
    taste(Qt::Key_Tab); // Fach: the kind of dictation is off for points
    tasten(u"Mathe"_s);
    taste(Qt::Key_Tab);
    auto *datum = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_EQ(datum, neu->findChild<QLineEdit *>(u"e_datum"_s));
    // The typed date has to replace the field's content, not be added to it.
    datum->selectAll();
    tasten(u"07.03.2025"_s);
    taste(Qt::Key_Tab);
    tasten(u"40"_s);
    taste(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return fenster(u"Neue Arbeit"_s).isEmpty(); }, 3000));
    // The closed window had been made active by hand, so the keys must be handed back to the main
    // window the same way.
    aktiviere(root.get());
    const QString pfad = QDir(arbeiten_ordner()).filePath(u"2025-03-07 7b Mathe.json"_s);
    ASSERT_TRUE(QFileInfo::exists(pfad));
    // The first row holds the focus as soon as the test is created, which lets the loop below type
    // without a click.
    ASSERT_EQ(QApplication::focusWidget(), finde(u"eingabe_0"_s));

    // 10 papers at 10 of 40 points (5-), 18 at 30 (3): one key per paper.
    for (int i = 0; i < 28; ++i) {
        // The share of the maximum decides: 10 of 40 is 25 %, 30 of 40 is 75 %.
        tasten(i < 10 ? u"10"_s : u"30"_s);
        taste(Qt::Key_Return);
    }
    EXPECT_TRUE(meldungen.isEmpty());
    QStringList erwartet;
    for (int i = 0; i < 28; ++i)
        erwartet << (i < 10 ? u"5-"_s : u"3"_s);
    EXPECT_EQ(spalte(u"note_"_s, 28), erwartet);
    EXPECT_EQ(verteilung(), QStringList({u"0"_s, u"0"_s, u"18"_s, u"0"_s, u"10"_s, u"0"_s}));
    // The average uses whole grades, so a 5- counts as 5: (18 × 3 + 10 × 5) / 28 = 104 / 28 =
    // 3.71.
    EXPECT_EQ(text(u"lbl_schnitt"_s), u"Durchschnitt: 3.71"_s);
    EXPECT_EQ(text(u"lbl_abgabe"_s), u"Abgegeben: 28   Gefehlt: 0   Offen: 0"_s);
    EXPECT_EQ(text(u"lbl_anteil"_s), u"Anteil Noten 5 und 6: 35.7 % (10 von 28)"_s);
    EXPECT_EQ(text(u"lbl_genehmigung"_s),
        u"Mehr als ein Drittel der Arbeiten ist mit 5 oder 6 bewertet – Genehmigung erforderlich."_s);
    // Every paper is in the file already.
    const Klassenarbeit gespeichert = lade_arbeit(pfad);
    // Counted from the file and not from the screen. No save was asked for, so 28 papers here mean
    // that the entries were written while they were typed.
    EXPECT_EQ(werte_aus(bewerte_arbeit(gespeichert)).abgegeben, 28);

    // Up to the first paper, corrected: 9 of 28 is not more than a third.
    for (int i = 0; i < 27; ++i)
        taste(Qt::Key_Up);
    ASSERT_EQ(QApplication::focusWidget(), finde(u"eingabe_0"_s));
    // No selectAll is needed: reaching a row by key selects its entry, so the typed 30 replaces
    // the 10. The labels follow while typing, before Return.
    tasten(u"30"_s);
    EXPECT_EQ(text(u"note_0"_s), u"3"_s);
    EXPECT_EQ(text(u"lbl_anteil"_s), u"Anteil Noten 5 und 6: 32.1 % (9 von 28)"_s);
    EXPECT_EQ(text(u"lbl_genehmigung"_s), QString());
    EXPECT_EQ(lade_arbeit(pfad).zeilen.at(0).eingabe, u"30"_s);
}

// Six kinds of entry against a maximum of 40, one in each row. Whatever cannot be graded gets its
// reason beside it and an empty grade, and never a box that would stop the typing.
TEST_F(KlassenarbeitBildschirm, ZeilenNennenIhreGruendeOhneMeldung)
{
    oeffne_arbeit(speichere_klasse_mit(6), {});
    const QStringList eingaben {u"41"_s, u"-2"_s, u"zwei"_s, u"-"_s, u"F"_s, u"39,5"_s};
    for (const QString &eingabe : eingaben) {
        tasten(eingabe);
        taste(Qt::Key_Tab);
    }
    EXPECT_TRUE(meldungen.isEmpty());
    // A dash and the letter F both mean absent, and the F counts in either case, as the lower-case
    // f in other tests shows. The decimal comma in 39,5 is read as a number.
    EXPECT_EQ(spalte(u"beschreibung_"_s, 6),
        QStringList({u"über dem Maximum 40.0"_s, u"unter 0 Punkten"_s, u"keine Zahl"_s, u"fehlt"_s,
            u"fehlt"_s, u"sehr gut (1)"_s}));
    EXPECT_EQ(spalte(u"note_"_s, 6), QStringList({{}, {}, {}, {}, {}, u"1"_s}));
    // The four counts cover all six rows: 1 handed in, 2 absent, 0 open, 3 unreadable. Unreadable
    // entries are thus neither open nor absent.
    EXPECT_EQ(text(u"lbl_abgabe"_s), u"Abgegeben: 1   Gefehlt: 2   Offen: 0   Unlesbar: 3"_s);
}

// Follows six rows through a preset, a typed limit and a limit that is refused, always with the
// same entries: only the key moves the grades.
TEST_F(KlassenarbeitBildschirm, SchluesselAendertJedeZeileUndDieVerteilung)
{
    // With 50 points as the maximum the entries are 100, 80, 60, 48 and 30 %, and one student is
    // absent.
    const QString pfad = oeffne_arbeit(
        speichere_klasse_mit(6), {u"50"_s, u"40"_s, u"30"_s, u"24"_s, u"15"_s, u"f"_s}, 50.0);
    EXPECT_EQ(spalte(u"note_"_s, 6), QStringList({u"1"_s, u"2-"_s, u"4"_s, u"4-"_s, u"5"_s, {}}));
    EXPECT_EQ(verteilung(), QStringList({u"1"_s, u"1"_s, u"0"_s, u"2"_s, u"1"_s, u"0"_s}));

    // The preset chosen by keys: Down on the list picks "IHK" after "Standard".
    auto *liste = finde<QComboBox>(u"vorlage"_s);
    // Two presses are needed because no preset is chosen at first: the first lands on "Standard",
    // the second on "IHK".
    liste->setFocus();
    taste(Qt::Key_Down);
    taste(Qt::Key_Down);
    ASSERT_EQ(liste->currentText(), u"IHK"_s);
    EXPECT_EQ(spalte(u"note_"_s, 6), QStringList({u"1"_s, u"3+"_s, u"4"_s, u"5+"_s, u"5-"_s, {}}));
    EXPECT_EQ(verteilung(), QStringList({u"1"_s, u"0"_s, u"1"_s, u"1"_s, u"2"_s, u"0"_s}));
    // A mark appears where the grade differs from the earlier one. The 1 and the 4 stay as they
    // were and the absent row has no grade, so these three remain empty.
    EXPECT_EQ(spalte(u"aenderung_"_s, 6),
        QStringList({{}, u"▼ war 2-"_s, {}, u"▼ war 4-"_s, u"▼ war 5"_s, {}}));
    // The chosen key is stored with the test itself, so it holds for this test when it is opened
    // again.
    EXPECT_EQ(lade_arbeit(pfad).schluessel, zensomat::vorlage(u"IHK"_s));
    // The single-paper screen's table is not touched.
    EXPECT_FALSE(QFileInfo::exists(CONFIG_FILE()));

    // A threshold typed: grade 3 from 59 % makes the 60 % paper a 3-.
    tippe(finde<QLineEdit>(u"grenze_2"_s), u"59"_s);
    EXPECT_EQ(text(u"note_2"_s), u"3-"_s);
    EXPECT_EQ(text(u"aenderung_2"_s), u"▲ war 4"_s);
    // A key that does not hold says why and grades nothing anew.
    tippe(finde<QLineEdit>(u"grenze_2"_s), u"85"_s);
    // Limits must fall from grade to grade, and 85 for grade 3 breaks that against grade 2. The 3-
    // below is still the result of the last valid key.
    EXPECT_EQ(text(u"lbl_schluessel_fehler"_s), u"Grenzen müssen fallend sein (1 > 2 > 3 ...)."_s);
    EXPECT_EQ(text(u"note_2"_s), u"3-"_s);
    EXPECT_TRUE(meldungen.isEmpty());

    // Looked at: the marks go.
    alt(Qt::Key_G);
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return spalte(u"aenderung_"_s, 6) == QStringList(6, QString()); }, 3000));
}

// The same deletion is tried twice, first refused and then agreed to. This test was never taken
// into the journal, so a single question is asked each time.
TEST_F(KlassenarbeitBildschirm, LoeschenFragtMitNeinUndLegtInDenPapierkorb)
{
    const QString pfad = oeffne_arbeit(speichere_klasse_mit(3), {u"30"_s});
    antworten = {Antwort::Nein};
    alt(Qt::Key_L);
    // The messages add up over the test, so the wait is for 1 here and for 2 after the second key.
    ASSERT_TRUE(QTest::qWaitFor([this] { return meldungen.size() == 1; }, 3000));
    EXPECT_EQ(meldungen.at(0).art, MeldungsArt::Frage);
    EXPECT_EQ(meldungen.at(0).text,
        u"Möchtest du die Klassenarbeit „Mathe“ der Klasse 7b vom 07.03.2025 löschen?\n\n"
        "Die Datei 2025-03-07 7b Mathe.json kommt in den Papierkorb."_s);
    EXPECT_TRUE(QFileInfo::exists(pfad));

    antworten = {Antwort::Ja};
    alt(Qt::Key_L);
    ASSERT_TRUE(QTest::qWaitFor([this] { return meldungen.size() == 2; }, 3000));
    EXPECT_FALSE(QFileInfo::exists(pfad));
    // The file is moved to the trash folder under the test's home directory and can be found there
    // under its own name.
    EXPECT_TRUE(QFileInfo::exists(
        QDir(home()).filePath(u".local/share/Trash/files/2025-03-07 7b Mathe.json"_s)));
    // With its file gone the test also leaves the screen, and no entry field remains that could
    // save it again.
    EXPECT_EQ(finde(u"eingabe_0"_s), nullptr);
}

TEST_F(KlassenarbeitBildschirm, PasstAufDenBildschirmUndRolltBeiZweihundert)
{
    oeffne_arbeit(speichere_klasse_mit(200, u"Kurs"_s), {});
    // Lets the waiting events run, so that the sizes below are those of the finished layout.
    QTest::qWait(0);
    EXPECT_LE(root->width(), 1200);
    EXPECT_LE(root->height(), 700);
    // The screen gets the width it asks for: the grid and the key beside it
    // never lie over each other, whatever width the single-paper screens share.
    EXPECT_GE(bildschirm()->width(), bildschirm()->sizeHint().width());
    QScrollBar *rollbalken = finde<QScrollArea>(u"raster"_s)->verticalScrollBar();
    // A maximum above 0 means that the 200 rows are taller than the visible part, so there is
    // something to scroll.
    EXPECT_GT(rollbalken->maximum(), 0);
    for (int i = 0; i < 199; ++i)
        taste(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), finde(u"eingabe_199"_s));
    // Moving the focus by keys takes the scroll area along: at the last row the bar stands at its
    // end.
    EXPECT_EQ(rollbalken->value(), rollbalken->maximum());
    tasten(u"12"_s);
    EXPECT_EQ(text(u"note_199"_s), u"5"_s);

    // A dictation's key has 15 limits: it fits as well.
    Klasse klasse = speichere_klasse_mit(40, u"8a"_s);
    Klassenarbeit diktat = neue_arbeit(klasse, Arbeitsart::Diktat, u"Herbst"_s, QDate(2025, 3, 8),
        0, u"Hördiktat"_s, 0, {}, DIKTAT_DEFAULT);
    const QString pfad = neue_arbeitsdatei(arbeiten_ordner(), diktat);
    speichere_arbeit(diktat, pfad);
    bildschirm()->oeffne(pfad);
    QTest::qWait(0);
    EXPECT_LE(root->width(), 1200);
    EXPECT_LE(root->height(), 700);
    // Also with the key's complaint and the approval sentence shown.
    for (int i = 0; i < 40; ++i)
        taste(Qt::Key_Up);
    // Twenty errors on half of the class are enough bad grades for the approval sentence.
    for (int i = 0; i < 20; ++i) {
        tasten(u"20"_s);
        taste(Qt::Key_Return);
    }
    // A first limit of 99 errors does not fit the limits after it, which brings up the complaint
    // about the key.
    tippe(finde<QLineEdit>(u"grenze_0"_s), u"99"_s);
    EXPECT_FALSE(text(u"lbl_genehmigung"_s).isEmpty());
    EXPECT_FALSE(text(u"lbl_schluessel_fehler"_s).isEmpty());
    QTest::qWait(0);
    EXPECT_LE(root->height(), 700);
}

// 10 of 28 papers with a 5 is more than a third but less than half. Changing the rule must
// therefore remove the sentence, with the same grades on the screen.
TEST_F(KlassenarbeitBildschirm, RegelAusDenEinstellungen)
{
    QStringList eingaben;
    for (int i = 0; i < 28; ++i)
        eingaben << (i < 10 ? u"10"_s : u"30"_s);
    oeffne_arbeit(speichere_klasse_mit(28), eingaben);
    EXPECT_FALSE(text(u"lbl_genehmigung"_s).isEmpty());
    QMenu *regeln = root->findChild<QMenu *>(u"genehmigung"_s);
    ASSERT_NE(regeln, nullptr);
    QAction *haelfte = nullptr;
    for (QAction *aktion : regeln->actions()) {
        // The entry is found by the end of its text, so whatever stands before the wording does
        // not matter.
        if (aktion->text().endsWith(u"mehr als die Hälfte"_s))
            haelfte = aktion;
    }
    ASSERT_NE(haelfte, nullptr);
    haelfte->trigger();
    EXPECT_EQ(text(u"lbl_genehmigung"_s), QString());
    // The choice goes into the settings file and not into the test, so it is a rule for the
    // program.
    EXPECT_TRUE(lies(CONFIG_INI_FILE()).contains("[klassenarbeit]\ngenehmigung = haelfte\n"));
}

TEST_F(KlassenarbeitBildschirm, KlasseAusEinerTabellenspalte)
{
    klicke(u"Klassenarbeit"_s);
    // Stands in for the input box and gives "7b" as the name of the class; it must be set before
    // Alt+N asks for it.
    setze_eingabebeobachter([](const QString &, const QString &) { return u"7b"_s; });
    alt(Qt::Key_K);
    ASSERT_TRUE(QTest::qWaitFor([this] { return fenster(u"Klassen"_s).size() == 1; }, 3000));
    QWidget *klassen = fenster(u"Klassen"_s).at(0);
    aktiviere(klassen);
    auto *einfuegen = klassen->findChild<QPlainTextEdit *>(u"einfuegen"_s);
    // The same letter as for a new test, but the class window is active now, so here it starts a
    // new class. The focus in the paste field shows that the name was accepted.
    alt(Qt::Key_N);
    ASSERT_TRUE(
        QTest::qWaitFor([einfuegen] { return QApplication::focusWidget() == einfuegen; }, 3000));
    // Lines in the form "surname, first name", deliberately out of order. They are shown first
    // name first but sorted by surname, with Ö placed like an O: Abel, Özdemir, Weiß.
    einfuegen->insertPlainText(u"Özdemir, Can\nAbel, Ben\nWeiß, Lara\n"_s);
    alt(Qt::Key_H);
    auto *namen = klassen->findChild<QListWidget *>(u"namen"_s);
    ASSERT_TRUE(QTest::qWaitFor([namen] { return namen->count() == 3; }, 3000));
    EXPECT_TRUE(meldungen.isEmpty());
    QStringList gezeigt;
    for (int i = 0; i < namen->count(); ++i)
        gezeigt << namen->item(i)->text();
    EXPECT_EQ(gezeigt, QStringList({u"Ben Abel"_s, u"Can Özdemir"_s, u"Lara Weiß"_s}));
    EXPECT_EQ(lade_klasse(klassen_datei(klassen_ordner(), u"7b"_s)).schueler.size(), 3u);

    // A name twice: the box names it, and the pasted text stays.
    einfuegen->insertPlainText(u"Abel, Ben"_s);
    alt(Qt::Key_H);
    ASSERT_TRUE(QTest::qWaitFor([this] { return meldungen.size() == 1; }, 3000));
    EXPECT_EQ(meldungen.at(0).text, u"„Ben Abel“ steht schon in der Klasse 7b."_s);
    // The field holds just this one line, so the first, successful paste had emptied it. After a
    // refusal the text stays and can be corrected.
    EXPECT_EQ(einfuegen->toPlainText(), u"Abel, Ben"_s);
}

TEST_F(KlassenarbeitBildschirm, ArbeitOeffnenNeuesteZuerstUndUnlesbaresGenannt)
{
    const Klasse klasse = speichere_klasse_mit(3);
    // Saved in the order 5, 9, 7, so that neither the order of saving nor its reverse gives the
    // expected 9, 7, 5.
    for (const int tag : {5, 9, 7}) {
        const Klassenarbeit arbeit = neue_arbeit(klasse, Arbeitsart::Punkte, u"Mathe"_s,
            QDate(2025, 3, tag), 40.0, {}, 0, DEFAULT_SCHLUESSEL, {});
        speichere_arbeit(arbeit, neue_arbeitsdatei(arbeiten_ordner(), arbeit));
    }
    // Valid JSON, but an array and not a test. It must be named in the error label and must not
    // count as a fourth entry.
    schreibe(QDir(arbeiten_ordner()).filePath(u"kaputt.json"_s), "[]");
    klicke(u"Klassenarbeit"_s);
    alt(Qt::Key_F);
    ASSERT_TRUE(QTest::qWaitFor([this] { return fenster(u"Arbeit öffnen"_s).size() == 1; }, 3000));
    auto offen = fenster(u"Arbeit öffnen"_s);
    aktiviere(offen.at(0));
    auto *liste = offen.at(0)->findChild<QListWidget *>(u"liste"_s);
    ASSERT_EQ(liste->count(), 3);
    EXPECT_TRUE(liste->item(0)->text().startsWith(u"09.03.2025   7b   Mathe"_s));
    EXPECT_TRUE(liste->item(2)->text().startsWith(u"05.03.2025"_s));
    EXPECT_TRUE(
        offen.at(0)->findChild<QLabel *>(u"lbl_fehler"_s)->text().contains(u"kaputt.json"_s));
    // The newest test is preselected, so one step down reaches the second newest, that of 7 March.
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return fenster(u"Arbeit öffnen"_s).isEmpty(); }, 3000));
    EXPECT_TRUE(text(u"lbl_titel"_s).contains(u"07.03.2025"_s));
}

TEST_F(KlassenarbeitBildschirm, MisslungenesSpeichernSagtEsInDerStatuszeile)
{
    const QString pfad = oeffne_arbeit(speichere_klasse_mit(2), {});
    // A folder where the file was: the save cannot put the file in place.
    loesche_datei(pfad);
    ASSERT_TRUE(QDir().mkdir(pfad));
    tasten(u"30"_s);
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(text(u"lbl_status"_s).startsWith(u"Nicht gespeichert! "_s));
    // Grading does not depend on saving: the 30 gets its grade although the file could not be
    // written.
    EXPECT_EQ(text(u"note_0"_s), u"3"_s);
    // The next keystroke tries again.
    ASSERT_TRUE(QDir().rmdir(pfad));
    // The cursor still stands behind the 30, so this key makes 305. That is above the maximum, yet
    // the entry is stored just as it was typed.
    tasten(u"5"_s);
    EXPECT_EQ(text(u"lbl_status"_s), u"Gespeichert: 2025-03-07 7b Mathe.json"_s);
    EXPECT_EQ(lade_arbeit(pfad).zeilen.at(0).eingabe, u"305"_s);
}

TEST_F(KlassenarbeitBildschirm, GeaenderteKlasseBeimOeffnen)
{
    Klasse klasse = speichere_klasse_mit(3);
    // The row in the middle is blank on purpose: whether a removed student's row stays depends on
    // whether it holds an entry.
    const QString pfad = oeffne_arbeit(klasse, {u"30"_s, {}, u"20"_s});
    const Namensordnung ordnung;
    // Zorn sorts after Kind, so the renamed student moves to the end of the class. That is why
    // index 0 means S002 in the next line and S003 in the one after it.
    benenne_um(klasse, klasse.schueler.at(0).id, {u"Anna"_s, u"Zorn"_s}, ordnung);
    entferne(klasse, klasse.schueler.at(0).id); // S002, no paper: the row goes
    entferne(klasse, klasse.schueler.at(0).id); // S003 with a paper: it stays
    speichere_klasse(klasse, klassen_ordner());
    bildschirm()->oeffne(pfad);

    // Each row's name by its field.
    QMap<QString, QLabel *> namen;
    // A name label is tied to its entry field as the field's buddy, so the field's object name
    // serves as the key.
    for (QLabel *label : bildschirm()->findChildren<QLabel *>()) {
        if (label->buddy())
            namen.insert(label->buddy()->objectName(), label);
    }
    EXPECT_EQ(finde<QLineEdit>(u"eingabe_2"_s), nullptr);
    ASSERT_TRUE(namen.contains(u"eingabe_1"_s));
    EXPECT_EQ(namen.value(u"eingabe_0"_s)->text(), u"Anna Zorn"_s);
    EXPECT_EQ(finde<QLineEdit>(u"eingabe_0"_s)->text(), u"30"_s);
    EXPECT_EQ(namen.value(u"eingabe_1"_s)->text(), u"S003 Kind"_s);
    EXPECT_EQ(namen.value(u"eingabe_1"_s)->toolTip(), u"nicht mehr in der Klasse"_s);
    EXPECT_EQ(namen.value(u"eingabe_0"_s)->toolTip(), QString());
    EXPECT_EQ(finde<QLineEdit>(u"eingabe_1"_s)->text(), u"20"_s);
    // The file was saved with three rows, so opening it has also written the adjusted list back.
    EXPECT_EQ(lade_arbeit(pfad).zeilen.size(), 2u);
}

TEST_F(KlassenarbeitBildschirm, NeuesDiktatMitWortzahl)
{
    speichere_klasse_mit(2);
    klicke(u"Klassenarbeit"_s);
    klicke(u"&Neue Arbeit"_s);
    ASSERT_EQ(fenster(u"Neue Arbeit"_s).size(), 1);
    QWidget *neu = fenster(u"Neue Arbeit"_s).at(0);
    // Index 1 is the dictation. The list of its kinds is enabled by this choice, so the order of
    // these steps matters.
    neu->findChild<QComboBox *>(u"cmb_art"_s)->setCurrentIndex(1);
    auto *diktatart = neu->findChild<QComboBox *>(u"cmb_diktatart"_s);
    EXPECT_TRUE(diktatart->isEnabled());
    diktatart->setCurrentIndex(3);
    tippe(neu->findChild<QLineEdit *>(u"e_fach"_s), u"Herbst"_s);
    tippe(neu->findChild<QLineEdit *>(u"e_datum"_s), u"08.03.2025"_s);
    // For a dictation this field takes the number of words, not the highest number of points.
    tippe(neu->findChild<QLineEdit *>(u"e_maximum"_s), u"200"_s);
    QTest::keyClick(neu->findChild<QLineEdit *>(u"e_maximum"_s), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return fenster(u"Neue Arbeit"_s).isEmpty(); }, 3000));
    EXPECT_TRUE(meldungen.isEmpty());

    const Klassenarbeit arbeit
        = lade_arbeit(QDir(arbeiten_ordner()).filePath(u"2025-03-08 7b Herbst.json"_s));
    EXPECT_EQ(arbeit.art, Arbeitsart::Diktat);
    EXPECT_EQ(arbeit.diktatart, u"Hördiktat"_s);
    EXPECT_EQ(arbeit.woerter, 200);
    // The limits are derived from the word count when the test is created: with 200 words, 4
    // errors weigh as much as 2 in 100.
    EXPECT_EQ(arbeit.grenzen, pro_100_woerter(200));
    EXPECT_TRUE(text(u"lbl_titel"_s).endsWith(u"Diktat (Hördiktat), 200 Wörter"_s));
    // 4 errors in 200 words: a 2, where 100 words would give 3+.
    tippe(finde<QLineEdit>(u"eingabe_0"_s), u"4"_s);
    EXPECT_EQ(text(u"note_0"_s), u"2"_s);
    EXPECT_FALSE(QFileInfo::exists(DIKTAT_CONFIG_FILE()));
}

TEST_F(KlassenarbeitBildschirm, InsJournalUndNachDerKorrekturAnOrtUndStelle)
{
    // One row of each sort: graded, absent, blank and unreadable. The first take-over must write
    // the graded one alone.
    const QString pfad
        = oeffne_arbeit(speichere_klasse_mit(4), {u"30"_s, u"f"_s, QString(), u"zwei"_s});
    mit_uhr(pfad);
    EXPECT_EQ(text(u"lbl_journal"_s), u"Nicht im Journal"_s);
    alt(Qt::Key_J);
    const QString journal = get_noten_export_file();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(journal); }, 3000));
    // The test's date, the time of the take-over; absent, empty and
    // unreadable rows write nothing.
    const QByteArray kopf = "Datum;Name;Fach;Punkte;Note;Beschreibung\r\n";
    EXPECT_EQ(lies(journal), kopf + "07.03.2025 14:05;S001 Kind;Mathe;30.0;3;befriedigend (3)\r\n");
    EXPECT_EQ(text(u"lbl_journal"_s), u"Im Journal, aktuell"_s);
    EXPECT_TRUE(meldungen.isEmpty());

    // A paper of the single-paper screen in between.
    const qsizetype laenge = lies(journal).size();
    schreibe_csv_zeile(u"Emil Zorn"_s, u"Deutsch"_s, 20, u"4"_s, u"ausreichend (4)"_s);
    const QByteArray fremd = lies(journal).mid(laenge);
    ASSERT_TRUE(fremd.contains("Emil Zorn"));

    // Corrected and one more graded: said at once, no box while typing.
    tippe(finde<QLineEdit>(u"eingabe_0"_s), u"31"_s);
    tippe(finde<QLineEdit>(u"eingabe_3"_s), u"20"_s);
    EXPECT_EQ(text(u"lbl_journal"_s), u"Im Journal, seitdem geändert"_s);
    EXPECT_TRUE(meldungen.isEmpty());
    alt(Qt::Key_J);
    // The journal exists already, so its presence proves nothing here; the label tells when the
    // second take-over is done.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return text(u"lbl_journal"_s) == u"Im Journal, aktuell"_s; }, 3000));
    // The corrected line takes its old place and the new one follows it. The foreign line moves
    // down behind both, unchanged.
    EXPECT_EQ(lies(journal),
        kopf + "07.03.2025 14:05;S001 Kind;Mathe;31.0;3+;befriedigend (3+)\r\n"
            + "07.03.2025 14:05;S004 Kind;Mathe;20.0;4-;ausreichend (4-)\r\n" + fremd);
    EXPECT_TRUE(meldungen.isEmpty());
    // Kept in the test's file: opened again, it is still taken over.
    bildschirm()->oeffne(pfad);
    EXPECT_EQ(text(u"lbl_journal"_s), u"Im Journal, aktuell"_s);
}

TEST_F(KlassenarbeitBildschirm, JournalFremdGeaendertWirdVerweigert)
{
    const QString pfad = oeffne_arbeit(speichere_klasse_mit(2), {u"30"_s, u"40"_s});
    mit_uhr(pfad);
    alt(Qt::Key_J);
    const QString journal = get_noten_export_file();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(journal); }, 3000));
    // One letter added to a line of this test, as if the journal had been edited in another
    // program.
    schreibe(journal, lies(journal).replace("S002 Kind", "S002 Kindt"));
    const QByteArray vorher = lies(journal);
    tippe(finde<QLineEdit>(u"eingabe_0"_s), u"20"_s);
    // Read after the typing, since the changed entry is itself saved to the file. What is compared
    // later is the effect of the refused take-over alone.
    const QByteArray datei = lies(pfad);

    alt(Qt::Key_J);
    ASSERT_TRUE(QTest::qWaitFor([this] { return meldungen.size() == 1; }, 3000));
    EXPECT_EQ(meldungen.at(0).titel, u"Fehler"_s);
    EXPECT_EQ(meldungen.at(0).text,
        u"Die Arbeit wurde nicht ins Journal übernommen:\nDie Zeilen können nicht ersetzt "
        "werden: Die Datei „%1“ wurde seit dieser Eingabe verändert. Die Datei bleibt, wie sie "
        "ist."_s.arg(QDir::toNativeSeparators(journal)));
    EXPECT_EQ(lies(journal), vorher);
    // The test's own file must not change either, otherwise it would claim a take-over that did
    // not happen.
    EXPECT_EQ(lies(pfad), datei);
    EXPECT_EQ(text(u"lbl_journal"_s), u"Im Journal, seitdem geändert"_s);
}

TEST_F(KlassenarbeitBildschirm, DiktatInsDiktatJournal)
{
    const Klasse klasse = speichere_klasse_mit(2);
    Klassenarbeit diktat = neue_arbeit(klasse, Arbeitsart::Diktat, u"Herbst"_s, QDate(2025, 3, 8),
        0, u"Hördiktat"_s, 0, {}, DIKTAT_DEFAULT);
    diktat.zeilen.at(0).eingabe = u"-"_s;
    diktat.zeilen.at(1).eingabe = u"2,5"_s;
    const QString pfad = neue_arbeitsdatei(arbeiten_ordner(), diktat);
    speichere_arbeit(diktat, pfad);
    klicke(u"Klassenarbeit"_s);
    // No test is open yet, but the screen must exist, because mit_uhr takes its parent and
    // replaces it.
    mit_uhr(pfad);
    alt(Qt::Key_J);
    const QString journal = get_diktat_export_file();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(journal); }, 3000));
    // The expected grade comes from the grading functions themselves, so this test checks the
    // journal line and not the default limits.
    const QString note = diktat_note_von_fehlern(2.5, DIKTAT_DEFAULT);
    EXPECT_EQ(lies(journal),
        "Datum;Name;Diktat-Thema;Art;Fehler;Note;Beschreibung\r\n08.03.2025 14:05;S002 Kind;"
        "Herbst;Hördiktat;2.5;"
            + note.toUtf8() + ';' + notenbeschreibung(note).toUtf8() + "\r\n");
    // Dictations have a journal of their own; the one for points is not even created.
    EXPECT_FALSE(QFileInfo::exists(get_noten_export_file()));
}

TEST_F(KlassenarbeitBildschirm, LoeschenNimmtDieZeilenAufWunschHeraus)
{
    // A line from elsewhere is there first. It must survive both deletions, and because of it the
    // waits below compare contents and not whether the file exists.
    schreibe_csv_zeile(u"Emil Zorn"_s, u"Deutsch"_s, 20, u"4"_s, u"ausreichend (4)"_s);
    const QString journal = get_noten_export_file();
    const QByteArray vorher = lies(journal);
    const Klasse klasse = speichere_klasse_mit(2);
    const QString pfad = oeffne_arbeit(klasse, {u"30"_s, u"40"_s});
    mit_uhr(pfad);
    alt(Qt::Key_J);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lies(journal) != vorher; }, 3000));
    const QByteArray mit = lies(journal);

    // Deleted, the lines kept: "Nein" to the second question.
    antworten = {Antwort::Ja, Antwort::Nein};
    alt(Qt::Key_L);
    ASSERT_TRUE(QTest::qWaitFor([this] { return meldungen.size() == 2; }, 3000));
    EXPECT_EQ(meldungen.at(1).art, MeldungsArt::Frage);
    EXPECT_EQ(meldungen.at(1).text,
        u"Sollen auch die Zeilen dieser Arbeit aus dem Journal genommen werden?\n\n"
        "Mit „Nein“ bleiben sie im Journal."_s);
    EXPECT_FALSE(QFileInfo::exists(pfad));
    EXPECT_EQ(lies(journal), mit);

    // Another test, deleted with its lines.
    const QString zweite = oeffne_arbeit(klasse, {u"10"_s});
    mit_uhr(zweite);
    alt(Qt::Key_J);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lies(journal) != mit; }, 3000));
    // Emptied so that the wait for two messages counts those of this deletion and is not already
    // met by the earlier ones.
    meldungen.clear();
    antworten = {Antwort::Ja, Antwort::Ja};
    alt(Qt::Key_L);
    ASSERT_TRUE(QTest::qWaitFor([this] { return meldungen.size() == 2; }, 3000));
    EXPECT_FALSE(QFileInfo::exists(zweite));
    // Just the second test's line is gone: the foreign line and the lines kept from the first test
    // are the same bytes as before.
    EXPECT_EQ(lies(journal), mit);
}
