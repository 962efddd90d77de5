/*
 * Works the dictation screen the way a teacher would, by typing, clicking and choosing menu
 * entries, then compares the labels, the message boxes and the files under the test's home folder.
 * Diktatbildschirm opens the screen and offers short ways to its fields and its journal;
 * Grenzendialog adds the window for the error limits on top of it. Boxes are collected in
 * meldungen, and answers to questions have to be put into antworten before the menu entry is
 * chosen. Limits given to a test are written before the screen opens, while journals can be
 * replaced at any time because the distribution reads the file afresh.
 */
#include "common/csv.h"
#include "config/einstellungen.h"
#include "config/konstanten.h"
#include "config/orte.h"
#include "dictation/diktat_grenzen_dialog.h"
#include "guihilfe.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>

using namespace Qt::StringLiterals;
using namespace zensomat;

// The readers below look up the widget or the file on each call, so a test sees the present state
// and not one remembered from before the last click.
class Diktatbildschirm : public MitHauptfenster
{
protected:
    // Opens the dictation screen, with the limits file written first when given.
    void oeffne(const QByteArray &grenzen = {})
    {
        // Without limits no file is written here and the screen starts with its standard table.
        // Otherwise the file must be in place before the click that builds the screen.
        if (!grenzen.isEmpty()) {
            QDir().mkpath(CONFIG_DIR());
            schreibe(DIKTAT_CONFIG_FILE(), grenzen);
        }
        klicke(u"Diktat (Fehler)"_s);
        // A failed ASSERT leaves only this helper; the calling test would carry on.
        ASSERT_NE(finde(u"DiktatGUI"_s), nullptr);
    }

    QLineEdit *feld(const QString &name) const { return finde<QLineEdit>(name); }
    QString note() const { return finde<QLabel>(u"lbl_note"_s)->text(); }
    QString status() const { return finde<QLabel>(u"lbl_calc_status"_s)->text(); }
    QString info() const { return finde<QLabel>(u"lbl_info"_s)->text(); }
    QString journal() const { return QDir(home()).filePath(u".zensomat/diktat_export.csv"_s); }
    QList<QStringList> journalzeilen() const { return lies_csv(lies(journal())); }

    // Types name and error count, then presses the button. A valid count also appends a row to the
    // journal, so the number of calls matters to tests that count rows.
    void berechne(const QString &fehler, const QString &name = u"Ben"_s)
    {
        tippe(feld(u"e_name"_s), name);
        tippe(feld(u"e_fehler"_s), fehler);
        klicke(u"Note berechnen"_s);
    }

    void schreibe_journal(const QByteArray &inhalt)
    {
        // The folder may not exist yet when nothing has been saved.
        QDir().mkpath(QFileInfo(journal()).absolutePath());
        schreibe(journal(), inhalt);
    }

    // The distribution window's texts beside its table.
    static QStringList texte_ausser_tabelle(QWidget *fenster)
    {
        QStringList texte;
        for (QLabel *l : fenster->findChildren<QLabel *>())
            texte << l->text();
        return texte;
    }
};

TEST_F(Diktatbildschirm, StartetMitStandardgrenzenUndArten)
{
    oeffne();
    EXPECT_EQ(feld(u"e_fehler"_s)->text(), u"0"_s);
    EXPECT_EQ(note(), u"–"_s);
    EXPECT_EQ(status(), u"Noch nicht berechnet"_s);
    // Each value is the highest error count that still earns its grade: 2.5 errors are above 2≤2.0
    // but within 2-≤2.5, so they give "2-".
    EXPECT_EQ(info(),
        u"Fehlergrenzen:  1≤0.0   1-≤0.5   2+≤1.0   2≤2.0   2-≤2.5   3+≤3.0   3≤5.5   3-≤6.5   "
        "4+≤7.0   4≤9.5   4-≤10.5   5+≤11.5   5≤14.5   5-≤15.5   6≤16.0"_s);
    auto *art = finde<QComboBox>(u"cmb_art"_s);
    ASSERT_NE(art, nullptr);
    EXPECT_FALSE(art->isEditable());
    QStringList arten;
    for (int i = 0; i < art->count(); ++i)
        arten << art->itemText(i);
    EXPECT_EQ(arten,
        (QStringList {u"klassisches Diktat"_s, u"Umdrehdiktat"_s, u"Schleichdiktat"_s,
            u"Hördiktat"_s, u"anderes"_s}));
    // A screen reader names each field by its caption.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(feld(u"e_thema"_s))->text(QAccessible::Name),
        u"Thema:"_s);
    EXPECT_EQ(art->accessibleName(), u"Art:"_s);
}

TEST_F(Diktatbildschirm, KommazahlWirdBerechnetUndInsJournalGeschrieben)
{
    oeffne();
    auto *art = finde<QComboBox>(u"cmb_art"_s);
    // Counted from 0 in the order checked in the test before, so 3 is "Hördiktat".
    art->setCurrentIndex(3);
    tippe(feld(u"e_thema"_s), u"  Der Igel "_s);
    // The comma is accepted as decimal sign, while the label and the journal show a point.
    berechne(u"2,5"_s);
    EXPECT_EQ(note(), u"gut (2-)  –  2.5 Fehler"_s);
    EXPECT_EQ(status(), u"Note berechnet"_s);
    QTest::keyClick(feld(u"e_fehler"_s), Qt::Key_Backspace);
    // An emptied name and a topic of blanks alone are both written as "-" in the second row.
    tippe(feld(u"e_name"_s), u""_s);
    tippe(feld(u"e_thema"_s), u" "_s);
    tippe(feld(u"e_fehler"_s), u"5"_s);
    // Return in the field calculates just as the button does.
    QTest::keyClick(feld(u"e_fehler"_s), Qt::Key_Return);
    EXPECT_EQ(note(), u"befriedigend (3)  –  5.0 Fehler"_s);
    EXPECT_EQ(status(), u"Note berechnet"_s);

    EXPECT_TRUE(
        lies(journal()).startsWith("Datum;Name;Diktat-Thema;Art;Fehler;Note;Beschreibung\r\n"));
    const auto zeilen = journalzeilen();
    // The heading and the two calculations.
    ASSERT_EQ(zeilen.size(), 3);
    // mid(1) leaves out the date column, which depends on when the test runs. The topic has lost
    // the blanks typed around it.
    EXPECT_EQ(zeilen[1].mid(1),
        (QStringList {u"Ben"_s, u"Der Igel"_s, u"Hördiktat"_s, u"2.5"_s, u"2-"_s, u"gut (2-)"_s}));
    // 5 errors are above 3+≤3.0 and within 3≤5.5, hence "3". The kind chosen for the first row
    // still applies.
    EXPECT_EQ(zeilen[2].mid(1),
        (QStringList {u"-"_s, u"-"_s, u"Hördiktat"_s, u"5.0"_s, u"3"_s, u"befriedigend (3)"_s}));
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Diktatbildschirm, NegativeOderFalscheFehlerzahlWirdAbgelehnt)
{
    oeffne();
    // Both inputs go into the same open screen, so the boxes are cleared per pass. A refused input
    // must leave grade and status untouched and must not create a journal.
    for (const auto &[eingabe, text] : {
             std::pair {u"-1"_s, u"Fehlerzahl darf nicht negativ sein."_s},
             std::pair {u"zwei"_s, u"„zwei“ ist keine gültige Zahl."_s},
         }) {
        meldungen.clear();
        berechne(eingabe);
        ASSERT_EQ(meldungen.size(), 1) << eingabe.toStdString();
        EXPECT_EQ(meldungen[0].titel, u"Fehler"_s);
        EXPECT_EQ(meldungen[0].text, text);
        EXPECT_EQ(note(), u"–"_s);
        EXPECT_EQ(status(), u"Noch nicht berechnet"_s);
    }
    EXPECT_FALSE(QFile::exists(journal()));
}

TEST_F(Diktatbildschirm, ArtWaehlenMachtDieNoteVeraltet)
{
    oeffne();
    berechne(u"1"_s);
    ASSERT_EQ(status(), u"Note berechnet"_s);
    // setCurrentIndex would not send activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit finde<QComboBox>(u"cmb_art"_s)->activated(2);
    EXPECT_EQ(status(), u"Noch nicht berechnet"_s);
}

TEST_F(Diktatbildschirm, NotenspiegelZaehltDasJournal)
{
    oeffne();
    // No journal at all and a journal with nothing but its heading get different messages.
    menue(u"📊  Notenspiegel anzeigen"_s);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Leer"_s);
    EXPECT_EQ(meldungen[0].text, u"Noch keine Diktat-Ergebnisse vorhanden."_s);

    schreibe_journal("Datum;Name;Diktat-Thema;Art;Fehler;Note;Beschreibung\r\n");
    menue(u"📊  Notenspiegel anzeigen"_s);
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[1].text, u"Keine gültigen Noten in der Datei gefunden."_s);

    // An empty grade counts as 6; a "0" counts in the total but in no row.
    schreibe_journal("Datum;Name;Diktat-Thema;Art;Fehler;Note;Beschreibung\r\n"
                     "01.02.2025 08:00;A;T;anderes;2.0;2;gut (2)\r\n"
                     "01.02.2025 08:00;B;T;anderes;2.0;;\r\n"
                     "01.02.2025 08:00;C;T;anderes;2.0;0;x\r\n"
                     "01.02.2025 08:00;D;T;anderes;2.0;2-;gut (2-)\r\n");
    menue(u"📊  Notenspiegel anzeigen"_s);
    // Still the two boxes from before: this time a window opens instead.
    EXPECT_EQ(meldungen.size(), 2);
    const auto offen = fenster(u"📊 Notenspiegel – Diktate"_s);
    ASSERT_EQ(offen.size(), 1);
    // The two figures have different bases. The average takes the grades 2, 6 and 2, so 10 / 3 =
    // 3.33, and leaves the "0" out; the share divides by all four rows, so 1 / 4 = 25.0 %.
    EXPECT_EQ(texte_ausser_tabelle(offen[0]),
        (QStringList {u"📊  Notenspiegel – Diktate"_s, u"Durchschnitt: 3.33"_s,
            u"Anteil Noten 5 und 6: 25.0 %"_s}));
    // "2" and "2-" share the row for 2, giving 2 of 4 or 50.0 %. Because of the "0" the counts add
    // up to 3 and the percentages to 75.
    EXPECT_EQ(spiegel_zellen(offen[0]),
        (QList<QStringList> {{u"1"_s, u"0"_s, u"0.0 %"_s}, {u"2"_s, u"2"_s, u"50.0 %"_s},
            {u"3"_s, u"0"_s, u"0.0 %"_s}, {u"4"_s, u"0"_s, u"0.0 %"_s},
            {u"5"_s, u"0"_s, u"0.0 %"_s}, {u"6"_s, u"1"_s, u"25.0 %"_s}}));
}

TEST_F(Diktatbildschirm, UnlesbaresJournalMeldetEinenFehler)
{
    oeffne();
    // A lone FC byte is "ü" in Latin-1 but not valid UTF-8, so reading fails as a whole instead of
    // showing a garbled name.
    schreibe_journal("Datum;Name\r\n01.02.2025 08:00;M\xFCller;T;a;1;2;gut\r\n");
    menue(u"📊  Notenspiegel anzeigen"_s);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Fehler"_s);
    EXPECT_TRUE(meldungen[0].text.startsWith(u"Der Notenspiegel konnte nicht gelesen werden:"_s));
    EXPECT_TRUE(fenster(u"📊 Notenspiegel – Diktate"_s).isEmpty());

    // A folder in the journal's place: neither window nor crash, and the
    // reset says it could not delete it.
    QFile::remove(journal());
    QDir().mkpath(journal());
    menue(u"📊  Notenspiegel anzeigen"_s);
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[1].titel, u"Fehler"_s);
    antworten = {Antwort::Ja};
    menue(u"🔁  Notenspiegel zurücksetzen"_s);
    // Two boxes from the attempts to show the distribution, then the question and the error that
    // follows the Ja.
    ASSERT_EQ(meldungen.size(), 4);
    EXPECT_EQ(meldungen[2].art, MeldungsArt::Frage);
    EXPECT_EQ(meldungen[3].titel, u"Fehler"_s);
    EXPECT_TRUE(meldungen[3].text.startsWith(u"Die Datei konnte nicht gelöscht werden:"_s));
    EXPECT_TRUE(QFileInfo(journal()).isDir());
}

TEST_F(Diktatbildschirm, ZuruecksetzenNachDemLoeschenAuchWennDasJournalSchonFehlt)
{
    oeffne();
    // The first pass deletes the journal normally; in the second it vanishes while the question is
    // open. Both must end with the same report, as the journal is gone either way.
    for (const bool verschwindet : {false, true}) {
        SCOPED_TRACE(verschwindet);
        // Writes the journal anew, since the pass before removed it.
        berechne(u"3"_s);
        meldungen.clear();
        // Starts as true, so the check at the end also fails if the report never comes.
        bool journal_beim_bericht = true;
        // This observer takes the place of the fixture's, so it has to collect the boxes and give
        // the answers itself. It is set again in each pass because it refers to that pass's local
        // variable.
        setze_meldungsbeobachter([&](MeldungsArt art, const QString &titel, const QString &text) {
            meldungen.append({art, titel, text});
            // Another program may remove the journal while the question is open.
            if (art == MeldungsArt::Frage && verschwindet)
                QFile::remove(journal());
            if (titel == u"Zurückgesetzt"_s)
                journal_beim_bericht = QFile::exists(journal());
            return Antwort::Ja;
        });
        menue(u"🔁  Notenspiegel zurücksetzen"_s);
        ASSERT_EQ(meldungen.size(), 2);
        EXPECT_EQ(meldungen[1].titel, u"Zurückgesetzt"_s);
        // Reported only once the journal is gone.
        EXPECT_FALSE(journal_beim_bericht);
    }
}

TEST_F(Diktatbildschirm, NichtSchreibbaresJournalZeigtDieNoteTrotzdem)
{
    oeffne();
    QDir().mkpath(journal()); // a folder where the journal should be
    berechne(u"2"_s);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Fehler"_s);
    EXPECT_TRUE(meldungen[0].text.contains(u"diktat_export.csv"_s));
    // The grade is shown although its row could not be saved, but the status does not change to
    // "Note berechnet".
    EXPECT_EQ(note(), u"gut (2)  –  2.0 Fehler"_s);
    EXPECT_EQ(status(), u"Noch nicht berechnet"_s);
}

TEST_F(Diktatbildschirm, FarbeJeNote)
{
    oeffne();
    // Error counts chosen to fall within the plain grades of the standard table: 9 lies above
    // 4+≤7.0 and within 4≤9.5. 20 is beyond the last limit of 16.0 and still gives 6. Two
    // neighbouring grades share one colour.
    const struct
    {
        const char *fehler;
        int note;
        std::size_t farbe; // in NOTENFARBEN
    } faelle[] = {
        {"0", 1, 0},
        {"2", 2, 0},
        {"5", 3, 1},
        {"9", 4, 1},
        {"14", 5, 2},
        {"20", 6, 2},
    };
    auto *anzeige = finde<QLabel>(u"lbl_note"_s);
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.fehler);
        berechne(QString::fromLatin1(fall.fehler));
        // The bracket is left open in the pattern, so a grade with plus or minus would match as
        // well.
        EXPECT_TRUE(note().contains(u"(%1"_s.arg(fall.note))) << note().toStdString();
        EXPECT_EQ(
            anzeige->palette().color(QPalette::WindowText), QColor(QRgb(NOTENFARBEN[fall.farbe])));
    }
}

TEST_F(Diktatbildschirm, ZuruecksetzenFragtUndLoeschtDasJournal)
{
    oeffne();
    // Without a journal there is nothing to ask about: a notice appears and no question.
    menue(u"🔁  Notenspiegel zurücksetzen"_s);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Info"_s);
    EXPECT_EQ(meldungen[0].text, u"Noch keine Diktat-Ergebnisse vorhanden."_s);

    // Two rows, which the question has to count correctly below.
    berechne(u"3"_s);
    berechne(u"4"_s);
    // Closing the box must mean the same as Nein, so the journal is still there for the next pass
    // and for the Ja that follows.
    for (const Antwort antwort : {Antwort::Nein, Antwort::Geschlossen}) {
        meldungen.clear();
        antworten = {antwort};
        menue(u"🔁  Notenspiegel zurücksetzen"_s);
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_EQ(meldungen[0].art, MeldungsArt::Frage);
        EXPECT_EQ(meldungen[0].titel, u"Zurücksetzen"_s);
        // The question's words first, then what goes: the journal and its rows.
        EXPECT_EQ(meldungen[0].text,
            u"Möchtest du die Diktat-Ergebnisse (CSV) löschen?\n\nGelöscht wird das "
            "Diktat-Journal diktat_export.csv mit 2 Einträgen."_s);
        EXPECT_TRUE(QFile::exists(journal()));
    }

    meldungen.clear();
    antworten = {Antwort::Ja};
    menue(u"🔁  Notenspiegel zurücksetzen"_s);
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[1].titel, u"Zurückgesetzt"_s);
    EXPECT_EQ(meldungen[1].text, u"Die Datei wurde gelöscht."_s);
    EXPECT_FALSE(QFile::exists(journal()));
    // The screen is back to its first state: with the journal gone the distribution has nothing to
    // show.
    menue(u"📊  Notenspiegel anzeigen"_s);
    EXPECT_EQ(meldungen.last().text, u"Noch keine Diktat-Ergebnisse vorhanden."_s);
}

// Opens the dictation screen and then its window for the limits. The fields are found by number,
// in the order of the table.
class Grenzendialog : public Diktatbildschirm
{
protected:
    void oeffne_dialog(const QByteArray &grenzen = {})
    {
        oeffne(grenzen);
        klicke(u"Notengrenzen"_s);
        const auto offen = fenster<DiktatGrenzenDialog>(u"Notengrenzen (Fehler)"_s);
        // Exactly one window may be open, as dialog points to the first one found.
        ASSERT_EQ(offen.size(), 1);
        dialog = offen[0];
    }

    QList<QLineEdit *> eintraege() const
    {
        QList<QLineEdit *> felder;
        // The fields are named note_1, note_2 and so on; the first number without a field ends the
        // loop. An empty table gives an empty list.
        for (int i = 1; QLineEdit *f = dialog->findChild<QLineEdit *>(u"note_%1"_s.arg(i)); ++i)
            felder << f;
        return felder;
    }

    QStringList beschriftungen() const
    {
        QStringList texte;
        for (QLabel *l : dialog->findChildren<QLabel *>()) {
            // The window's other labels do not begin with this word and are passed over.
            if (l->text().startsWith(u"Note "_s))
                texte << l->text();
        }
        return texte;
    }

    void speichere() { QTest::mouseClick(knopf(u"Speichern"_s), Qt::LeftButton); }
    // Asks by window title and not through dialog, so it also works once the window is gone.
    bool offen() const { return !fenster(u"Notengrenzen (Fehler)"_s).isEmpty(); }

    // Turns null by itself when the window is deleted, which can happen after a successful save.
    QPointer<DiktatGrenzenDialog> dialog;
};

TEST_F(Grenzendialog, ZeigtDieTabelleInIhrerReihenfolge)
{
    // Neither sorted by grade nor by value, and with a key that is no school grade: the rows must
    // keep the order of the file.
    oeffne_dialog("{\"2\": 3, \"1\": 1.5, \"Sieg\": 0}");
    EXPECT_EQ(beschriftungen(), (QStringList {u"Note 2:"_s, u"Note 1:"_s, u"Note Sieg:"_s}));
    QStringList werte;
    for (QLineEdit *f : eintraege())
        werte << f->text();
    EXPECT_EQ(werte, (QStringList {u"3.0"_s, u"1.5"_s, u"0.0"_s}));
    EXPECT_EQ(eintraege()[0]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    // Equal smallest and largest size: the window cannot be resized.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());

    // Out of order as loaded: refused until the values ascend.
    speichere();
    // The values 3.0, 1.5 and 0.0 are valid numbers, but they fall from row to row.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].text, u"Grenzen müssen aufsteigend sein (z. B. 0, 0.5, 1, 2, …)."_s);
    EXPECT_TRUE(offen());
}

TEST_F(Grenzendialog, LehntFalscheZahlenUndFallendeWerteAb)
{
    oeffne_dialog();
    // Compared again at the end: neither refused save may touch the file.
    const QByteArray vorher = lies(DIKTAT_CONFIG_FILE());
    // Index 3 is the fourth row, "2", after "1", "1-" and "2+".
    tippe(eintraege()[3], u"zwei"_s);
    speichere();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Fehler"_s);
    EXPECT_EQ(meldungen[0].text, u"Bitte gültige Zahlen eingeben (z. B. 1.5)."_s);

    // With a comma this is a valid number, so now the order is what counts: 0.9 is below the 1.0
    // of "2+" in the row above.
    tippe(eintraege()[3], u"0,9"_s);
    speichere();
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[1].text, u"Grenzen müssen aufsteigend sein (z. B. 0, 0.5, 1, 2, …)."_s);
    EXPECT_TRUE(offen());
    EXPECT_EQ(lies(DIKTAT_CONFIG_FILE()), vorher);
}

TEST_F(Grenzendialog, GleicheNachbarnWerdenGespeichertUndGelten)
{
    oeffne_dialog();
    // "2+" and "2" both at 1: one error gives the earlier grade.
    tippe(eintraege()[3], u" 1 "_s);
    speichere();
    EXPECT_TRUE(meldungen.isEmpty());
    // The window may close only once the event loop runs, so this waits for it.
    QTRY_VERIFY(!offen());
    // The blanks around the input are dropped and the 1 is stored as 1.0.
    EXPECT_TRUE(lies(DIKTAT_CONFIG_FILE()).contains("  \"2\": 1.0,\n"));
    EXPECT_TRUE(info().contains(u"2+≤1.0   2≤1.0   2-≤2.5"_s));

    berechne(u"1"_s);
    EXPECT_EQ(note(), u"gut (2+)  –  1.0 Fehler"_s);
    // 1.5 is above both limits of 1.0, and the next one, 2-≤2.5, holds it.
    berechne(u"1,5"_s);
    EXPECT_EQ(note(), u"gut (2-)  –  1.5 Fehler"_s);
}

TEST_F(Grenzendialog, LeereTabelleZeigtKeineZeilenUndSpeichertLeer)
{
    // An empty object is a table in its own right and is not replaced by the standard limits.
    oeffne_dialog("{}");
    EXPECT_EQ(info(), u"Fehlergrenzen:  "_s);
    EXPECT_TRUE(eintraege().isEmpty());
    speichere();
    EXPECT_TRUE(meldungen.isEmpty());
    QTRY_VERIFY(!offen());
    EXPECT_EQ(lies(DIKTAT_CONFIG_FILE()), QByteArray("{\n}"));
    // With no limit to stay within, even 0 errors end at the worst grade.
    berechne(u"0"_s);
    EXPECT_EQ(note(), u"ungenügend (6)  –  0.0 Fehler"_s);
}

TEST_F(Grenzendialog, MisslungenesSpeichernLaesstDieDateiUndSagtWarum)
{
    oeffne_dialog("{\"1\": 0, \"2\": 4}");
    const QByteArray vorher = lies(DIKTAT_CONFIG_FILE());
    // 5 after 0 is a valid, ascending value, so that the save can fail only at the writing.
    tippe(eintraege()[1], u"5"_s);
    {
        // The limit lasts as long as this variable. The inner block ends it before the checks read
        // files again.
        const Dateigrenze grenze(10); // the disk fills up half-way through
        speichere();
    }
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(
        meldungen[0].text.startsWith(u"Die Notengrenzen konnten nicht gespeichert werden:\n"_s));
    EXPECT_TRUE(offen());
    EXPECT_EQ(lies(DIKTAT_CONFIG_FILE()), vorher);
    // The screen still shows the old 4.0: new limits do not apply before they are stored.
    EXPECT_TRUE(info().contains(u"2≤4.0"_s));
}
