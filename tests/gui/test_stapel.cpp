#include "common/csv.h"
#include "common/zahlen.h"
#include "config/einstellungen.h"
#include "guihilfe.h"

#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QMenuBar>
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
    }

    QLineEdit *feld(const QString &name) const { return finde<QLineEdit>(name); }
    QString journal() const { return QDir(home()).filePath(u".zensomat/noten_export.csv"_s); }
    QString text(const QString &label) const { return finde<QLabel>(label)->text(); }

    static QWidget *ziel()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup;
        return QApplication::focusWidget();
    }
    static void tasten(const QString &text) { QTest::keyClicks(ziel(), text); }
    static void taste(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(ziel(), key, mod);
    }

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

    // Return twice on the emptied field grades nothing and names the field.
    const QByteArray vorher = lies(journal());
    taste(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), feld(u"e_punkte"_s));
    taste(Qt::Key_Return);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].text, u"Das Feld „Erreichte Punkte“ ist leer."_s);
    EXPECT_EQ(lies(journal()), vorher);
    EXPECT_EQ(text(u"lbl_note"_s), u"ausreichend (4)"_s);
    EXPECT_EQ(text(u"lbl_wer"_s), u"Ergebnis für Jonas"_s);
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
        "01.01.2025 08:04;Anton;M;40.0;2-;gut (2-)\r\n");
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
    // Case-insensitive, most recent first, each student once as last spelled.
    EXPECT_EQ(angebot(u"AN"_s), (QStringList {u"Anton"_s, u"anna"_s}));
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
        antworten = {antwort};
        taste(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_EQ(meldungen[0].art, MeldungsArt::JaNeinFenster);
        EXPECT_EQ(meldungen[0].titel, u"Letzte Eingabe rückgängig"_s);
        EXPECT_TRUE(meldungen[0].text.endsWith(u"\n\nBen: Note 1"_s))
            << meldungen[0].text.toStdString();
    }
    EXPECT_NE(lies(journal()), nach_anna);

    meldungen.clear();
    antworten = {Antwort::Ja, Antwort::Ja};
    taste(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(lies(journal()), nach_anna);
    klicke(u"Letzte Eingabe rückgängig"_s);
    EXPECT_TRUE(meldungen.last().text.endsWith(u"Anna: Note 2-"_s));
    EXPECT_EQ(lies(journal()), alt);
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
        std::function<void(const QString &)> aendern;
    } faelle[] = {
        {"Zeile angehaengt",
            [](const QString &pfad) {
                QFile datei(pfad);
                ASSERT_TRUE(datei.open(QIODevice::Append));
                datei.write("01.01.2025 08:00;Fremd;M;1.0;6;ungenügend (6)\r\n");
            }},
        {"gelöscht", [](const QString &pfad) { ASSERT_TRUE(QFile::remove(pfad)); }},
        {"bearbeitet",
            [](const QString &pfad) {
                QByteArray inhalt = lies(pfad);
                inhalt.replace("Mathe", "Mathf");
                schreibe(pfad, inhalt);
            }},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        tippe(feld(u"e_fach"_s), u"Mathe"_s);
        feld(u"e_name"_s)->setFocus();
        blatt(u"Anna"_s, u"40"_s);
        fall.aendern(journal());
        const QByteArray vorher = lies(journal());
        meldungen.clear();
        antworten = {Antwort::Ja};
        taste(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(meldungen.size(), 2);
        EXPECT_EQ(meldungen[1].art, MeldungsArt::Fehler);
        EXPECT_TRUE(meldungen[1].text.startsWith(u"Die letzte Eingabe wurde nicht gelöscht:\n"_s))
            << meldungen[1].text.toStdString();
        EXPECT_EQ(lies(journal()), vorher);
        EXPECT_EQ(QFile::exists(journal()), std::string(fall.name) != "gelöscht");
        QFile::remove(journal());
        klicke(u"Lernzielkontrolle (Punkte)"_s);
    }
}

// Every question that deletes, answered by a blank, Return or Escape typed
// without looking, in the real windows.
class Loeschfragen : public Stapel
{
protected:
    // Runs `ausloesen` while every modal window that opens gets `key`.
    void mit_taste(Qt::Key key, const std::function<void()> &ausloesen)
    {
        setze_meldungsbeobachter({});
        QTimer tipper;
        QObject::connect(&tipper, &QTimer::timeout, [key] {
            if (QWidget *fenster = QApplication::activeModalWidget()) {
                QWidget *fokus = fenster->focusWidget();
                QTest::keyClick(fokus ? fokus : fenster, key);
            }
        });
        tipper.start(20);
        ausloesen();
        tipper.stop();
    }
};

TEST_F(Loeschfragen, LeerzeichenReturnUndEscapeLoeschenNichts)
{
    feld(u"e_name"_s)->setFocus();
    blatt(u"Anna"_s, u"40"_s);
    const QString diktat = QDir(home()).filePath(u".zensomat/diktat_export.csv"_s);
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
        QTest::keyClick(root.get(), Qt::Key_Escape);
    }
}

TEST_F(Tastatur, EscapeSchliesstJedesEigeneFenster)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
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
        QPointer<QWidget> offen = fenster(fall.titel)[0];
        // The offscreen platform leaves the main window active.
        QApplication::setActiveWindow(offen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == offen; }));
        QTest::keyClick(offen.data(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !offen || !offen->isVisible(); }));
    }
}
