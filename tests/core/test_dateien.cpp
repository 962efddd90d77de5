#include "common/dateien.h"
#include "common/fehler.h"
#include "testhilfe.h"

#include <QDir>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

TEST(Dateien, AbgebrochenesSchreibenLaesstDieAlteDateiUndKeinenRest)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"a.json"_s);
    schreibe_atomar(pfad, "alter Inhalt");
    {
        const Dateigrenze grenze(4);
        EXPECT_THROW(schreibe_atomar(pfad, "ein neuer, längerer Inhalt"), Fehler);
    }
    EXPECT_EQ(lies_datei(pfad), QByteArray("alter Inhalt"));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList {u"a.json"_s});
}

TEST(Dateien, AbgebrochenesAnhaengenLaesstKeineHalbeZeile)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"j.csv"_s);
    haenge_an(pfad, "a\r\n");
    {
        const Dateigrenze grenze(6);
        EXPECT_THROW(haenge_an(pfad, "bbbbbbbb\r\n"), Fehler);
    }
    EXPECT_EQ(lies_datei(pfad), QByteArray("a\r\n"));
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
