#include "common/dateien.h"
#include "common/fehler.h"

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
