#include "common/csv.h"
#include "common/zahlen.h"
#include "config/einstellungen.h"
#include "guihilfe.h"
#include "ui/ergebnis_rahmen.h"

#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace zensomat;

// A stack of papers on the points screen, typed as a teacher types: keys go
// where the keyboard focus is, or into an open completion list.
class Stapel : public MitHauptfenster
{
protected:
    void SetUp() override
    {
        MitHauptfenster::SetUp();
        klicke(u"Lernzielkontrolle (Punkte)"_s);
        ASSERT_NE(finde(u"NotenGUI"_s), nullptr);
        // Tab reaches only what is shown.
        ASSERT_TRUE(QTest::qWaitFor([this] { return feld(u"e_name"_s)->isVisible(); }));
    }

    QLineEdit *feld(const QString &name) const { return finde<QLineEdit>(name); }
    QString journal() const { return QDir(home()).filePath(u".zensomat/noten_export.csv"_s); }
    QString text(const QString &label) const { return finde<QLabel>(label)->text(); }

    // Looked up again on every call, because the previous key may have moved the focus or opened
    // or closed a completion list.
    static QWidget *ziel()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup;
        return QApplication::focusWidget();
    }
    // The target is looked up once for the whole text, unlike in taste, so all the letters go to
    // the widget that was active at the first one.
    static void tasten(const QString &text) { QTest::keyClicks(ziel(), text); }
    static void taste(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(ziel(), key, mod);
    }

    // Needs the focus in the name field. The first Return moves on to the points, the second
    // grades and brings the focus back with the name selected, so calls can follow one another and
    // each new name replaces the last.
    void blatt(const QString &name, const QString &punkte)
    {
        tasten(name);
        taste(Qt::Key_Return);
        tasten(punkte);
        taste(Qt::Key_Return);
    }
};

TEST_F(Stapel, ZehnBlaetterNurMitTasten)
{
    tippe(feld(u"e_fach"_s), u"Mathe"_s);
    feld(u"e_name"_s)->setFocus();
    const struct
    {
        QString name;
        QString punkte;
        QString note;
    } blaetter[] = {
        {u"Anna"_s, u"50"_s, u"1"_s},
        {u"Ben"_s, u"37,5"_s, u"3"_s},
        {u"Carla"_s, u"40"_s, u"2-"_s},
        {u"David"_s, u"10"_s, u"6"_s},
        {u"Emil"_s, u"25"_s, u"4-"_s},
        {u"Frieda"_s, u"45"_s, u"2"_s},
        {u"Gustav"_s, u"33"_s, u"3-"_s},
        {u"Hanna"_s, u"49,5"_s, u"1"_s},
        {u"Ida"_s, u"0"_s, u"6"_s},
        {u"Jonas"_s, u"30"_s, u"4"_s},
    };
    for (const auto &b : blaetter) {
        blatt(b.name, b.punkte);
        // Ready for the next paper: points emptied, the name selected to be
        // typed over, and the grade shown with whose it is.
        EXPECT_EQ(QApplication::focusWidget(), feld(u"e_name"_s)) << b.name.toStdString();
        EXPECT_EQ(feld(u"e_name"_s)->selectedText(), b.name);
        EXPECT_EQ(feld(u"e_punkte"_s)->text(), QString());
        EXPECT_EQ(text(u"lbl_calc_status"_s), u"Note berechnet"_s);
        EXPECT_EQ(text(u"lbl_wer"_s), u"Ergebnis für "_s + b.name);
    }
    EXPECT_TRUE(meldungen.isEmpty());
    const QList<QStringList> zeilen = lies_csv(lies(journal()));
    ASSERT_EQ(zeilen.size(), 11);
    for (int i = 0; i < 10; ++i) {
        const auto &b = blaetter[i];
        EXPECT_EQ(zeilen[i + 1].mid(1, 2), (QStringList {b.name, u"Mathe"_s}));
        EXPECT_EQ(zeilen[i + 1].value(3), zahl_text(lies_dezimal(b.punkte)));
        EXPECT_EQ(zeilen[i + 1].value(4), b.note) << b.name.toStdString();
    }

    // Return again in the name field that still holds the name just graded
    // stays there, with the name selected to be typed over.
    const QByteArray vorher = lies(journal());
    taste(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), feld(u"e_name"_s));
    EXPECT_EQ(feld(u"e_name"_s)->selectedText(), u"Jonas"_s);
    EXPECT_EQ(lies(journal()), vorher);
    EXPECT_TRUE(meldungen.isEmpty());
}

// The ways a hurried teacher puts the next paper under the name before, or
// loses it: each ends with every paper under its own name, once.
TEST_F(Stapel, KeinBlattUnterDemVorigenNamen)
{
    feld(u"e_name"_s)->setFocus();
    const auto namen_im_journal = [this] {
        QStringList zeilen;
        for (const QStringList &zeile : lies_csv(lies(journal())).mid(1))
            zeilen << zeile.value(1) + u" "_s + zeile.value(3);
        return zeilen;
    };

    // Return twice after a grade, then the next paper.
    blatt(u"Ben Schulz"_s, u"40"_s);
    taste(Qt::Key_Return);
    blatt(u"Clara Wagner"_s, u"30"_s);
    EXPECT_EQ(namen_im_journal(), (QStringList {u"Ben Schulz 40.0"_s, u"Clara Wagner 30.0"_s}));
    EXPECT_TRUE(meldungen.isEmpty());

    // The name typed into the points field: refused with the typo kept and
    // the focus left there to mend it.
    for (int i = 0; i < 3; ++i)
        taste(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), feld(u"e_punkte"_s));
    tasten(u"Dora Vogt"_s);
    taste(Qt::Key_Return);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].text, u"„Dora Vogt“ ist keine gültige Zahl."_s);
    EXPECT_EQ(feld(u"e_punkte"_s)->text(), u"Dora Vogt"_s);
    EXPECT_EQ(QApplication::focusWidget(), feld(u"e_punkte"_s));

    // Mending only the number would grade Clara again: asked first, "Nein"
    // (here the box closed) writes nothing and leaves the number for the name
    // that was meant.
    meldungen.clear();
    feld(u"e_punkte"_s)->selectAll();
    tasten(u"20"_s);
    taste(Qt::Key_Return);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].art, MeldungsArt::Frage);
    EXPECT_EQ(meldungen[0].titel, u"Gleicher Name"_s);
    EXPECT_TRUE(meldungen[0].text.startsWith(u"„Clara Wagner“ hat eben schon eine Note"_s));
    EXPECT_EQ(QApplication::focusWidget(), feld(u"e_name"_s));
    EXPECT_EQ(feld(u"e_name"_s)->selectedText(), u"Clara Wagner"_s);
    EXPECT_EQ(feld(u"e_punkte"_s)->text(), u"20"_s);
    tasten(u"Dora Vogt"_s);
    taste(Qt::Key_Return);
    taste(Qt::Key_Return);
    // The same name is fine once confirmed.
    meldungen.clear();
    antworten = {Antwort::Ja};
    for (int i = 0; i < 3; ++i)
        taste(Qt::Key_Tab);
    tasten(u"25"_s);
    taste(Qt::Key_Return);
    EXPECT_EQ(meldungen.size(), 1);
    EXPECT_EQ(namen_im_journal(),
        (QStringList {u"Ben Schulz 40.0"_s, u"Clara Wagner 30.0"_s, u"Dora Vogt 20.0"_s,
            u"Dora Vogt 25.0"_s}));
}

// Tab after the points grades as Return does, so the next name's keys never
// reach a button; with nothing typed Tab goes on to the buttons.
TEST_F(Stapel, TabNachDenPunktenVerliertNichts)
{
    feld(u"e_name"_s)->setFocus();
    for (const auto &[name, punkte] :
        {std::pair {u"Anna"_s, u"40"_s}, std::pair {u"Ben"_s, u"30"_s}}) {
        tasten(name);
        taste(Qt::Key_Return);
        tasten(punkte);
        taste(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), feld(u"e_name"_s));
    }
    // "Carl" and a blank typed at once: a blank that reached a button would
    // open its window.
    tasten(u"Carl "_s);
    taste(Qt::Key_Return);
    tasten(u"20"_s);
    taste(Qt::Key_Tab);
    QStringList namen;
    for (const QStringList &zeile : lies_csv(lies(journal())).mid(1))
        namen << zeile.value(1);
    EXPECT_EQ(namen, (QStringList {u"Anna"_s, u"Ben"_s, u"Carl"_s}));
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(fenster(u"Prozente ändern"_s).isEmpty());
    EXPECT_EQ(text(u"lbl_calc_status"_s), u"Note berechnet"_s);

    // An empty points field passes Tab on: the buttons stay reachable.
    feld(u"e_punkte"_s)->setFocus();
    taste(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), knopf(u"Prozente ändern"_s));
    // So does the dictation's error field as it was left.
    klicke(u"Diktat (Fehler)"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return feld(u"e_fehler"_s)->isVisible(); }));
    finde<QLineEdit>(u"e_fehler"_s)->setFocus();
    taste(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), knopf(u"Notengrenzen"_s));
    EXPECT_FALSE(QFile::exists(QDir(home()).filePath(u".zensomat/diktat_export.csv"_s)));
}

TEST_F(Stapel, VervollstaendigtInDerSchreibweiseDesJournals)
{
    QDir().mkpath(QFileInfo(journal()).path());
    schreibe(journal(),
        "Datum;Name;Fach;Punkte;Note;Beschreibung\r\n"
        "01.01.2025 08:00;Anna;M;40.0;2-;gut (2-)\r\n"
        "01.01.2025 08:01;Bert;M;40.0;2-;gut (2-)\r\n"
        "01.01.2025 08:02;anna;M;40.0;2-;gut (2-)\r\n"
        "01.01.2025 08:03;-;M;40.0;2-;gut (2-)\r\n"
        "01.01.2025 08:04;Anton;M;40.0;2-;gut (2-)\r\n"
        "01.01.2025 08:05;Hanna;M;40.0;2-;gut (2-)\r\n");
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    QLineEdit *name = feld(u"e_name"_s);
    QCompleter *vervollstaendigung = name->completer();
    ASSERT_NE(vervollstaendigung, nullptr);

    const auto angebot = [&](const QString &anfang) {
        vervollstaendigung->setCompletionPrefix(anfang);
        QStringList namen;
        for (int i = 0; vervollstaendigung->setCurrentRow(i); ++i)
            namen << vervollstaendigung->currentCompletion();
        return namen;
    };
    // Case-insensitive, most recent first, each student once as last spelled;
    // by the start of the name only ("Hanna" holds "an" too).
    EXPECT_EQ(angebot(u"AN"_s), (QStringList {u"Anton"_s, u"anna"_s}));
    EXPECT_EQ(angebot(u"h"_s), (QStringList {u"Hanna"_s}));
    EXPECT_EQ(angebot(u"b"_s), (QStringList {u"Bert"_s}));
    EXPECT_EQ(angebot(u"-"_s), QStringList());

    // Chosen by keys from the list, the journal's spelling is written.
    name->setFocus();
    tasten(u"ann"_s);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    EXPECT_EQ(name->text(), u"anna"_s);
    EXPECT_EQ(QApplication::focusWidget(), feld(u"e_punkte"_s));
    tasten(u"30"_s);
    taste(Qt::Key_Return);
    EXPECT_EQ(lies_csv(lies(journal())).last().value(1), u"anna"_s);

    // A new name is offered at once, first.
    blatt(u"Zoe"_s, u"20"_s);
    EXPECT_EQ(angebot(u"z"_s), (QStringList {u"Zoe"_s}));
    EXPECT_EQ(angebot(u"a"_s), (QStringList {u"anna"_s, u"Anton"_s}));
    // Graded in another case, the student is still offered once.
    blatt(u"ANNA"_s, u"10"_s);
    EXPECT_EQ(angebot(u"a"_s), (QStringList {u"ANNA"_s, u"Anton"_s}));

    // A journal that does not read gives no names and no message.
    schreibe(journal(), "Datum;Name\r\n01.01.2025 08:00;\xFF\xFE\r\n");
    meldungen.clear();
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    vervollstaendigung = feld(u"e_name"_s)->completer();
    ASSERT_NE(vervollstaendigung, nullptr);
    EXPECT_EQ(angebot(QString()), QStringList());
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Stapel, RueckgaengigStelltDasJournalByteGenauWiederHer)
{
    // Lines in a form the program would not write itself stay as they are.
    QDir().mkpath(QFileInfo(journal()).path());
    const QByteArray alt = "Datum;Name;Fach;Punkte;Note;Beschreibung\r\n"
                           "\"01.01.2025 08:00\";\"Alt\";M;1;6;x\r\n";
    schreibe(journal(), alt);
    feld(u"e_name"_s)->setFocus();
    blatt(u"Anna"_s, u"40"_s);
    const QByteArray nach_anna = lies(journal());
    blatt(u"Ben"_s, u"50"_s);

    // "Nein" and a closed question change nothing.
    for (const Antwort antwort : {Antwort::Nein, Antwort::Geschlossen}) {
        meldungen.clear();
        // Refilled in each round, as one question is asked per round and the answer under test has
        // to be the one it gets.
        antworten = {antwort};
        taste(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_EQ(meldungen[0].art, MeldungsArt::JaNeinFenster);
        EXPECT_EQ(meldungen[0].titel, u"Letzte Eingabe rückgängig"_s);
        EXPECT_TRUE(meldungen[0].text.endsWith(u"\n\nBen: Note 1"_s))
            << meldungen[0].text.toStdString();
    }
    // After two refusals the row for Ben must still be there, so the journal may not equal the
    // copy taken before he was graded.
    EXPECT_NE(lies(journal()), nach_anna);

    meldungen.clear();
    // Two answers for two undo steps, one started with Ctrl+Z and the other with the button.
    antworten = {Antwort::Ja, Antwort::Ja};
    taste(Qt::Key_Z, Qt::ControlModifier);
    // Each step takes back the newest entry alone: first Ben, which leaves the state after Anna,
    // then Anna, which leaves the file as it was before the test graded anyone.
    EXPECT_EQ(lies(journal()), nach_anna);
    klicke(u"Letzte Eingabe rückgängig"_s);
    EXPECT_TRUE(meldungen.last().text.endsWith(u"Anna: Note 2-"_s));
    EXPECT_EQ(lies(journal()), alt);
    // The row for Alt is still in the journal, but it was not entered in this session, so nothing
    // is left to undo.
    EXPECT_FALSE(knopf(u"Letzte Eingabe rückgängig"_s)->isEnabled());
    // Both grades left the distribution too.
    meldungen.clear();
    menue(u"📊  Notenspiegel anzeigen"_s);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Leer"_s);
}

TEST_F(Stapel, RueckgaengigVerweigertNachAenderungVonAussen)
{
    feld(u"e_name"_s)->setFocus();
    const struct
    {
        const char *name;
        // Returns void because ASSERT_TRUE can be used only in functions that do. A failed
        // assertion inside leaves just the lambda, not the test.
        std::function<void(const QString &)> aendern;
    } faelle[] = {
        {"Zeile angehaengt",
            [](const QString &pfad) {
                // The file is closed when the lambda ends, so the added row is on disk before the
                // test reads the journal for comparison.
                QFile datei(pfad);
                ASSERT_TRUE(datei.open(QIODevice::Append));
                datei.write("01.01.2025 08:00;Fremd;M;1.0;6;ungenügend (6)\r\n");
            }},
        {"gelöscht", [](const QString &pfad) { ASSERT_TRUE(QFile::remove(pfad)); }},
        {"bearbeitet",
            [](const QString &pfad) {
                QByteArray inhalt = lies(pfad);
                // The new word has the same length as the old one, so the file size does not
                // change and the difference lies in the content alone.
                inhalt.replace("Mathe", "Mathf");
                schreibe(pfad, inhalt);
            }},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Set in every round, because the screen is opened again at the end of each case and the
        // editing case needs "Mathe" in the row.
        tippe(feld(u"e_fach"_s), u"Mathe"_s);
        feld(u"e_name"_s)->setFocus();
        blatt(u"Anna"_s, u"40"_s);
        fall.aendern(journal());
        const QByteArray vorher = lies(journal());
        meldungen.clear();
        antworten = {Antwort::Ja};
        taste(Qt::Key_Z, Qt::ControlModifier);
        // First the question, answered with yes, then the error. Fewer would mean that the undo
        // went through or was never offered.
        ASSERT_EQ(meldungen.size(), 2);
        EXPECT_EQ(meldungen[1].art, MeldungsArt::Fehler);
        EXPECT_TRUE(meldungen[1].text.startsWith(u"Die letzte Eingabe wurde nicht gelöscht:\n"_s))
            << meldungen[1].text.toStdString();
        EXPECT_EQ(lies(journal()), vorher);
        // The refused undo must not create the deleted file again, nor remove the other two.
        EXPECT_EQ(QFile::exists(journal()), std::string(fall.name) != "gelöscht");
        // Gives the next case an empty start. The result is ignored, since in the deletion case
        // the file is already gone.
        QFile::remove(journal());
        klicke(u"Lernzielkontrolle (Punkte)"_s);
    }
}

// Every question that deletes, answered by a blank, Return or Escape typed
// without looking, in the real windows.
class Loeschfragen : public Stapel
{
protected:
    // Runs `ausloesen` while every modal window that opens gets `key`. A
    // window the key leaves open for 3 s is a failure and is closed, so the
    // test ends.
    void mit_taste(Qt::Key key, const std::function<void()> &ausloesen)
    {
        setze_meldungsbeobachter({});
        QTimer tipper;
        QPointer<QWidget> zuletzt;
        int runden = 0;
        QObject::connect(&tipper, &QTimer::timeout, [key, &zuletzt, &runden] {
            QWidget *fenster = QApplication::activeModalWidget();
            if (!fenster)
                return;
            if (fenster != zuletzt) {
                zuletzt = fenster;
                runden = 0;
            }
            if (++runden > 150) {
                ADD_FAILURE() << "Die Frage blieb offen: " << fenster->windowTitle().toStdString();
                schliesse_erzwungen(fenster);
                return;
            }
            QWidget *fokus = fenster->focusWidget();
            QTest::keyClick(fokus ? fokus : fenster, key);
        });
        tipper.start(20);
        ausloesen();
        tipper.stop();
    }
};

TEST_F(Loeschfragen, LeerzeichenReturnUndEscapeLoeschenNichts)
{
    feld(u"e_name"_s)->setFocus();
    // One graded paper gives the questions something to delete and Ctrl+Z something to undo.
    blatt(u"Anna"_s, u"40"_s);
    const QString diktat = QDir(home()).filePath(u".zensomat/diktat_export.csv"_s);
    // The header row is enough, because the test checks only that this file still exists.
    schreibe(diktat, "Datum;Name;Diktat-Thema;Art;Fehler;Note;Beschreibung\r\n");
    const QByteArray punkte_vorher = lies(journal());

    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        mit_taste(key, [&] { menue(u"🗑️  Tabelle Endergebnis löschen"_s); });
        mit_taste(key, [&] { menue(u"🗑️  Gesamtübersicht löschen"_s); });
        mit_taste(key, [&] { QTest::keyClick(feld(u"e_name"_s), Qt::Key_Z, Qt::ControlModifier); });
        EXPECT_EQ(lies(journal()), punkte_vorher);
        EXPECT_TRUE(QFile::exists(diktat));
    }
    klicke(u"Diktat (Fehler)"_s);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        mit_taste(key, [&] { menue(u"🔁  Notenspiegel zurücksetzen"_s); });
        EXPECT_TRUE(QFile::exists(diktat));
    }
}

// Separate from Stapel so that its tests start without the points screen already open.
class Tastatur : public MitHauptfenster
{
};

TEST_F(Tastatur, EinstellungenMitAltEUndF10)
{
    QMenu *menue = root->menuBar()->actions().value(0)->menu();
    ASSERT_NE(menue, nullptr);
    for (const auto &[key, mod] :
        {std::pair {Qt::Key_E, Qt::AltModifier}, std::pair {Qt::Key_F10, Qt::NoModifier}}) {
        QTest::keyClick(root.get(), key, mod);
        EXPECT_TRUE(QTest::qWaitFor([&] { return menue->isVisible(); })) << key;
        QTest::keyClick(menue, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menue->isVisible(); }));
        // Closing the menu can leave the menu bar in keyboard mode. This Escape ends it, so that
        // the second shortcut starts from the same state as the first.
        QTest::keyClick(root.get(), Qt::Key_Escape);
    }
}

TEST_F(Tastatur, EscapeSchliesstJedesEigeneFenster)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    // The distribution needs at least one grade; without any, the program shows the message titled
    // "Leer" instead of the window.
    tippe(finde<QLineEdit>(u"e_punkte"_s), u"40"_s);
    klicke(u"Note berechnen"_s);
    const struct
    {
        QString oeffnen;
        QString titel;
    } faelle[] = {
        {u"📊  Notenspiegel anzeigen"_s, u"Notenspiegel"_s},
        {u"🆕  Änderungen anzeigen"_s, u"📜 Änderungen (Changelog)"_s},
        {u"Prozente ändern"_s, u"Prozente ändern"_s},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.titel.toStdString());
        if (fall.oeffnen == u"Prozente ändern")
            klicke(fall.oeffnen);
        else
            menue(fall.oeffnen);
        ASSERT_EQ(fenster(fall.titel).size(), 1);
        // Closing may delete the window or just hide it. The QPointer turns null on deletion, so
        // the wait at the end can accept either.
        QPointer<QWidget> offen = fenster(fall.titel)[0];
        // The offscreen platform leaves the main window active.
        QApplication::setActiveWindow(offen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == offen; }));
        QTest::keyClick(offen.data(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !offen || !offen->isVisible(); }));
    }
}

// A grade that no longer belongs to the inputs is grey, says what it was
// computed from, and goes with an undo.
TEST_F(Stapel, VeralteteNoteIstGrauUndRueckgaengigLeertSie)
{
    auto *anzeige = finde<QLabel>(u"lbl_note"_s);
    const auto farbe = [anzeige] { return anzeige->palette().color(QPalette::WindowText); };
    feld(u"e_name"_s)->setFocus();
    blatt(u"Ben Schulz"_s, u"37,5"_s);
    EXPECT_EQ(text(u"lbl_grundlage"_s), u"37.5 von 50 Punkten (75.0 %)"_s);
    EXPECT_EQ(farbe(), QColor(farbe_fuer_grundnote(3)));

    // The next name typed during the animation: grey at once and to its end.
    tasten(u"C"_s);
    EXPECT_EQ(text(u"lbl_calc_status"_s), u"Noch nicht berechnet"_s);
    EXPECT_EQ(farbe(), QColor(u"#777"_s));
    const QFont ruhe = finde<QLabel>(u"lbl_note"_s)->font();
    EXPECT_TRUE(QTest::qWaitFor([&] { return anzeige->font().pointSize() == 30; }, 2000));
    EXPECT_EQ(farbe(), QColor(u"#777"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return anzeige->font() == ruhe; }, 2000));
    EXPECT_EQ(farbe(), QColor(u"#777"_s));
    // What it came from stays readable, so a typo shows after the field is empty.
    EXPECT_EQ(text(u"lbl_grundlage"_s), u"37.5 von 50 Punkten (75.0 %)"_s);

    antworten = {Antwort::Ja};
    taste(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(u"lbl_note"_s), u"–"_s);
    EXPECT_EQ(text(u"lbl_calc_status"_s), u"Noch nicht berechnet"_s);
    EXPECT_FALSE(finde<QLabel>(u"lbl_wer"_s)->isVisible());
    EXPECT_FALSE(finde<QLabel>(u"lbl_grundlage"_s)->isVisible());
}

// Undo takes a grade out of the distribution only when the journal gave it
// back, and never below 0.
TEST_F(Stapel, RueckgaengigUndNotenspiegel)
{
    const auto anzahl_2minus = [this]() -> QString {
        meldungen.clear();
        menue(u"📊  Notenspiegel anzeigen"_s);
        if (!meldungen.isEmpty())
            return meldungen[0].titel;
        const QList<QWidget *> offen = fenster(u"Notenspiegel"_s);
        return spiegel_zellen(offen.last()).value(1).value(1);
    };
    feld(u"e_name"_s)->setFocus();
    blatt(u"Anna"_s, u"40"_s);
    // Refused because the journal changed: the grade stays counted.
    QFile datei(journal());
    ASSERT_TRUE(datei.open(QIODevice::Append));
    datei.write("01.01.2025 08:00;Fremd;M;1.0;6;ungenügend (6)\r\n");
    datei.close();
    antworten = {Antwort::Ja};
    taste(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(meldungen.last().art, MeldungsArt::Fehler);
    EXPECT_EQ(anzahl_2minus(), u"1"_s);

    // Grade, reset, undo, grade: one grade counted, not none.
    QFile::remove(journal());
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    menue(u"🔁  Notenspiegel zurücksetzen"_s);
    feld(u"e_name"_s)->setFocus();
    blatt(u"Ben"_s, u"40"_s);
    menue(u"🔁  Notenspiegel zurücksetzen"_s);
    antworten = {Antwort::Ja};
    taste(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(meldungen.last().art, MeldungsArt::JaNeinFenster);
    blatt(u"Carl"_s, u"40"_s);
    EXPECT_EQ(anzahl_2minus(), u"1"_s);
}

// After a click on a button or a window of the screen closing, the next
// keys land in the field they were typed into before.
TEST_F(Stapel, FokusBleibtImFeld)
{
    klicke(u"Punkteschlüssel"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return knopf(u"Als PDF speichern…"_s)->isVisible(); }));
    feld(u"e_name"_s)->setFocus();
    klicke(u"Als PDF speichern…"_s);
    ASSERT_EQ(geoeffnet.size(), 1);
    tasten(u"Anna"_s);
    EXPECT_EQ(feld(u"e_name"_s)->text(), u"Anna"_s);

    // A window opened from a button reached by Tab, closed by Escape; one
    // opened from the menu, closed by its button.
    tippe(feld(u"e_max"_s), u"4"_s);
    knopf(u"Prozente ändern"_s)->setFocus(Qt::TabFocusReason);
    taste(Qt::Key_Space);
    ASSERT_EQ(fenster(u"Prozente ändern"_s).size(), 1);
    QPointer<QWidget> dialog = fenster(u"Prozente ändern"_s)[0];
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));
    QTest::keyClick(dialog.data(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog; }));
    EXPECT_TRUE(QTest::qWaitFor([this] { return feld(u"e_max"_s)->hasFocus(); }));
    tasten(u"5"_s);
    EXPECT_EQ(feld(u"e_max"_s)->text(), u"45"_s);

    feld(u"e_name"_s)->setFocus();
    blatt(u"Ben"_s, u"40"_s);
    feld(u"e_fach"_s)->setFocus();
    menue(u"📊  Notenspiegel anzeigen"_s);
    ASSERT_EQ(fenster(u"Notenspiegel"_s).size(), 1);
    QPointer<QWidget> spiegel = fenster(u"Notenspiegel"_s)[0];
    QApplication::setActiveWindow(spiegel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == spiegel; }));
    QPushButton *schliessen = spiegel->findChild<QPushButton *>();
    schliessen->setFocus(Qt::TabFocusReason);
    QTest::keyClick(schliessen, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spiegel || !spiegel->isVisible(); }));
    EXPECT_TRUE(QTest::qWaitFor([this] { return feld(u"e_fach"_s)->hasFocus(); }));
    tasten(u"Deutsch"_s);
    EXPECT_EQ(feld(u"e_fach"_s)->text(), u"Deutsch"_s);
}

// The real boxes, not the seam every other test puts in their place: what
// they quote (names, paths, the system's reasons) is shown as plain text.
TEST_F(Stapel, EchteMeldungenZeigenKlartext)
{
    setze_meldungsbeobachter({});
    QList<Qt::TextFormat> formate;
    QStringList texte;
    QTimer schliesser;
    QObject::connect(&schliesser, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            formate << box->textFormat();
            texte << box->text();
            box->reject();
        }
    });
    schliesser.start(20);
    const QString html = u"<b>Anna</b> <a href=\"file:///\">hier</a>"_s;
    zeige_meldung(root.get(), MeldungsArt::Information, u"Info"_s, html);
    zeige_fehler(root.get(), html);
    EXPECT_FALSE(frage(root.get(), u"Frage"_s, html));
    schliesser.stop();
    EXPECT_EQ(formate, QList<Qt::TextFormat>(3, Qt::PlainText));
    EXPECT_EQ(texte, QStringList(3, html));
}

TEST_F(Tastatur, F1ZeigtDieHilfe)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    APP_CONFIG.setze(u"paths"_s, u"csv_dir"_s, QDir(home()).filePath(u"Noten"_s));
    finde<QLineEdit>(u"e_name"_s)->setFocus();
    for (int mal = 0; mal < 2; ++mal)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    const auto hilfen = [this] {
        QList<QWidget *> offen;
        for (QWidget *w : root->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w->isWindow() && w->isVisible() && w->windowTitle() == u"Hilfe")
                offen << w;
        }
        return offen;
    };
    ASSERT_EQ(hilfen().size(), 1);
    const QString text = hilfen()[0]->findChild<QPlainTextEdit *>()->toPlainText();
    for (const QString &teil :
        {u"Strg+Z"_s, u"F1"_s, QDir::toNativeSeparators(QDir(home()).filePath(u"Noten"_s)),
            u"Gesamtübersicht löschen"_s, u"Notenspiegel zurücksetzen"_s})
        EXPECT_TRUE(text.contains(teil)) << teil.toStdString();
    EXPECT_EQ(root->menuBar()->actions().value(1)->text(), u"&Hilfe"_s);

    QPointer<QWidget> hilfe = hilfen()[0];
    QApplication::setActiveWindow(hilfe);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == hilfe; }));
    QTest::keyClick(hilfe.data(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hilfe; }));
}
