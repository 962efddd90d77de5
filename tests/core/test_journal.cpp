#include "common/csv.h"
#include "common/fehler.h"
#include "config/einstellungen.h"
#include "points/journal.h"
#include "results/sortierung.h"
#include "results/uebersicht.h"
#include "testhilfe.h"

#include <QDir>
#include <QLockFile>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

constexpr const char *KOPF = "Datum;Name;Fach;Punkte;Note;Beschreibung\r\n";

} // namespace

class Punktejournal : public MitTempHome
{
protected:
    QString pfad() const { return QDir(home()).filePath(u"noten_export.csv"_s); }

    Quittung zeile(const QString &name)
    {
        return schreibe_csv_zeile(pfad(), name, u"Mathe"_s, 30.0, u"4"_s, u"ausreichend (4)"_s);
    }
};

TEST_F(Punktejournal, KopfzeileNurBeimAnlegenDannZeilenMitCrLf)
{
    const QString csv_ordner = QDir(home()).filePath(u"neu/csv"_s);
    APP_CONFIG.setze(u"paths"_s, u"csv_dir"_s, csv_ordner);
    schreibe_csv_zeile(u"Anna"_s, u"Mathe"_s, 37.5, u"2-"_s, u"gut (2-)"_s);
    schreibe_csv_zeile(u"Ben; \"B\""_s, u"-"_s, 40.0, u"1"_s, u"sehr gut (1)"_s);

    const QByteArray daten = lies(csv_ordner + u"/noten_export.csv"_s);
    const QList<QByteArray> zeilen = daten.split('\n');
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(zeilen[0], "Datum;Name;Fach;Punkte;Note;Beschreibung\r");
    EXPECT_TRUE(zeilen[1].endsWith(";Anna;Mathe;37.5;2-;gut (2-)\r"));
    EXPECT_TRUE(zeilen[2].endsWith(";\"Ben; \"\"B\"\"\";-;40.0;1;sehr gut (1)\r"));
    EXPECT_TRUE(zeilen[3].isEmpty());
    EXPECT_EQ(lies_csv(daten).at(2).at(1), u"Ben; \"B\""_s);
    EXPECT_NE(daten.left(3), QByteArray("\xEF\xBB\xBF"));
    EXPECT_FALSE(QFile::exists(csv_ordner + u"/noten_export.csv.lock"_s));
}

// A crash tears the last line (the kernel writes a long line page by page);
// that line was never reported as written, so it goes before the next one.
TEST_F(Punktejournal, UnvollstaendigeLetzteZeileWirdVorDemAnhaengenAbgeschnitten)
{
    const QByteArray ganz
        = QByteArray(KOPF) + "01.03.2025 10:00;Anna;Mathe;30.0;4;ausreichend (4)\r\n";
    const struct
    {
        const char *name;
        QByteArray inhalt;
        QByteArray bleibt;
    } faelle[] = {
        {"abgerissene Zeile", ganz + "02.03.2025 10:00;Ben;Mathe;40.0;1;sehr", ganz},
        {"nach dem CR abgerissen", ganz + "02.03.2025 10:00;Ben;M;1;1;x\r", ganz},
        {"abgerissene Kopfzeile", "Datum;Name;Fa", ""},
        {"leere Datei", "", ""},
        {"LF am Ende schliesst die Zeile ab", QByteArray(KOPF) + "a;b;c;d;e;f\n",
            QByteArray(KOPF) + "a;b;c;d;e;f\n"},
    };
    for (const auto &fall : faelle) {
        schreibe(pfad(), fall.inhalt);
        const Quittung quittung = zeile(u"Neu"_s);
        const QByteArray danach = lies(pfad());
        EXPECT_EQ(danach, fall.bleibt + quittung.zeilen) << fall.name;
        const QList<QStringList> zeilen = lies_csv(danach);
        EXPECT_EQ(zeilen.first().join(u';'), u"Datum;Name;Fach;Punkte;Note;Beschreibung"_s)
            << fall.name;
        EXPECT_EQ(std::count_if(zeilen.begin(), zeilen.end(),
                      [](const QStringList &z) { return z.first() == u"Datum"_s; }),
            1)
            << fall.name;
        EXPECT_EQ(zeilen.last().size(), 6) << fall.name;
        EXPECT_EQ(zeilen.last().at(1), u"Neu"_s) << fall.name;
    }
}

TEST_F(Punktejournal, NichtSchreibbarIstEinFehler)
{
    QDir().mkpath(pfad()); // a folder where the file should be
    EXPECT_THROW(zeile(u"A"_s), Fehler);
}

TEST_F(Punktejournal, MisslungeneErsteZeileLaesstKeineDateiOhneKopfzeile)
{
    {
        const Dateigrenze grenze(20); // the disk fills up during the first line
        EXPECT_THROW(zeile(u"Anna"_s), Fehler);
    }
    EXPECT_FALSE(QFile::exists(pfad()));
    zeile(u"Ben"_s);
    EXPECT_TRUE(lies(pfad()).startsWith(KOPF));
}

TEST_F(Punktejournal, BesetzteSperreGibtNachKurzerFristEineKlareMeldung)
{
    schreibe(pfad(), KOPF);
    QLockFile andere_kopie(pfad() + u".lock"_s);
    ASSERT_TRUE(andere_kopie.tryLock(0));
    try {
        zeile(u"Anna"_s);
        ADD_FAILURE() << "kein Fehler";
    } catch (const Fehler &f) {
        EXPECT_TRUE(f.text().contains(u"von einem anderen laufenden Zensomat benutzt"_s))
            << f.text().toStdString();
        EXPECT_TRUE(f.text().contains(QDir::toNativeSeparators(pfad()))) << f.text().toStdString();
    }
    EXPECT_EQ(lies(pfad()), KOPF);
    andere_kopie.unlock();
    zeile(u"Anna"_s);
    EXPECT_EQ(lies_csv(lies(pfad())).size(), 2);
}

TEST_F(Punktejournal, RueckgaengigStelltDasJournalByteFuerByteWiederHer)
{
    // A journal this append created goes again.
    const Quittung erste = zeile(u"Anna"_s);
    mache_rueckgaengig(erste);
    EXPECT_FALSE(QFile::exists(pfad()));

    // An empty journal stays empty; a torn line stays cut off.
    schreibe(pfad(), "");
    mache_rueckgaengig(zeile(u"Anna"_s));
    EXPECT_TRUE(QFile::exists(pfad()));
    EXPECT_EQ(lies(pfad()), QByteArray());

    const QByteArray vorher = QByteArray(KOPF) + "x;\"Jörg\r\nJ\";-;1.0;6;u\r\n";
    schreibe(pfad(), vorher + "abgerissen;");
    mache_rueckgaengig(zeile(u"Ben"_s));
    EXPECT_EQ(lies(pfad()), vorher);

    // Only the last append of several.
    zeile(u"Cem"_s);
    const QByteArray mit_cem = lies(pfad());
    mache_rueckgaengig(zeile(u"Dora"_s));
    EXPECT_EQ(lies(pfad()), mit_cem);
}

TEST_F(Punktejournal, RueckgaengigVerweigertNachAendererungVonAussen)
{
    const struct
    {
        const char *name;
        std::function<void(const QString &)> aendere;
        const char *grund;
    } faelle[] = {
        {"eine weitere Zeile",
            [](const QString &p) {
                schreibe_csv_zeile(p, u"Ben"_s, u"Mathe"_s, 1.0, u"6"_s, u"x"_s);
            },
            "verändert"},
        {"gleich lang bearbeitet",
            [](const QString &p) {
                QByteArray inhalt = lies(p);
                inhalt[inhalt.indexOf("Anna")] = 'O';
                schreibe(p, inhalt);
            },
            "verändert"},
        {"gekürzt", [](const QString &p) { QFile(p).resize(10); }, "verändert"},
        {"gelöscht", [](const QString &p) { QFile::remove(p); }, "gibt es nicht mehr"},
    };
    for (const auto &fall : faelle) {
        QFile::remove(pfad());
        zeile(u"Anna"_s);
        const Quittung quittung = zeile(u"Anna"_s);
        fall.aendere(pfad());
        const QByteArray geaendert = lies(pfad());
        try {
            mache_rueckgaengig(quittung);
            ADD_FAILURE() << fall.name;
        } catch (const Fehler &f) {
            EXPECT_TRUE(f.text().contains(QString::fromUtf8(fall.grund))) << f.text().toStdString();
            EXPECT_TRUE(
                f.text().startsWith(u"Die letzte Eingabe kann nicht zurückgenommen werden"_s));
        }
        EXPECT_EQ(lies(pfad()), geaendert) << fall.name;
    }
}

class Journalleser : public MitTempHome
{
};

TEST_F(Journalleser, BomNurAmDateianfangUndErsteZeileFaelltWeg)
{
    const QByteArray bytes = "\xEF\xBB\xBF"
                             "Kopf\r\n\xEF\xBB\xBF"
                             "a;\"b;c\"\r\n\r\nd\n";
    Journalzeilen zeilen(bytes);
    std::vector<QByteArrayView> felder;
    ASSERT_TRUE(zeilen.naechste(felder));
    ASSERT_EQ(felder.size(), 2u);
    EXPECT_EQ(felder[0],
        "\xEF\xBB\xBF"
        "a");
    EXPECT_EQ(felder[1], "b;c");
    ASSERT_TRUE(zeilen.naechste(felder));
    EXPECT_TRUE(felder.empty());
    ASSERT_TRUE(zeilen.naechste(felder));
    EXPECT_EQ(felder.size(), 1u);
    EXPECT_FALSE(zeilen.naechste(felder));
}

// The rows outlive the file they were read from: a journal shortened by
// another program meanwhile changes nothing in the overview being built.
TEST_F(Journalleser, GekuerztesJournalAendertDieGelesenenZeilenNicht)
{
    const QString noten = QDir(home()).filePath(u"noten_export.csv"_s);
    const QString diktat = QDir(home()).filePath(u"diktat_export.csv"_s);
    QByteArray inhalt = KOPF;
    for (int i = 0; i < 2000; ++i)
        inhalt += "01.03.2025 10:00;Name " + QByteArray::number(i % 7) + ";Mathe;1.0;2;gut (2)\r\n";
    schreibe(noten, inhalt);
    schreibe(diktat, "K\r\n01.03.2025 10:00;Ali;T;Diktat;1.0;3;x\r\n");
    Journaldaten daten;
    lies_journale(noten, diktat, daten);
    ASSERT_TRUE(QFile(noten).resize(0));
    ASSERT_TRUE(QFile(diktat).resize(0));
    sortiere_zeilen(daten.zeilen);
    ASSERT_EQ(daten.zeilen.size(), 2001u);
    EXPECT_EQ(daten.zeilen.front().name(), "Ali");
    EXPECT_EQ(daten.zeilen.back().name(), "Name 6");
    EXPECT_EQ(daten.zeilen.back().beschreibung(), "gut (2)");
}
