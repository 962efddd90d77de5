/*
 * Drives the percentage dialog through the main window as a user would: clicks buttons by their
 * text, types into the fields and then looks at four places, namely the fields, the recorded
 * messages, the table file and the labels of the points screen behind the dialog. Tests start from
 * the built-in limits unless they pass table bytes to `oeffne`, which have to be on disk before
 * the dialog is built. Once it is open, `dialog` is the handle that the field helpers work on, and
 * it turns null when the dialog is destroyed.
 */
#include "config/orte.h"
#include "grading/schluessel.h"
#include "guihilfe.h"
#include "points/prozent_dialog.h"

#include <QDir>
#include <QPointer>

using namespace Qt::StringLiterals;
using namespace zensomat;

class Prozentdialog : public MitHauptfenster
{
protected:
    // Opens the points screen, with the table file written first when given.
    void oeffne(const QByteArray &tabelle = {})
    {
        if (!tabelle.isEmpty()) {
            QDir().mkpath(CONFIG_DIR());
            schreibe(CONFIG_FILE(), tabelle);
        }
        klicke(u"Lernzielkontrolle (Punkte)"_s);
        klicke(u"Prozente ändern"_s);
        const auto offen = fenster<ProzentDialog>(u"Prozente ändern"_s);
        // An ASSERT in a helper leaves only the helper. After a failure here the test body still
        // runs on, with `dialog` null.
        ASSERT_EQ(offen.size(), 1);
        dialog = offen[0];
    }

    QLineEdit *eintrag(int note) const
    {
        // The fields are found by object name, "note_1" for grade 1; a name that does not exist
        // gives a null pointer.
        return dialog->findChild<QLineEdit *>(u"note_%1"_s.arg(note));
    }

    QStringList werte() const
    {
        QStringList texte;
        for (int note = 1; note <= 6; ++note)
            texte << eintrag(note)->text();
        return texte;
    }

    void speichere() { QTest::mouseClick(knopf(u"Speichern"_s), Qt::LeftButton); }
    QString info() const { return finde<QLabel>(u"lbl_info"_s)->text(); }
    bool offen() const { return !fenster(u"Prozente ändern"_s).isEmpty(); }

    // A QPointer clears itself when the object is deleted, so `!dialog` means destroyed, not
    // merely hidden. Tests wait for that with qWaitFor, which keeps the event loop running so that
    // a deferred deletion can take place.
    QPointer<ProzentDialog> dialog;
};

TEST_F(Prozentdialog, ZeigtWerteMitEinerStelleModal)
{
    oeffne();
    EXPECT_EQ(
        werte(), (QStringList {u"98.0"_s, u"80.0"_s, u"65.0"_s, u"48.0"_s, u"21.0"_s, u"0.0"_s}));
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->parentWidget(), view->content);

    // Once active, the dialog holds the focus itself, no field does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));
    QWidget *fokus = QApplication::focusWidget();
    // The streamed text is evaluated only when the expectation fails, and then `fokus` is not
    // null, so the dereference is never reached with a null pointer.
    EXPECT_TRUE(fokus == nullptr || fokus == dialog) << fokus->objectName().toStdString();
}

TEST_F(Prozentdialog, SpeichertWieAngezeigtUndDerBildschirmRechnetDamit)
{
    // 97.25 shows as 97.2 (a tie goes to the even digit) and is saved so; the
    // extra grade 7 is not shown and not saved.
    oeffne(R"({"1": 97.25, "2": 80, "3": 65, "4": 48, "5": 21, "6": 0, "7": 99})");
    EXPECT_EQ(eintrag(1)->text(), u"97.2"_s);
    // Input may use a decimal comma and have blanks around it: " 90,5 " has to come out as 90.5.
    tippe(eintrag(2), u" 90,5 "_s);
    tippe(eintrag(6), u"-0,4"_s);
    speichere();
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog; }));
    // The comparison is byte for byte, so it also fixes the layout: keys in grade order, two
    // blanks of indentation, one decimal even for whole numbers, and no newline at the end.
    EXPECT_EQ(lies(CONFIG_FILE()),
        QByteArray("{\n  \"1\": 97.2,\n  \"2\": 90.5,\n  \"3\": 65.0,\n"
                   "  \"4\": 48.0,\n  \"5\": 21.0,\n  \"6\": -0.4\n}"));
    // The summary line drops the decimals: 90.5 appears as 90, and -0.4 as 0 without a minus sign.
    EXPECT_EQ(info(), u"Prozentgrenzen:  1:97  2:90  3:65  4:48  5:21  6:0"_s);

    // 90 % lay in grade 2 before; now it is grade 3's top quarter.
    tippe(finde<QLineEdit>(u"e_punkte"_s), u"45"_s);
    // 45 of 50 points are 90 %, just under the new limit of 90.5. Grade 3 now spans 65 to 90.5,
    // and its top quarter starts at 65 + 0.75 * 25.5 = 84.125, hence the plus.
    klicke(u"Note berechnen"_s);
    EXPECT_EQ(finde<QLabel>(u"lbl_note"_s)->text(), u"befriedigend (3+)"_s);
}

TEST_F(Prozentdialog, SpeichernLaesstAngezeigteNoteStehen)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    tippe(finde<QLineEdit>(u"e_punkte"_s), u"40"_s);
    klicke(u"Note berechnen"_s);
    klicke(u"Prozente ändern"_s);
    dialog = fenster<ProzentDialog>(u"Prozente ändern"_s).value(0);
    tippe(eintrag(2), u"85"_s);
    speichere();
    // 40 of 50 points are exactly 80 %, a 2- under the old table. The new limit of 85 would make
    // it a 3, but the label changes only with the next calculation.
    EXPECT_EQ(finde<QLabel>(u"lbl_note"_s)->text(), u"gut (2-)"_s);
    EXPECT_EQ(finde<QLabel>(u"lbl_calc_status"_s)->text(), u"Note berechnet"_s);
}

TEST_F(Prozentdialog, WeistFalscheWerteAbUndBleibtOffen)
{
    // Each case spoils one field of the default table. The limits must fall strictly, so 80 for
    // grade 3 is refused because grade 2 already has 80, and 79,9 for grade 1 because it lies
    // below it. 1e999 is too large for a double and counts as no number.
    const struct
    {
        int note;
        QString wert;
        QString text;
    } faelle[] = {
        {3, u"abc"_s, u"Bitte gültige Zahlen eingeben."_s},
        {3, u""_s, u"Bitte gültige Zahlen eingeben."_s},
        {3, u"1e999"_s, u"Bitte gültige Zahlen eingeben."_s},
        {3, u"80"_s, u"Grenzen müssen fallend sein (1 > 2 > 3 ...)."_s},
        {6, u"21"_s, u"Grenzen müssen fallend sein (1 > 2 > 3 ...)."_s},
        {1, u"79,9"_s, u"Grenzen müssen fallend sein (1 > 2 > 3 ...)."_s},
    };
    oeffne();
    for (const auto &fall : faelle) {
        meldungen.clear();
        const QString vorher = eintrag(fall.note)->text();
        tippe(eintrag(fall.note), fall.wert);
        speichere();
        ASSERT_EQ(meldungen.size(), 1) << fall.wert.toStdString();
        EXPECT_EQ(meldungen[0].titel, u"Fehler"_s);
        EXPECT_EQ(meldungen[0].text, fall.text);
        EXPECT_TRUE(dialog);
        EXPECT_EQ(eintrag(fall.note)->text(), fall.wert); // kept as typed
        // Puts the valid value back, so that the next case again has exactly one wrong field and
        // its message can be attributed to it.
        tippe(eintrag(fall.note), vorher);
    }
    EXPECT_FALSE(QFile::exists(CONFIG_FILE()));
}

// Only the falling order is enforced, not a range of 0 to 100: 120 at the top and -5 at the bottom
// both pass.
TEST_F(Prozentdialog, WerteUeberHundertSindErlaubt)
{
    oeffne();
    tippe(eintrag(1), u"120"_s);
    tippe(eintrag(6), u"-5"_s);
    speichere();
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_EQ(lade_schluessel().at(1), 120.0);
}

TEST_F(Prozentdialog, NichtSchreibbareTabelleBehaeltDieAlte)
{
    oeffne();
    QDir().mkpath(CONFIG_FILE()); // a folder where the table file should be
    tippe(eintrag(1), u"95"_s);
    speichere();
    ASSERT_EQ(meldungen.size(), 1);
    // The reason names the file; the numbers are not blamed.
    EXPECT_TRUE(
        meldungen[0].text.startsWith(u"Die Prozentgrenzen konnten nicht gespeichert werden:\n"_s))
        << meldungen[0].text.toStdString();
    EXPECT_TRUE(meldungen[0].text.contains(u"noten_schluessel.json"_s));
    EXPECT_TRUE(dialog);
    // The screen still shows 98 for grade 1, not the typed 95: a failed save must not reach the
    // limits in use.
    EXPECT_EQ(info(), u"Prozentgrenzen:  1:98  2:80  3:65  4:48  5:21  6:0"_s);
}

TEST_F(Prozentdialog, AbbrechenSchliesstOhneZuSpeichern)
{
    oeffne();
    tippe(eintrag(1), u"95"_s);
    QTest::keyClick(eintrag(1), Qt::Key_Return); // Return is not bound to "Speichern"
    EXPECT_TRUE(dialog);
    QTest::mouseClick(knopf(u"Abbrechen"_s), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog; }));
    EXPECT_FALSE(QFile::exists(CONFIG_FILE()));
    EXPECT_TRUE(meldungen.isEmpty());
}
