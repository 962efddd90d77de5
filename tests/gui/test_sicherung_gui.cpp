/*
 * Plays through making a backup, restoring it, the reminder, and closing a school year with a look
 * into its archive. The actions return while their password dialog is still open, so a test starts
 * one, waits for the dialog, types into whatever has the focus and then waits for a message or an
 * opened file. The file choice is replaced by a fixed path, and questions are answered from
 * antworten; with that list empty, a question counts as closed unanswered. The contents of the
 * journal on disk show whether an action really took place.
 */
#include "config/einstellungen.h"
#include "config/orte.h"
#include "guihilfe.h"
#include "sicherung/sicherung.h"
#include "sicherung/ui/passwort_dialog.h"
#include "sicherung/ui/sicherung_aktionen.h"

#include <QDir>
#include <QFileInfo>

using namespace zensomat;

class SicherungsFenster : public MitHauptfenster
{
protected:
    void SetUp() override
    {
        MitHauptfenster::SetUp();
        // gewaehlt is read at the time of the call, not copied here, so a test may still change
        // the path.
        setze_dateiwahl(
            [this](QWidget *, const QString &, const QString &, bool) { return gewaehlt; });
    }

    void TearDown() override
    {
        // Also drops the choice that a test has put in place itself, which may refer to that
        // test's local variables.
        setze_dateiwahl({});
        MitHauptfenster::TearDown();
    }

    PasswortDialog *dialog() const { return root->findChild<PasswortDialog *>(); }

    // The question is open and has the keyboard.
    void warte_auf_dialog() const
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return dialog() != nullptr; }, 5000));
        // Being open is not enough: tippe_hier() types into the focused widget, and without an
        // active dialog the keys would go elsewhere.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == dialog(); }));
    }
    QLineEdit *feld(const QString &name) const
    {
        return dialog() ? dialog()->findChild<QLineEdit *>(name) : nullptr;
    }

    // Types into the focused field, as the teacher would.
    static void tippe_hier(const QString &text, Qt::Key abschluss)
    {
        QWidget *ziel = QApplication::focusWidget();
        ASSERT_NE(ziel, nullptr);
        QTest::keyClicks(ziel, text);
        // The focus is asked for again, as the closing key belongs to the widget that has it after
        // typing. In the dialog for a new password, Return in the first field moves on to the
        // repetition and there it submits.
        QTest::keyClick(QApplication::focusWidget(), abschluss);
    }

    bool gemeldet(const QString &anfang) const
    {
        // Compares only the beginning, since some messages end in a path.
        return std::any_of(meldungen.cbegin(), meldungen.cend(),
            [&](const Meldung &m) { return m.text.startsWith(anfang); });
    }

    // Set while the fixture is being built, before SetUp() runs, so home() must already be valid
    // then.
    QString gewaehlt = QDir(home()).filePath(u"stick.zsi"_s);
};

TEST_F(SicherungsFenster, PasswortZweimalVerschiedenWirdAbgelehnt)
{
    schreibe(QDir(home()).filePath(u".zensomat/noten_export.csv"_s), "Kopf\r\nZeile\r\n");
    sicherung_erstellen(root.get(), kleinste_grenzen());
    warte_auf_dialog();
    EXPECT_TRUE(dialog()->isModal());
    EXPECT_EQ(feld(u"passwort"_s)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(QApplication::focusWidget(), feld(u"passwort"_s));

    tippe_hier(u"Apfelbaum-42"_s, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), feld(u"wiederholung"_s));
    tippe_hier(u"Apfelbaum-43"_s, Qt::Key_Return);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].text, u"Die beiden Passwörter stimmen nicht überein."_s);
    ASSERT_NE(dialog(), nullptr) << "the question stays open";
    // Both fields are emptied, so the next attempt starts again in the first one without a click.
    EXPECT_TRUE(feld(u"passwort"_s)->text().isEmpty());
    EXPECT_TRUE(feld(u"wiederholung"_s)->text().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(gewaehlt));

    // Too short, though typed twice alike.
    tippe_hier(u"kurz"_s, Qt::Key_Return);
    // Four characters against a minimum of eight; the pair of entries yields one message, not two.
    tippe_hier(u"kurz"_s, Qt::Key_Return);
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_TRUE(meldungen[1].text.startsWith(u"Das Passwort muss mindestens 8 Zeichen"_s));

    tippe_hier(u"Apfelbaum-42"_s, Qt::Key_Return);
    tippe_hier(u"Apfelbaum-42"_s, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gemeldet(u"Sicherung gespeichert: "_s); }, 5000));
    EXPECT_EQ(
        meldungen.last().text, u"Sicherung gespeichert: "_s + QDir::toNativeSeparators(gewaehlt));
    // config.ini and the journal; the tables were never saved.
    EXPECT_EQ(lies_sicherung(gewaehlt, "Apfelbaum-42").size(), 2);
    for (const Meldung &m : std::as_const(meldungen))
        EXPECT_FALSE(m.text.contains(u"Apfelbaum"_s));
    // The date of the backup is remembered, never the password.
    EXPECT_TRUE(letzte_sicherung(load_app_config()).has_value());
    EXPECT_FALSE(lies(CONFIG_INI_FILE()).contains("Apfelbaum"));
}

TEST_F(SicherungsFenster, WiederherstellenFragtMitNeinAlsVorgabe)
{
    const QString journal = QDir(home()).filePath(u".zensomat/noten_export.csv"_s);
    schreibe(journal, "Kopf\r\nAlt\r\n");
    erstelle_sicherung(gewaehlt, programmdateien(), "Apfelbaum-42", kleinste_grenzen());
    schreibe(journal, "Kopf\r\nNeu\r\nNeu\r\n");

    const auto wiederherstellen = [&] {
        sicherung_wiederherstellen(root.get(), [] {});
        warte_auf_dialog();
        // Restoring asks for the password once, so a single Return submits. feld() also gives null
        // without a dialog, which is why the wait comes first.
        EXPECT_EQ(feld(u"wiederholung"_s), nullptr);
        tippe_hier(u"Apfelbaum-42"_s, Qt::Key_Return);
    };
    // Closed unanswered: nothing is replaced.
    wiederherstellen();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !meldungen.isEmpty() && meldungen.last().art == MeldungsArt::Frage; }, 5000));
    EXPECT_TRUE(meldungen.last().text.contains(u"csv/noten_export.csv: "_s));
    // The journal on disk has two lines below its header, the one in the backup has one; the
    // question names the count before anything is replaced.
    EXPECT_TRUE(meldungen.last().text.contains(u", 2 Zeilen → "_s));
    EXPECT_EQ(lies(journal), "Kopf\r\nNeu\r\nNeu\r\n");

    antworten = {Antwort::Ja};
    wiederherstellen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gemeldet(u"Die Sicherung wurde wieder"_s); }, 5000));
    EXPECT_EQ(lies(journal), "Kopf\r\nAlt\r\n");
}

TEST_F(SicherungsFenster, ErinnerungNimmtDerTastaturNichts)
{
    schreibe(QDir(home()).filePath(u".zensomat/noten_export.csv"_s), "Kopf\r\nZeile\r\n");
    view->wechsel_modus(u"punkte"_s);
    auto *name = root->findChild<QLineEdit *>();
    ASSERT_NE(name, nullptr);
    name->setFocus();
    // The day is passed in, so the result does not depend on the clock.
    zeige_sicherungserinnerung(root.get(), QDate(2027, 1, 15));
    auto *hinweis = root->findChild<QWidget *>(u"Sicherungserinnerung"_s);
    ASSERT_NE(hinweis, nullptr);
    EXPECT_TRUE(hinweis->isVisible());
    // Shown on screen, the note has taken nothing from the main window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hinweis));
    // Checked only after the note is exposed, because a window that grabs the keyboard does so
    // when it appears; an earlier check could pass too soon.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == root.get(); }));
    QTest::keyClicks(QApplication::focusWidget(), u"Ada"_s);
    EXPECT_EQ(name->text(), u"Ada"_s);
    EXPECT_EQ(QApplication::activeWindow(), root.get());
}

TEST_F(SicherungsFenster, SchuljahrAbschliessenUndDasArchivAnsehen)
{
    const QString journal = QDir(home()).filePath(u".zensomat/noten_export.csv"_s);
    const QByteArray zeilen = "Datum;Name;Fach;Punkte;Note;Beschreibung\r\n"
                              "07.03.2026 14:05;Ada;Mathe;37.5;2-;gut\r\n";
    schreibe(journal, zeilen);
    int gewaehlt_mal = 0;
    // Replaces the fixture's choice with one that returns the same path but counts its calls, to
    // prove that no file is asked for before the question is answered.
    setze_dateiwahl([&](QWidget *, const QString &, const QString &, bool) {
        ++gewaehlt_mal;
        return gewaehlt;
    });

    // The question comes first, and closing it ends everything.
    schuljahr_abschliessen(
        root.get(), [] {}, kleinste_grenzen());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].art, MeldungsArt::Frage);
    EXPECT_EQ(gewaehlt_mal, 0);
    EXPECT_EQ(lies(journal), zeilen);

    antworten = {Antwort::Ja};
    bool ersetzt = false;
    schuljahr_abschliessen(
        root.get(), [&] { ersetzt = true; }, kleinste_grenzen());
    warte_auf_dialog();
    tippe_hier(u"Apfelbaum-42"_s, Qt::Key_Return);
    tippe_hier(u"Apfelbaum-42"_s, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gemeldet(u"Archiv gespeichert: "_s); }, 5000));
    EXPECT_TRUE(ersetzt);
    // The journal is removed once the archive is written; its line is read back from the archive
    // below.
    EXPECT_FALSE(QFileInfo::exists(journal));

    archiv_ansehen(root.get());
    warte_auf_dialog();
    tippe_hier(u"Apfelbaum-42"_s, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !geoeffnet.isEmpty(); }, 5000));
    const QString bericht = geoeffnet.constFirst().second;
    EXPECT_TRUE(bericht.endsWith(u"/gesamt_export.pdf"_s));
    // The archive is laid out as a CSV file beside the report, in a folder of its own and not in
    // that of the current year.
    EXPECT_TRUE(lies(QFileInfo(bericht).dir().filePath(u"gesamt_export.csv"_s)).contains("Ada"));
    EXPECT_FALSE(QFileInfo::exists(journal)) << "the current year stays empty";
    // The folder outlives the viewing, so the test clears it away itself.
    QFileInfo(bericht).dir().removeRecursively();
}
