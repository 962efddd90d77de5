/*
 * Checks the dialog that sets the folders for CSV and PDF files, and how its values reach the
 * settings in memory, APP_CONFIG, and the file config.ini. A test may first load its own
 * config.ini, opens the dialog through the menu, edits or picks folders and presses a button; then
 * memory, file and messages are compared separately, since they can differ after a failed save.
 * Folder choices are answered from the queue gewaehlt. Before the dialog is opened a second time,
 * the old one must have been deleted, which the tests await through the QPointer.
 */
#include "config/orte.h"
#include "guihilfe.h"
#include "points/journal.h"
#include "settings/speicherorte_dialog.h"

#include <QDir>
#include <QMenuBar>
#include <QPointer>

using namespace Qt::StringLiterals;
using namespace zensomat;

class Speicherorte : public MitHauptfenster
{
protected:
    void SetUp() override
    {
        MitHauptfenster::SetUp();
        // An empty string stands for a cancelled choice. The parent is checked on each call, so
        // the choice must belong to the dialog that oeffne() found.
        setze_ordnerwahl([this](QWidget *eltern, const QString &titel) {
            EXPECT_EQ(eltern, dialog.data());
            titel_der_wahl.append(titel);
            return gewaehlt.isEmpty() ? QString() : gewaehlt.takeFirst();
        });
    }

    void TearDown() override
    {
        setze_ordnerwahl({});
        MitHauptfenster::TearDown();
    }

    // Starts over with this config.ini, read as at program start.
    void mit_config(const QByteArray &inhalt)
    {
        schreibe(CONFIG_INI_FILE(), inhalt);
        // Must come before oeffne(), as the dialog takes its texts from memory.
        APP_CONFIG = load_app_config();
    }

    // Opens the dialog through the menu "Einstellungen".
    void oeffne()
    {
        const QList<QAction *> menues = root->menuBar()->actions();
        ASSERT_EQ(menues.size(), 1);
        EXPECT_EQ(menues[0]->text(), u"&Einstellungen"_s);
        const QList<QAction *> eintraege = menues[0]->menu()->actions();
        // Then the approval rule of class tests.
        ASSERT_EQ(eintraege.size(), 2);
        EXPECT_EQ(eintraege[0]->text(), u"Speicherorte (CSV / PDF)…"_s);
        EXPECT_FALSE(menues[0]->menu()->isTearOffEnabled());
        eintraege[0]->trigger();
        const auto offen = root->findChildren<SpeicherorteDialog *>();
        // Exactly one: a closed dialog that is not yet deleted would still be found here and fail
        // the test. Wait for !dialog before calling this again.
        ASSERT_EQ(offen.size(), 1);
        dialog = offen[0];
    }

    QLineEdit *feld(const QString &schluessel) const
    {
        return dialog->findChild<QLineEdit *>(schluessel);
    }

    QPushButton *dialogknopf(const QString &text, int nummer = 0) const
    {
        // Both folder rows have a button with the same text, so nummer picks among them: 0 is CSV,
        // 1 is PDF. Without a match the result is null.
        QList<QPushButton *> passend;
        for (QPushButton *k : dialog->findChildren<QPushButton *>()) {
            if (k->text() == text)
                passend.append(k);
        }
        return passend.value(nummer);
    }

    void druecke(const QString &text, int nummer = 0)
    {
        QTest::mouseClick(dialogknopf(text, nummer), Qt::LeftButton);
    }

    QString app_ordner() const { return QDir::toNativeSeparators(CONFIG_DIR()); }

    // Turns null when the dialog is deleted, so !dialog means closed and gone, while a set pointer
    // after "Speichern" means that the dialog stayed open.
    QPointer<SpeicherorteDialog> dialog;
    QStringList gewaehlt;
    QStringList titel_der_wahl;
};

TEST_F(Speicherorte, ZeigtDieOrdnerImSpeicherModalUndOhneFokus)
{
    // The dialog shows memory, not the file.
    APP_CONFIG.setze(u"paths"_s, u"pdf_dir"_s, u"/berichte"_s);
    oeffne();
    EXPECT_EQ(dialog->windowTitle(), u"Speicherorte festlegen"_s);
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->parentWidget(), root.get());
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    // Nothing was set for this key, so the default, the program's own folder, is shown.
    EXPECT_EQ(feld(u"csv_dir"_s)->text(), app_ordner());
    EXPECT_EQ(feld(u"pdf_dir"_s)->text(), u"/berichte"_s);
    QStringList texte;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        texte << label->text();
    EXPECT_EQ(texte,
        (QStringList {u"CSV-Ordner:"_s, u"PDF-Ordner:"_s,
            u"Hinweis: Bestehende Dateien bleiben an ihrem bisherigen Ort.\n"
            u"Neue Dateien werden ab jetzt in die gewählten Ordner geschrieben."_s}));
    dialog->activateWindow();
    // Without this wait the focus could still be missing or in the main window, and the next check
    // would pass without saying anything about the dialog.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));
    EXPECT_EQ(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);
}

TEST_F(Speicherorte, OrdnerwahlErsetztDenTextAbbruchLaesstIhnStehen)
{
    oeffne();
    QLineEdit *csv = feld(u"csv_dir"_s);
    tippe(csv, u"von Hand"_s);
    // gewaehlt is still empty, so the choice returns an empty string. The cancelled call is
    // recorded too, hence three titles for two chosen folders.
    druecke(u"Ordner wählen…"_s, 0); // cancelled
    EXPECT_EQ(csv->text(), u"von Hand"_s);
    gewaehlt = {u"/gewählt/csv"_s, u"/gewählt/pdf"_s};
    druecke(u"Ordner wählen…"_s, 0);
    druecke(u"Ordner wählen…"_s, 1);
    EXPECT_EQ(csv->text(), u"/gewählt/csv"_s);
    EXPECT_EQ(feld(u"pdf_dir"_s)->text(), u"/gewählt/pdf"_s);
    EXPECT_EQ(titel_der_wahl,
        (QStringList {u"Ordner für CSV-Dateien wählen"_s, u"Ordner für CSV-Dateien wählen"_s,
            u"Ordner für PDF-Dateien wählen"_s}));
    // Nothing is stored before "Speichern".
    EXPECT_EQ(APP_CONFIG.wert(u"paths"_s, u"csv_dir"_s), app_ordner());
}

TEST_F(Speicherorte, SpeichertGetrimmtLeeresWirdAnwendungsordner)
{
    mit_config(
        "[paths]\ncsv_dir = /alt\npdf_dir = /alt\n\n# Kommentar\n[andere]\nschluessel = wert\n");
    oeffne();
    const QString neu = QDir(home()).filePath(u"neue Noten ä"_s);
    // Pasted, as typing knows no umlaut or ideographic blank.
    feld(u"csv_dir"_s)->setText(u"  "_s + neu + u"\t "_s);
    // The ideographic blank counts as white space, so trimming leaves nothing and the program's
    // folder takes its place.
    feld(u"pdf_dir"_s)->setText(u" \u3000 "_s);
    druecke(u"Speichern"_s);

    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].art, MeldungsArt::Information);
    EXPECT_EQ(meldungen[0].titel, u"Gespeichert"_s);
    EXPECT_EQ(meldungen[0].text,
        u"Die Speicherorte wurden gespeichert.\n\n"
        u"Neue Dateien werden ab jetzt in diesen Ordnern abgelegt."_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog; }));
    EXPECT_EQ(APP_CONFIG.wert(u"paths"_s, u"csv_dir"_s), neu);
    EXPECT_EQ(APP_CONFIG.wert(u"paths"_s, u"pdf_dir"_s), app_ordner());
    // The file is written anew from the settings: the other section survives, the comment line
    // does not, and a blank line follows each section.
    EXPECT_EQ(QString::fromUtf8(lies(CONFIG_INI_FILE())),
        u"[paths]\ncsv_dir = "_s + neu + u"\npdf_dir = "_s + app_ordner()
            + u"\n\n[andere]\nschluessel = wert\n\n"_s);

    // The next journal starts in the new folder; nothing goes to the old one.
    schreibe_csv_zeile(u"Anna"_s, u"Mathe"_s, 40, u"2-"_s, u"gut"_s);
    // The test never creates this folder, so writing the line has to do it.
    EXPECT_TRUE(QFile::exists(QDir(neu).filePath(u"noten_export.csv"_s)));
    EXPECT_FALSE(QFile::exists(u"/alt/noten_export.csv"_s));

    oeffne();
    EXPECT_EQ(feld(u"csv_dir"_s)->text(), neu);
    EXPECT_EQ(feld(u"pdf_dir"_s)->text(), app_ordner());
}

TEST_F(Speicherorte, AbbrechenUndSchliessenAendernNichts)
{
    mit_config("[paths]\ncsv_dir = /alt/csv\npdf_dir = /alt/pdf\n\n[andere]\nschluessel = wert\n");
    const QByteArray datei = lies(CONFIG_INI_FILE());
    const Einstellungen vorher = APP_CONFIG;
    // Two ways out, the button and closing the window, must have the same effect. Each round
    // changes one field by choice and one by typing.
    for (const bool mit_knopf : {true, false}) {
        oeffne();
        gewaehlt = {u"/neu/csv"_s};
        druecke(u"Ordner wählen…"_s, 0);
        tippe(feld(u"pdf_dir"_s), u"/neu/pdf"_s);
        if (mit_knopf)
            druecke(u"Abbrechen"_s);
        else
            dialog->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog; }));
        // The whole settings are compared, not just the two folders, so a stray change elsewhere
        // would show as well.
        EXPECT_EQ(APP_CONFIG, vorher);
        EXPECT_EQ(lies(CONFIG_INI_FILE()), datei);
        EXPECT_TRUE(meldungen.isEmpty());
    }
    oeffne();
    EXPECT_EQ(feld(u"csv_dir"_s)->text(), u"/alt/csv"_s);
}

TEST_F(Speicherorte, MisslungenesSpeichernMeldetUndBehaeltDieAlteDatei)
{
    mit_config("[paths]\ncsv_dir = /alt\npdf_dir = /alt\n");
    const QByteArray datei = lies(CONFIG_INI_FILE());
    oeffne();
    const QString neu = QDir(home()).filePath(u"neu"_s);
    tippe(feld(u"csv_dir"_s), neu);
    {
        // The disk fills up half-way through the new file.
        Dateigrenze voll(20);
        // The braces end the life of voll right after the click, so the checks below run without
        // the limit.
        druecke(u"Speichern"_s);
    }
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Fehler"_s);
    EXPECT_TRUE(meldungen[0].text.startsWith(
        u"Die Speicherorte konnten nicht in die Einstellungsdatei geschrieben werden.\n"_s));
    EXPECT_TRUE(meldungen[0].text.contains(u"config.ini"_s));
    // After a failed save the dialog stays open with its entries, and the old file is still
    // complete, not cut off half-way.
    EXPECT_TRUE(dialog);
    EXPECT_EQ(lies(CONFIG_INI_FILE()), datei);
    // The new folder holds for this run all the same.
    EXPECT_EQ(get_noten_export_file(), QDir(neu).filePath(u"noten_export.csv"_s));
}

TEST_F(Speicherorte, UnlesbareDateiBleibtAlsSicherungErhalten)
{
    // Indented lines make the file unreadable: the program runs with the defaults.
    const QByteArray alt = "[paths]\ncsv_dir = /alt\n  weiter\n[schule]\nklasse = 7b\n";
    mit_config(alt);
    // Confirms that /alt was not taken over, although that line comes before the faulty one: the
    // file is rejected as a whole.
    ASSERT_EQ(APP_CONFIG.wert(u"paths"_s, u"csv_dir"_s), app_ordner());
    oeffne();
    druecke(u"Speichern"_s);

    const QString sicherung = CONFIG_INI_FILE() + u".bak"_s;
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Gespeichert"_s);
    EXPECT_TRUE(meldungen[0].text.endsWith(
        u"\n\nDie bisherige Einstellungsdatei war fehlerhaft und konnte nicht gelesen werden. "
        u"Sie wurde als „"_s
        + QDir::toNativeSeparators(sicherung) + u"“ aufbewahrt."_s))
        << meldungen[0].text.toStdString();
    EXPECT_EQ(lies(sicherung), alt);
    // The new file holds only the folders. The section [schule] could not be read, so it lives on
    // in the backup alone.
    EXPECT_EQ(QString::fromUtf8(lies(CONFIG_INI_FILE())),
        u"[paths]\ncsv_dir = "_s + app_ordner() + u"\npdf_dir = "_s + app_ordner() + u"\n\n"_s);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog; }));

    // Saved again, the file now reads: the backup stays as it was.
    meldungen.clear();
    // A marker in place of the real backup: if the second save wrote a backup again, this text
    // would be lost.
    schreibe(sicherung, "früher");
    oeffne();
    druecke(u"Speichern"_s);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_FALSE(meldungen[0].text.contains(u"aufbewahrt"_s));
    EXPECT_EQ(lies(sicherung), QByteArray("früher"));
}
