/*
 * Runs the file helpers against real files in temporary folders: replacing, appending, making
 * folders and moving to the trash. Failures are forced, by a folder or file in the way or by a
 * limit on the file size, and the old content is then read back to show that nothing was lost. The
 * trash tests share a fixture that adds a working folder of its own to the temporary home. They
 * change state of the whole process, the working folder and XDG_DATA_HOME, so the fixture's order
 * of set-up and tear-down matters.
 */
#include "common/dateien.h"
#include "common/fehler.h"
#include "testhilfe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace zensomat;

TEST(Dateien, AtomaresSchreibenErsetztGanzOderGarNicht)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"a.json"_s);
    schreibe_atomar(pfad, "alt");
    // The second write must drop the old bytes; appending would leave "altneu".
    schreibe_atomar(pfad, "neu");
    EXPECT_EQ(lies_datei(pfad), QByteArray("neu"));

    // The target is a folder now: the write fails and nothing else changes.
    const QString blockiert = ordner.filePath(u"ordner"_s);
    lege_ordner_an(blockiert);
    EXPECT_THROW(schreibe_atomar(blockiert, "x"), Fehler);
    EXPECT_EQ(lies_datei(pfad), QByteArray("neu"));
}

TEST(Dateien, AbgebrochenesSchreibenLaesstDieDateiWieSieWar)
{
    const struct
    {
        const char *name;
        // Both ways of writing sit behind one signature, so the same limit and the same checks
        // apply to each.
        std::function<void(const QString &)> schreibe;
    } faelle[] = {
        {"ersetzen",
            [](const QString &pfad) { schreibe_atomar(pfad, "ein neuer, längerer Inhalt"); }},
        {"anhaengen", [](const QString &pfad) { haenge_an(pfad, "bbbbbbbb\r\n"); }},
    };
    for (const auto &fall : faelle) {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"a.csv"_s);
        // Written before the limit is in force, so that there is old content to lose.
        schreibe_atomar(pfad, "alt\r\n");
        {
            // The old 5 bytes fit below 8. Appending 10 more would need 15, so only three of them
            // could land before the failure, and the replacement text is longer than 8 by itself.
            // The block ends the limit before the file is read back.
            const Dateigrenze grenze(8);
            EXPECT_THROW(fall.schreibe(pfad), Fehler) << fall.name;
        }
        // Neither a half line nor a stray temporary file stays behind.
        EXPECT_EQ(lies_datei(pfad), QByteArray("alt\r\n")) << fall.name;
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList {u"a.csv"_s})
            << fall.name;
    }
}

TEST(Dateien, AnhaengenLegtAnUndHaengtAn)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"j.csv"_s);
    // The first call meets no file and has to make it, the second has to keep what is there.
    haenge_an(pfad, "a\r\n");
    haenge_an(pfad, "b\r\n");
    EXPECT_EQ(lies_datei(pfad), QByteArray("a\r\nb\r\n"));
}

TEST(Dateien, OrdnerAnlegenScheitertAnEinerDatei)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(u"datei"_s);
    haenge_an(datei, "x");
    EXPECT_THROW(lege_ordner_an(datei + u"/unter"_s), Fehler);
    // The path exists but is no folder, so a check for mere existence would not be enough.
    EXPECT_THROW(lege_ordner_an(datei), Fehler);
    EXPECT_NO_THROW(lege_ordner_an(ordner.filePath(u"a/b/c"_s)));
    // Repeating the call on an existing folder is no error, so callers need not ask first.
    EXPECT_NO_THROW(lege_ordner_an(ordner.filePath(u"a/b/c"_s)));
}

// A home without ~/.local/share, no XDG_DATA_HOME and a working folder of its
// own, where a misplaced trash would show up as ./files.
class Papierkorb : public MitTempHome
{
protected:
    void SetUp() override
    {
        MitTempHome::SetUp();
        // Remembered before the change: TearDown runs even when the assertion below fails, and
        // needs the old folder.
        m_alter_ordner = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_arbeitsordner.path()));
    }

    void TearDown() override
    {
        // The process leaves the working folder before the QTemporaryDir member removes it;
        // otherwise the next test would start in a folder that is gone.
        QDir::setCurrent(m_alter_ordner);
        MitTempHome::TearDown();
    }

    // Gives the same path on each call within a test, which is how two files of one name get into
    // the trash.
    QString journal(const QByteArray &inhalt)
    {
        QString pfad = home() + u"/.zensomat/noten_export.csv"_s;
        lege_ordner_an(home() + u"/.zensomat"_s);
        schreibe(pfad, inhalt);
        return pfad;
    }

    bool arbeitsordner_unberuehrt() const { return QDir(m_arbeitsordner.path()).isEmpty(); }

private:
    QTemporaryDir m_arbeitsordner;
    QString m_alter_ordner;
};

TEST_F(Papierkorb, JournalLandetImPapierkorbDesHomeOrdners)
{
    // Nothing of the path to the trash exists yet, so the move has to make the whole chain of
    // folders.
    ASSERT_FALSE(QFileInfo::exists(home() + u"/.local/share"_s));
    const QString pfad = journal("Datum;Name\r\n");
    in_papierkorb(pfad);

    EXPECT_FALSE(QFileInfo::exists(pfad));
    const QString korb = home() + u"/.local/share/Trash"_s;
    EXPECT_EQ(lies(korb + u"/files/noten_export.csv"_s), QByteArray("Datum;Name\r\n"));
    // What a file manager needs to put the file back where it was.
    const QByteArray info = lies(korb + u"/info/noten_export.csv.trashinfo"_s);
    EXPECT_TRUE(info.startsWith("[Trash Info]\n")) << info.constData();
    // Slashes stay out of the encoding. The line breaks on both sides make sure that the whole
    // line matches, not just the start of a longer path.
    EXPECT_TRUE(info.contains("\nPath=" + QUrl::toPercentEncoding(pfad, "/") + "\n"))
        << info.constData();
    EXPECT_TRUE(info.contains("\nDeletionDate=")) << info.constData();
    EXPECT_TRUE(arbeitsordner_unberuehrt());
    // The trash holds the class's grades: for its owner's eyes only.
    for (const QString &ordner : {korb, korb + u"/files"_s, korb + u"/info"_s}) {
        const auto fremde = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // The mask leaves the group's and others' bits; the owner's own rights are not compared.
        EXPECT_EQ(QFileInfo(ordner).permissions() & fremde, QFileDevice::Permissions())
            << ordner.toStdString();
    }
}

// A file that vanished between the question and the deletion counts as
// deleted, whichever way it goes.
TEST_F(Papierkorb, VerschwundeneDateiGiltAlsEntfernt)
{
    const QString pfad = home() + u"/.zensomat/noten_export.csv"_s;
    EXPECT_NO_THROW(loesche_datei(pfad));
    EXPECT_NO_THROW(in_papierkorb(pfad));
    EXPECT_TRUE(arbeitsordner_unberuehrt());
}

TEST_F(Papierkorb, XdgDatenordnerUndZweiGleichnamigeDateien)
{
    const QString daten = home() + u"/daten"_s;
    qputenv("XDG_DATA_HOME", daten.toUtf8());
    in_papierkorb(journal("erstes"));
    // Same name and same origin as the first file, so it must get another name in the trash
    // instead of replacing that one.
    in_papierkorb(journal("zweites"));

    const QDir dateien(daten + u"/Trash/files"_s);
    const QStringList namen = dateien.entryList(QDir::Files);
    ASSERT_EQ(namen.size(), 2) << namen.join(u' ').toStdString();
    QByteArrayList inhalte;
    for (const QString &name : namen) {
        inhalte << lies(dateien.filePath(name));
        // An info file belongs to its content by name, so a renamed file needs the new name here
        // too.
        EXPECT_TRUE(QFileInfo::exists(daten + u"/Trash/info/"_s + name + u".trashinfo"_s));
    }
    // Sorted because the second file's new name is left open, and with it the order of the
    // listing.
    std::sort(inhalte.begin(), inhalte.end());
    EXPECT_EQ(inhalte, QByteArrayList({"erstes", "zweites"}));
    EXPECT_FALSE(QFileInfo::exists(home() + u"/.local/share/Trash"_s));
}

TEST_F(Papierkorb, OhnePapierkorbWirdGeloescht)
{
    // The data folder is a plain file, so no trash can be made there.
    const QString daten = home() + u"/daten"_s;
    schreibe(daten, "kein Ordner");
    qputenv("XDG_DATA_HOME", daten.toUtf8());
    const QString pfad = journal("Zeile\r\n");
    // With no trash to be had, the file is deleted for good and no error is raised.
    in_papierkorb(pfad);

    EXPECT_FALSE(QFileInfo::exists(pfad));
    EXPECT_EQ(lies(daten), QByteArray("kein Ordner"));
    EXPECT_TRUE(arbeitsordner_unberuehrt());
    // A file that is already gone counts as removed.
    EXPECT_NO_THROW(in_papierkorb(pfad));
}
