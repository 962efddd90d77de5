/*
 * Tests the "Übersicht" menu that the points screen and the dictation screen share, along with the
 * changelog window and the yes/no window behind it. Ergebnismenue places result files in the
 * program's folder under the test's home, chooses an entry and then looks at three things: the
 * boxes in meldungen, the requests to open something in geoeffnet, and the files left on disk.
 * Deletions are played through with each possible answer, with files that disappear meanwhile, and
 * with and without a trash. Answers go into antworten before the entry is chosen; a test that must
 * act while a box is open sets its own observer instead.
 */
#include "common/fehler.h"
#include "config/einstellungen.h"
#include "config/konstanten.h"
#include "guihilfe.h"
#include "modus/ergebnis_aktionen.h"
#include "ui/frage_fenster.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// Stands for a separator in the compared lists, so that the places of the separators are checked
// too.
const QString trenner = u"—"_s;

} // namespace

class Ergebnismenue : public MitHauptfenster
{
protected:
    QStringList eintraege() const
    {
        QStringList texte;
        // The button is looked up on each call, so after a change of screen this reads the new
        // screen's menu.
        for (QAction *aktion : knopf(u"📋 Übersicht"_s)->menu()->actions())
            texte << (aktion->isSeparator() ? trenner : aktion->text());
        return texte;
    }

    QString ort(const QString &datei) const
    {
        return QDir(home()).filePath(u".zensomat/"_s + datei);
    }

    // Creates files that hold just a short heading. That is enough wherever a test asks whether a
    // file exists or what was in it, but there are no results inside.
    void lege_an(const QStringList &dateien)
    {
        QDir().mkpath(QDir(home()).filePath(u".zensomat"_s));
        for (const QString &datei : dateien)
            schreibe(ort(datei), "Datum;Name\r\n");
    }

    // The files that deleting the whole overview covers, in the order in which its question names
    // them.
    static inline const QStringList alle = {u"gesamt_export.csv"_s, u"gesamt_export.pdf"_s,
        u"noten_export.csv"_s, u"diktat_export.csv"_s};
};

TEST_F(Ergebnismenue, BeideBildschirmeInIhrerReihenfolge)
{
    // The part both screens have in common. They differ in what follows: the same two deletions,
    // but in opposite order and with the separator in another place.
    const QStringList gemeinsam
        = {u"🆕  Änderungen anzeigen"_s, trenner, u"💬  Feedback / Fehler melden"_s, trenner,
            u"📊  Notenspiegel anzeigen"_s, u"🔁  Notenspiegel zurücksetzen"_s,
            u"📄  Endergebnis öffnen"_s, u"📘  Gesamtübersicht (CSV + PDF) erstellen"_s};
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    const QStringList punkte_schluss = {trenner, u"🗑️  Tabelle Endergebnis löschen"_s,
        u"🗑️  Gesamtübersicht löschen"_s};
    EXPECT_EQ(eintraege(), gemeinsam + punkte_schluss);
    klicke(u"Diktat (Fehler)"_s);
    const QStringList diktat_schluss = {u"🗑️  Gesamtübersicht löschen"_s, trenner,
        u"🗑️  Tabelle Endergebnis löschen"_s};
    EXPECT_EQ(eintraege(), gemeinsam + diktat_schluss);
    EXPECT_FALSE(knopf(u"📋 Übersicht"_s)->menu()->isTearOffEnabled());
}

TEST_F(Ergebnismenue, TabelleLoeschenNurNachJa)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    menue(u"🗑️  Tabelle Endergebnis löschen"_s);
    // Without a file the notice comes at once and no question is asked.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Keine Datei"_s);
    EXPECT_EQ(meldungen[0].text, u"Es existiert noch keine CSV-Datei."_s);

    // Both journals exist, so that the end of the test can tell whether the points screen took the
    // right one.
    lege_an({u"noten_export.csv"_s, u"diktat_export.csv"_s});
    // Nein and closing the window both keep the file, so the next pass finds it again.
    for (const Antwort antwort : {Antwort::Nein, Antwort::Geschlossen}) {
        meldungen.clear();
        antworten = {antwort};
        menue(u"🗑️  Tabelle Endergebnis löschen"_s);
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_EQ(meldungen[0].art, MeldungsArt::JaNeinFenster);
        EXPECT_EQ(meldungen[0].titel, u"Endergebnis löschen"_s);
        EXPECT_EQ(meldungen[0].text,
            u"Möchtest du wirklich die gesamte Tabelle löschen?\n\nAlle gespeicherten Noten gehen "
            "verloren!"_s);
        EXPECT_TRUE(QFile::exists(ort(u"noten_export.csv"_s)));
    }
    meldungen.clear();
    antworten = {Antwort::Ja};
    menue(u"🗑️  Tabelle Endergebnis löschen"_s);
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[1].titel, u"Gelöscht"_s);
    EXPECT_EQ(meldungen[1].text, u"Die Datei wurde erfolgreich gelöscht."_s);
    EXPECT_FALSE(QFile::exists(ort(u"noten_export.csv"_s)));
    // Only the screen's own journal goes.
    EXPECT_TRUE(QFile::exists(ort(u"diktat_export.csv"_s)));
}

TEST_F(Ergebnismenue, GesamtuebersichtLoeschenNenntWasEntferntWurde)
{
    klicke(u"Diktat (Fehler)"_s);
    menue(u"🗑️  Gesamtübersicht löschen"_s);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Keine Dateien"_s);
    EXPECT_EQ(meldungen[0].text, u"Es existieren noch keine gespeicherten Ergebnisse."_s);

    // Two of the four files, to tell apart what the question announces and what the report names.
    lege_an({u"diktat_export.csv"_s, u"gesamt_export.pdf"_s});
    for (const Antwort antwort : {Antwort::Nein, Antwort::Geschlossen}) {
        meldungen.clear();
        antworten = {antwort};
        menue(u"🗑️  Gesamtübersicht löschen"_s);
        ASSERT_EQ(meldungen.size(), 1);
        // The question lists all four names whether or not the files exist.
        EXPECT_EQ(meldungen[0].text,
            u"Möchtest du wirklich alle gespeicherten Ergebnisse löschen?\n\nDabei werden "
            "entfernt:\n• gesamt_export.csv\n• gesamt_export.pdf\n• noten_export.csv\n• "
            "diktat_export.csv"_s);
        EXPECT_TRUE(QFile::exists(ort(u"diktat_export.csv"_s)));
    }
    meldungen.clear();
    antworten = {Antwort::Ja};
    menue(u"🗑️  Gesamtübersicht löschen"_s);
    ASSERT_EQ(meldungen.size(), 2);
    // The report names just the two that were there, again in the fixed order and not in that of
    // their creation.
    EXPECT_EQ(meldungen[1].titel, u"Gelöscht"_s);
    EXPECT_EQ(meldungen[1].text,
        u"Folgende Dateien wurden entfernt:\n\ngesamt_export.pdf\ndiktat_export.csv"_s);
    for (const QString &datei : alle)
        EXPECT_FALSE(QFile::exists(ort(datei))) << datei.toStdString();
}

TEST_F(Ergebnismenue, DateienDieWaehrendDerFrageVerschwindenWerdenNichtGenannt)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    lege_an({u"noten_export.csv"_s});
    // Replaces the fixture's observer, so it collects the boxes itself and answers Ja to
    // everything.
    setze_meldungsbeobachter([this](MeldungsArt art, const QString &titel, const QString &text) {
        meldungen.append({art, titel, text});
        // Another program removes the journal while the question is open.
        if (art == MeldungsArt::JaNeinFenster)
            QFile::remove(ort(u"noten_export.csv"_s));
        return Antwort::Ja;
    });
    menue(u"🗑️  Gesamtübersicht löschen"_s);
    ASSERT_EQ(meldungen.size(), 2);
    // The question was asked because a file existed at that time. After the Ja nothing is left, so
    // no file may be claimed as removed.
    EXPECT_EQ(meldungen[1].titel, u"Info"_s);
    EXPECT_EQ(meldungen[1].text, u"Es waren keine Dateien zu löschen."_s);
}

TEST_F(Ergebnismenue, GeloeschtErstWennDieDateiWeg)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    // Both ways of deleting have to keep this order. The file is created anew in each pass, as the
    // pass before deleted it.
    for (const QString &eintrag :
        {u"🗑️  Tabelle Endergebnis löschen"_s, u"🗑️  Gesamtübersicht löschen"_s}) {
        SCOPED_TRACE(eintrag.toStdString());
        lege_an({u"noten_export.csv"_s});
        meldungen.clear();
        // True at first, so a report that never comes fails the check as well.
        bool da_beim_bericht = true;
        setze_meldungsbeobachter([&](MeldungsArt art, const QString &titel, const QString &text) {
            meldungen.append({art, titel, text});
            if (titel == u"Gelöscht"_s)
                da_beim_bericht = QFile::exists(ort(u"noten_export.csv"_s));
            return Antwort::Ja;
        });
        menue(eintrag);
        ASSERT_EQ(meldungen.size(), 2);
        EXPECT_EQ(meldungen[1].titel, u"Gelöscht"_s);
        EXPECT_FALSE(da_beim_bericht);
    }
}

TEST_F(Ergebnismenue, ChangelogWirdAlsUtf8Gelesen)
{
    const QString pfad = QDir(home()).filePath(u"changelog.txt"_s);
    // The literal is split because the "e" is a hexadecimal digit and would otherwise be taken
    // into the escape before it. The text ends one line with CR LF and the other with a lone CR;
    // both must arrive as a plain newline.
    schreibe(pfad,
        "Gr\xC3\xBC\xC3\x9F"
        "e\r\n\xE2\x80\x93 neu\r");
    zeige_changelog(root.get(), pfad);
    const auto offen = root->findChildren<QPlainTextEdit *>(u"changelog"_s);
    ASSERT_EQ(offen.size(), 1);
    EXPECT_EQ(offen[0]->toPlainText(), u"Grüße\n– neu\n"_s);
    // Closed so that the second part can prove that no further window was opened.
    offen[0]->window()->close();

    // Not UTF-8: an error box instead of a window of garbled text.
    schreibe(pfad,
        "Gr\xFC\xDF"
        "e");
    // The same word in Latin-1, whose bytes FC and DF are not valid UTF-8.
    zeige_changelog(root.get(), pfad);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Fehler"_s);
    EXPECT_TRUE(meldungen[0].text.startsWith(u"Changelog konnte nicht angezeigt werden:\n"_s))
        << meldungen[0].text.toStdString();
    // The closed window may be deleted only when the event loop runs, so this waits until none is
    // left.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return root->findChildren<QPlainTextEdit *>(u"changelog"_s).isEmpty(); }));
}

TEST_F(Ergebnismenue, FeedbackAdresseErreichtDenMailHandlerUnveraendert)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    menue(u"💬  Feedback / Fehler melden"_s);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0].first, OeffnenArt::Adresse);
    // The address must arrive exactly as it was encoded. Encoding it a second time would turn %20
    // into %2520, and the mail program would show the codes instead of blanks. The version is
    // inserted from VERSION, so a new release does not break the comparison.
    EXPECT_EQ(geoeffnet[0].second,
        u"mailto:feedback@kreidora.de?subject=Feedback%20/%20Fehlerbericht%20%E2%80%93%20"
        "Zensomat%20v"_s
            + VERSION.toString()
            + u"&body=Hallo%20Kreidora-Team%2C%0A%0Aich%20m%C3%B6chte%20folgendes%20"
              "Feedback%20geben%20oder%20einen%20Fehler%20melden%3A%0A%0A"
              "%28Bitte%20hier%20deinen%20Text%20eingeben%29%0A%0AViele%20Gr%C3%BC%C3%9Fe%2C%0A"_s);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Danke für dein Feedback!"_s);
}

TEST_F(Ergebnismenue, EndergebnisOeffnenGibtDenPfadWeiter)
{
    klicke(u"Diktat (Fehler)"_s);
    menue(u"📄  Endergebnis öffnen"_s);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Info"_s);
    EXPECT_EQ(meldungen[0].text, u"Noch keine CSV-Datei vorhanden."_s);
    // A missing journal must not reach the opener at all.
    EXPECT_TRUE(geoeffnet.isEmpty());

    lege_an({u"diktat_export.csv"_s});
    menue(u"📄  Endergebnis öffnen"_s);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0].first, OeffnenArt::Datei);
    EXPECT_EQ(geoeffnet[0].second, ort(u"diktat_export.csv"_s));

    // A failing opener is reported with its own text alone.
    setze_oeffnungsbeobachter(
        [](OeffnenArt, const QString &) { throw Fehler(u"kein Programm für CSV"_s); });
    menue(u"📄  Endergebnis öffnen"_s);
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[1].titel, u"Fehler"_s);
    EXPECT_EQ(meldungen[1].text, u"kein Programm für CSV"_s);
}

TEST_F(Ergebnismenue, ChangelogFenster)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    menue(u"🆕  Änderungen anzeigen"_s);
    // Found by its title; the text field inside has the object name "changelog", as in the UTF-8
    // test.
    const auto offen = fenster(u"📜 Änderungen (Changelog)"_s);
    ASSERT_EQ(offen.size(), 1);
    auto *text = offen[0]->findChild<QPlainTextEdit *>(u"changelog"_s);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->toPlainText().startsWith(u"Zensomat – Änderungen"_s));
    EXPECT_EQ(offen[0]->size(), QSize(500, 400));
    // It goes with the screen at the next mode switch.
    klicke(u"Diktat (Fehler)"_s);
    EXPECT_TRUE(fenster(u"📜 Änderungen (Changelog)"_s).isEmpty());
}

TEST(FrageJaNein, NurJaGibtJa)
{
    QWidget hauptfenster;
    hauptfenster.show();
    // Prepares the answer to the next question. An empty text means closing the window without
    // pressing a button.
    const auto beantworte = [&](const QString &knopf_text) {
        // Has to be set up before frage_ja_nein, which does not return until it is answered. The
        // timer fires within that wait. The button text is copied, as the parameter is gone by
        // then.
        QTimer::singleShot(0, &hauptfenster, [&, knopf_text] {
            QWidget *frage = hauptfenster.findChild<QWidget *>(u"frage_ja_nein"_s);
            ASSERT_NE(frage, nullptr);
            EXPECT_EQ(frage->windowTitle(), u"Titel"_s);
            EXPECT_EQ(frage->windowModality(), Qt::ApplicationModal);
            // Equal limits mean a window of fixed size.
            EXPECT_EQ(frage->minimumSize(), frage->maximumSize());
            if (knopf_text.isEmpty()) {
                frage->close();
                return;
            }
            for (QPushButton *k : frage->findChildren<QPushButton *>()) {
                if (k->text() == knopf_text)
                    QTest::mouseClick(k, Qt::LeftButton);
            }
        });
    };
    beantworte(u"Ja"_s);
    EXPECT_TRUE(frage_ja_nein(&hauptfenster, u"Titel"_s, u"Wirklich?"_s));
    beantworte(u"Nein"_s);
    EXPECT_FALSE(frage_ja_nein(&hauptfenster, u"Titel"_s, u"Wirklich?"_s));
    // Closing the window counts as Nein.
    beantworte({});
    EXPECT_FALSE(frage_ja_nein(&hauptfenster, u"Titel"_s, u"Wirklich?"_s));
    // No answered window may stay behind under its parent, where the next search by this name
    // could find the old one.
    EXPECT_EQ(hauptfenster.findChild<QWidget *>(u"frage_ja_nein"_s), nullptr);
}

TEST_F(Ergebnismenue, GesamtuebersichtOeffnetDenBericht)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    // With no results saved there is a notice, and no overview file is created.
    menue(u"📘  Gesamtübersicht (CSV + PDF) erstellen"_s);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Keine Daten"_s);
    EXPECT_EQ(meldungen[0].text, u"Es wurden noch keine Ergebnisse gespeichert."_s);
    EXPECT_FALSE(QFile::exists(ort(u"gesamt_export.csv"_s)));

    finde<QLineEdit>(u"e_name"_s)->setText(u"Jörg"_s);
    // The calculation stores a result for the overview, where these points appear as 40.0.
    tippe(finde<QLineEdit>(u"e_punkte"_s), u"40"_s);
    klicke(u"Note berechnen"_s);
    menue(u"📘  Gesamtübersicht (CSV + PDF) erstellen"_s);
    // Still the one box from before: a success shows itself by the opened PDF alone.
    EXPECT_EQ(meldungen.size(), 1);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0].first, OeffnenArt::Datei);
    EXPECT_EQ(geoeffnet[0].second, ort(u"gesamt_export.pdf"_s));
    EXPECT_TRUE(lies(ort(u"gesamt_export.pdf"_s)).startsWith("%PDF-"));
    // The name has to be stored as UTF-8, in which "ö" is the bytes C3 B6. The "-" stands where no
    // topic was entered.
    EXPECT_TRUE(lies(ort(u"gesamt_export.csv"_s)).contains("J\xC3\xB6rg;-;Lernzielkontrolle;40.0"));

    // The report is written, but no program opens it.
    setze_oeffnungsbeobachter(
        [](OeffnenArt, const QString &) { throw Fehler(u"xdg-open fehlt"_s); });
    menue(u"📘  Gesamtübersicht (CSV + PDF) erstellen"_s);
    // A failed opener does not undo the report. The box therefore says "Fertig", gives the path of
    // the PDF and adds the opener's reason.
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[1].titel, u"Fertig"_s);
    EXPECT_EQ(meldungen[1].text,
        u"PDF erstellt: %1\n\nKonnte nicht automatisch geöffnet werden:\nxdg-open fehlt"_s.arg(
            ort(u"gesamt_export.pdf"_s)));
}

TEST_F(Ergebnismenue, GesamtuebersichtMeldetEinenFehlschlag)
{
    klicke(u"Diktat (Fehler)"_s);
    // Saves one result with the untouched fields. Without it the entry would stop at the notice
    // that there are no data.
    klicke(u"Note berechnen"_s);
    // A folder where the overview CSV belongs: nothing can be written there.
    QDir().mkpath(ort(u"gesamt_export.csv"_s));
    menue(u"📘  Gesamtübersicht (CSV + PDF) erstellen"_s);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Fehler"_s);
    EXPECT_TRUE(meldungen[0].text.startsWith(u"Gesamtübersicht fehlgeschlagen:\n"_s));
    EXPECT_TRUE(geoeffnet.isEmpty());
    // The CSV could not be written, so no PDF may be left behind on its own.
    EXPECT_FALSE(QFile::exists(ort(u"gesamt_export.pdf"_s)));
}

TEST_F(Ergebnismenue, GeloeschteDateienLandenImPapierkorb)
{
    lege_an(alle);
    // The place of the trash when XDG_DATA_HOME is not set: Trash below .local/share in the home
    // folder.
    const QString korb = QDir(home()).filePath(u".local/share/Trash"_s);
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    // Three deletions cover the four files: this one takes noten_export.csv, the reset takes
    // diktat_export.csv, and the last takes the overview's CSV and PDF. Each needs its own Ja.
    antworten = {Antwort::Ja};
    menue(u"🗑️  Tabelle Endergebnis löschen"_s);
    // value gives an empty entry when there is no second box, so the check fails without an
    // invalid access.
    EXPECT_EQ(meldungen.value(1).titel, u"Gelöscht"_s);
    klicke(u"Diktat (Fehler)"_s);
    antworten = {Antwort::Ja};
    menue(u"🔁  Notenspiegel zurücksetzen"_s);
    antworten = {Antwort::Ja};
    menue(u"🗑️  Gesamtübersicht löschen"_s);

    for (const QString &datei : alle) {
        EXPECT_FALSE(QFile::exists(ort(datei))) << datei.toStdString();
        // The content must be unchanged, so that a deleted table can be restored.
        EXPECT_EQ(lies(korb + u"/files/"_s + datei), QByteArray("Datum;Name\r\n"))
            << datei.toStdString();
        // Beside each file the trash keeps a note of where it came from. The path is
        // percent-encoded there, with the slashes left as they are.
        EXPECT_TRUE(lies(korb + u"/info/"_s + datei + u".trashinfo"_s)
                        .contains("Path=" + QUrl::toPercentEncoding(ort(datei), "/")))
            << datei.toStdString();
    }
}

TEST_F(Ergebnismenue, OhnePapierkorbWirdErstNachDerFrageGeloescht)
{
    // The data folder is a plain file: the system offers no trash.
    const QString daten = QDir(home()).filePath(u"daten"_s);
    schreibe(daten, "kein Ordner");
    // The trash is looked for below this folder, and no folder can be made below a plain file.
    qputenv("XDG_DATA_HOME", daten.toUtf8());
    lege_an({u"noten_export.csv"_s});
    klicke(u"Lernzielkontrolle (Punkte)"_s);

    antworten = {Antwort::Nein};
    menue(u"🗑️  Tabelle Endergebnis löschen"_s);
    // The one box is the usual question. That there is no trash is not reported separately, and
    // the Nein keeps the file.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Endergebnis löschen"_s);
    EXPECT_TRUE(QFile::exists(ort(u"noten_export.csv"_s)));

    meldungen.clear();
    antworten = {Antwort::Ja};
    menue(u"🗑️  Tabelle Endergebnis löschen"_s);
    // The same two boxes as with a trash, though here the file is deleted for good.
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[0].titel, u"Endergebnis löschen"_s);
    EXPECT_EQ(meldungen[1].titel, u"Gelöscht"_s);
    EXPECT_FALSE(QFile::exists(ort(u"noten_export.csv"_s)));
    // Neither was the plain file replaced by a folder, nor was a trash created in the default
    // place instead.
    EXPECT_EQ(lies(daten), QByteArray("kein Ordner"));
    EXPECT_FALSE(QFile::exists(QDir(home()).filePath(u".local/share/Trash"_s)));
}
