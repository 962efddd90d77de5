#include "common/dateien.h"
#include "common/fehler.h"
#include "testhilfe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace zensomat;

TEST(Dateien, AtomaresSchreibenErsetztGanzOderGarNicht)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"a.json"_s);
    schreibe_atomar(pfad, "alt");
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
        std::function<void(const QString &)> schreibe;
    } faelle[] = {
        {"ersetzen",
            [](const QString &pfad) { schreibe_atomar(pfad, "ein neuer, längerer Inhalt"); }},
        {"anhaengen", [](const QString &pfad) { haenge_an(pfad, "bbbbbbbb\r\n"); }},
    };
    for (const auto &fall : faelle) {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"a.csv"_s);
        schreibe_atomar(pfad, "alt\r\n");
        {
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
    EXPECT_THROW(lege_ordner_an(datei), Fehler);
    EXPECT_NO_THROW(lege_ordner_an(ordner.filePath(u"a/b/c"_s)));
    EXPECT_NO_THROW(lege_ordner_an(ordner.filePath(u"a/b/c"_s)));
}
