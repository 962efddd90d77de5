#include "common/csv.h"
#include "common/fehler.h"
#include "config/einstellungen.h"
#include "journal/csv_ordner.h"
#include "journal/leser.h"
#include "results/sortierung.h"
#include "results/uebersicht.h"
#include "testhilfe.h"

#include <QDir>
#include <QLockFile>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// With its CR LF, as the tests compare whole files byte by byte.
constexpr const char *KOPF = "Datum;Name;Fach;Punkte;Note;Beschreibung\r\n";

} // namespace

class Punktejournal : public MitTempHome
{
protected:
    QString pfad() const { return QDir(home()).filePath(u"noten_export.csv"_s); }

    // Appends a row in which only the name varies and returns the receipt, which the tests for
    // undoing pass on.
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
    // The date of writing stands in front, so just the end of the row is fixed.
    EXPECT_TRUE(zeilen[1].endsWith(";Anna;Mathe;37.5;2-;gut (2-)\r"));
    EXPECT_TRUE(zeilen[2].endsWith(";\"Ben; \"\"B\"\"\";-;40.0;1;sehr gut (1)\r"));
    EXPECT_TRUE(zeilen[3].isEmpty());
    // Reading the row back has to undo the quoting: row 2 after the header, field 1 is the name.
    EXPECT_EQ(lies_csv(daten).at(2).at(1), u"Ben; \"B\""_s);
    EXPECT_NE(daten.left(3), QByteArray("\xEF\xBB\xBF"));
    // The lock file beside the journal must be gone once the append is done.
    EXPECT_FALSE(QFile::exists(csv_ordner + u"/noten_export.csv.lock"_s));
}

// A crash tears the last record (the kernel writes a long line page by
// page); that record was never reported as written, so it goes before the
// next one. What is a record is what the reader reads as one: lone CRs end
// lines too, and a line end inside quotes belongs to its field.
TEST_F(Punktejournal, UnvollstaendigerLetzterSatzWirdVorDemAnhaengenAbgeschnitten)
{
    const QByteArray ganz
        = QByteArray(KOPF) + "01.03.2025 10:00;Anna;Mathe;30.0;4;ausreichend (4)\r\n";
    const QByteArray nur_cr = "Datum;Name;Fach;Punkte;Note;Beschreibung\r"
                              "01.03.2025 10:00;Anna;Mathe;30.0;4;ausreichend (4)\r"
                              "02.03.2025 10:00;Ben;Mathe;40.0;1;sehr gut (1)\r";
    const QByteArray mehrzeilig = ganz + "02.03.2025 10:00;\"Jörg\r\nJ\";-;1.0;6;u\r\n";
    const struct
    {
        const char *name;
        QByteArray inhalt;
        QByteArray bleibt;
        qsizetype zeilen; // rows afterwards, the header included
    } faelle[] = {
        {"abgerissene Zeile", ganz + "02.03.2025 10:00;Ben;Mathe;40.0;1;sehr", ganz, 3},
        {"nach dem CR abgerissen bleibt ganz", ganz + "02.03.2025 10:00;Ben;M;1;1;x\r",
            ganz + "02.03.2025 10:00;Ben;M;1;1;x\r", 4},
        {"nur CR als Zeilenende", nur_cr, nur_cr, 4},
        {"abgerissene Kopfzeile", "Datum;Name;Fa", "", 2},
        {"leere Datei", "", "", 2},
        {"LF am Ende schliesst die Zeile ab", QByteArray(KOPF) + "a;b;c;d;e;f\n",
            QByteArray(KOPF) + "a;b;c;d;e;f\n", 3},
        {"nach dem LF in Anführungszeichen abgerissen", ganz + "02.03.2025 10:00;\"Anna\r\n", ganz,
            3},
        {"in Anführungszeichen abgerissen", ganz + "02.03.2025 10:00;\"An", ganz, 3},
        {"nach dem schliessenden Anführungszeichen abgerissen",
            ganz + "02.03.2025 10:00;\"An\r\nna\"", ganz, 3},
        {"mehrzeiliges Feld bleibt", mehrzeilig, mehrzeilig, 4},
        {"verdoppeltes Anführungszeichen schliesst nicht",
            ganz + "x;\"a\"\"\r\nb\";c;d;e;f\r\n" + "y;\"a", ganz + "x;\"a\"\"\r\nb\";c;d;e;f\r\n",
            4},
        {"verdoppeltes Anführungszeichen vor dem schliessenden", ganz + "x;b;c;d;e;\"a\"\"\"\r\n",
            ganz + "x;b;c;d;e;\"a\"\"\"\r\n", 4},
        {"nach verdoppeltem Anführungszeichen und LF abgerissen", ganz + "x;b;c;d;e;\"a\"\"\r\n",
            ganz, 3},
        {"Anführungszeichen mitten im Feld öffnet nichts", ganz + "x;a\"b;c;d;e;f\r\n",
            ganz + "x;a\"b;c;d;e;f\r\n", 4},
        {"Anführungszeichen nach dem Byte Order Mark",
            "\xEF\xBB\xBF\"Datum;Name\";Fach;Punkte;Note;Beschreibung\r\ny;\"a\r\n",
            "\xEF\xBB\xBF\"Datum;Name\";Fach;Punkte;Note;Beschreibung\r\n", 2},
    };
    for (const auto &fall : faelle) {
        schreibe(pfad(), fall.inhalt);
        const Quittung quittung = zeile(u"Neu"_s);
        const QByteArray danach = lies(pfad());
        EXPECT_TRUE(danach.startsWith(fall.bleibt)) << fall.name;
        // A line end torn after its CR gets its LF before the new line.
        EXPECT_EQ(danach.mid(fall.bleibt.size()).startsWith('\n'), fall.bleibt.endsWith('\r'))
            << fall.name;
        EXPECT_TRUE(danach.endsWith(";Neu;Mathe;30.0;4;ausreichend (4)\r\n")) << fall.name;
        const QList<QStringList> zeilen = lies_csv(danach);
        EXPECT_EQ(zeilen.size(), fall.zeilen) << fall.name;
        EXPECT_EQ(std::count_if(zeilen.begin(), zeilen.end(),
                      [](const QStringList &z) { return z.first().startsWith(u"Datum"_s); }),
            1)
            << fall.name;
        EXPECT_EQ(zeilen.last().size(), 6) << fall.name;
        EXPECT_EQ(zeilen.last().at(1), u"Neu"_s) << fall.name;
        mache_rueckgaengig(quittung);
        EXPECT_EQ(lies(pfad()), fall.bleibt) << fall.name;
    }
}

// A quote at the start of a field that never closes, followed by whole rows,
// is no torn record: cutting it would lose the rows.
TEST_F(Punktejournal, OffenesFeldUeberGanzenZeilenWirdNichtAbgeschnitten)
{
    const QByteArray inhalt = QByteArray(KOPF)
        + "01.03.2025 10:00;\"Anna;Mathe;30.0;4;ausreichend (4)\r\n"
          "02.03.2025 10:00;Ben;Mathe;40.0;1;sehr gut (1)\r\n"
          "03.03.2025 10:00;Cem;Mathe;40.0;1;sehr gut (1)\r\n";
    schreibe(pfad(), inhalt);
    try {
        zeile(u"Neu"_s);
        ADD_FAILURE() << "kein Fehler";
    } catch (const Fehler &f) {
        EXPECT_TRUE(f.text().contains(u"Anführungszeichen"_s)) << f.text().toStdString();
        EXPECT_TRUE(f.text().contains(QDir::toNativeSeparators(pfad()))) << f.text().toStdString();
    }
    EXPECT_EQ(lies(pfad()), inhalt);
}

TEST_F(Punktejournal, NichtSchreibbarIstEinFehler)
{
    QDir().mkpath(pfad()); // a folder where the file should be
    EXPECT_THROW(zeile(u"A"_s), Fehler);
}

TEST_F(Punktejournal, MisslungeneErsteZeileLaesstKeineDateiOhneKopfzeile)
{
    {
        // The header has 42 bytes, so the limit of 20 is reached inside it.
        const Dateigrenze grenze(20); // the disk fills up during the first line
        EXPECT_THROW(zeile(u"Anna"_s), Fehler);
    }
    // A file that this append created is removed again. Otherwise the next append could find a
    // journal without a complete header.
    EXPECT_FALSE(QFile::exists(pfad()));
    zeile(u"Ben"_s);
    EXPECT_TRUE(lies(pfad()).startsWith(KOPF));
}

TEST_F(Punktejournal, BesetzteSperreGibtNachKurzerFristEineKlareMeldung)
{
    schreibe(pfad(), KOPF);
    // Stands in for a second running program by holding the lock file that the append uses.
    QLockFile andere_kopie(pfad() + u".lock"_s);
    ASSERT_TRUE(andere_kopie.tryLock(0));
    try {
        zeile(u"Anna"_s);
        // Reached when no exception was thrown. The try block is used instead of EXPECT_THROW
        // because the text of the message is checked too.
        ADD_FAILURE() << "kein Fehler";
    } catch (const Fehler &f) {
        EXPECT_TRUE(f.text().contains(u"von einem anderen laufenden Zensomat benutzt"_s))
            << f.text().toStdString();
        EXPECT_TRUE(f.text().contains(QDir::toNativeSeparators(pfad()))) << f.text().toStdString();
    }
    EXPECT_EQ(lies(pfad()), KOPF);
    andere_kopie.unlock();
    zeile(u"Anna"_s);
    // The header and the one row written after the lock was released; the refused attempt left
    // nothing behind.
    EXPECT_EQ(lies_csv(lies(pfad())).size(), 2);
}

TEST_F(Punktejournal, RueckgaengigStelltDasJournalByteFuerByteWiederHer)
{
    // A journal this append created goes again.
    const Quittung erste = zeile(u"Anna"_s);
    // The journal did not exist before the append, so undoing removes the file. In the next case
    // an empty file was there, and it has to remain as an empty file.
    mache_rueckgaengig(erste);
    EXPECT_FALSE(QFile::exists(pfad()));

    // An empty journal stays empty; a torn line stays cut off.
    schreibe(pfad(), "");
    mache_rueckgaengig(zeile(u"Anna"_s));
    EXPECT_TRUE(QFile::exists(pfad()));
    EXPECT_EQ(lies(pfad()), QByteArray());

    const QByteArray vorher = QByteArray(KOPF) + "x;\"Jörg\r\nJ\";-;1.0;6;u\r\n";
    // The append cuts off "abgerissen;" before it writes. Undoing goes back to the complete lines
    // and does not bring the torn text back. The line break inside the quotes belongs to a field
    // and must survive.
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
                // Finds the first "Anna", which lies in the row before the one to be taken back.
                // The length and the last row stay as they were, so a check of those two alone
                // would miss the change.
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
        // The second of two equal rows is the one to take back; the first gives the changes below
        // something to alter outside it.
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
        // A refused undo must not touch the file, so the foreign change is still there.
        EXPECT_EQ(lies(pfad()), geaendert) << fall.name;
    }
}

// Undo on a journal of many pieces of the reader's buffers: its checksum
// covers the bytes just before the line, wherever the journal ends.
TEST_F(Punktejournal, RueckgaengigAufGrossemJournal)
{
    QByteArray inhalt = KOPF;
    while (inhalt.size() < 3 * 1024 * 1024 + 777)
        inhalt += "01.03.2025 10:00;Name " + QByteArray::number(inhalt.size())
            + ";M;1.0;2;gut (2)\r\n";
    schreibe(pfad(), inhalt);
    mache_rueckgaengig(zeile(u"Anna"_s));
    EXPECT_EQ(lies(pfad()), inhalt);

    // An edit just before the line is seen.
    const Quittung quittung = zeile(u"Ben"_s);
    QByteArray geaendert = lies(pfad());
    geaendert[inhalt.size() - 1000] = 'X';
    schreibe(pfad(), geaendert);
    EXPECT_THROW(mache_rueckgaengig(quittung), Fehler);
    EXPECT_EQ(lies(pfad()), geaendert);
}

namespace {

QStringList zeile_fuer(const QString &name, const QString &note)
{
    return {u"01.03.2025 10:00"_s, name, u"Mathe"_s, u"30.0"_s, note, u"x"_s};
}

} // namespace

// A class's papers in one append: one write under one lock, one receipt, and
// undo takes all of them back.
TEST_F(Punktejournal, MehrereZeilenInEinemAnhaengen)
{
    zeile(u"Vorher"_s);
    const QByteArray vorher = lies(pfad());
    const Quittung quittung = haenge_zeilen_an(Journal::Punkte, pfad(),
        {zeile_fuer(u"Anna"_s, u"1"_s), zeile_fuer(u"Ben; \"B\""_s, u"2"_s),
            zeile_fuer(u"Cem"_s, u"3"_s)});
    const QList<QStringList> zeilen = lies_csv(lies(pfad()));
    ASSERT_EQ(zeilen.size(), 5);
    EXPECT_EQ(zeilen[2], zeile_fuer(u"Anna"_s, u"1"_s));
    EXPECT_EQ(zeilen[3], zeile_fuer(u"Ben; \"B\""_s, u"2"_s));
    EXPECT_EQ(zeilen[4], zeile_fuer(u"Cem"_s, u"3"_s));
    mache_rueckgaengig(quittung);
    EXPECT_EQ(lies(pfad()), vorher);

    // Into a new journal: the header once, and undo removes the file.
    QFile::remove(pfad());
    mache_rueckgaengig(haenge_zeilen_an(
        Journal::Punkte, pfad(), {zeile_fuer(u"A"_s, u"1"_s), zeile_fuer(u"B"_s, u"2"_s)}));
    EXPECT_FALSE(QFile::exists(pfad()));
}

// Known lines are replaced where they stand, also with later lines after
// them; the new receipt replaces or takes back the new lines.
TEST_F(Punktejournal, BekannteZeilenWerdenAnIhremPlatzErsetzt)
{
    zeile(u"Vorher"_s);
    const Quittung klasse = haenge_zeilen_an(
        Journal::Punkte, pfad(), {zeile_fuer(u"Anna"_s, u"1"_s), zeile_fuer(u"Ben"_s, u"2"_s)});
    const QByteArray bis_klasse = lies(pfad());
    const Quittung spaeter = zeile(u"Später"_s);
    const Quittung neu = ersetze_zeilen(
        klasse, {zeile_fuer(u"Anna"_s, u"2-"_s), zeile_fuer(u"Ben \"Benny\""_s, u"2"_s)});
    QList<QStringList> zeilen = lies_csv(lies(pfad()));
    ASSERT_EQ(zeilen.size(), 5);
    EXPECT_EQ(zeilen[1].at(1), u"Vorher"_s);
    EXPECT_EQ(zeilen[2], zeile_fuer(u"Anna"_s, u"2-"_s));
    EXPECT_EQ(zeilen[3], zeile_fuer(u"Ben \"Benny\""_s, u"2"_s));
    EXPECT_EQ(zeilen[4].at(1), u"Später"_s);
    EXPECT_FALSE(QFile::exists(pfad() + u".neu"_s));

    // The old receipt no longer matches; neither does undo of lines that
    // other lines follow, nor of lines after the replaced ones.
    EXPECT_THROW(ersetze_zeilen(klasse, {zeile_fuer(u"X"_s, u"6"_s)}), Fehler);
    EXPECT_THROW(mache_rueckgaengig(neu), Fehler);
    EXPECT_THROW(mache_rueckgaengig(spaeter), Fehler);
    EXPECT_EQ(lies_csv(lies(pfad())), zeilen);

    // The new receipt replaces again, by fewer lines.
    const Quittung dritte = ersetze_zeilen(neu, {zeile_fuer(u"Anna"_s, u"3"_s)});
    zeilen = lies_csv(lies(pfad()));
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(zeilen[2], zeile_fuer(u"Anna"_s, u"3"_s));
    EXPECT_EQ(zeilen[3].at(1), u"Später"_s);
    EXPECT_TRUE(lies(pfad()).startsWith(bis_klasse.left(bis_klasse.indexOf("01.03.2025"))));
    EXPECT_THROW(ersetze_zeilen(neu, {}), Fehler);
    EXPECT_NO_THROW(ersetze_zeilen(dritte, {}));
    EXPECT_EQ(lies_csv(lies(pfad())).size(), 3);
}

// Any of the lines changed since: nothing is replaced.
TEST_F(Punktejournal, ErsetzenVerweigertNachAenderungEinerZeile)
{
    const Quittung klasse = haenge_zeilen_an(
        Journal::Punkte, pfad(), {zeile_fuer(u"Anna"_s, u"1"_s), zeile_fuer(u"Ben"_s, u"2"_s)});
    QByteArray inhalt = lies(pfad());
    inhalt.replace("Ben", "Bea");
    schreibe(pfad(), inhalt);
    try {
        ersetze_zeilen(klasse, {zeile_fuer(u"Anna"_s, u"2"_s), zeile_fuer(u"Ben"_s, u"2"_s)});
        ADD_FAILURE() << "kein Fehler";
    } catch (const Fehler &f) {
        EXPECT_TRUE(f.text().startsWith(u"Die Zeilen können nicht ersetzt werden"_s))
            << f.text().toStdString();
        EXPECT_TRUE(f.text().contains(u"verändert"_s)) << f.text().toStdString();
    }
    EXPECT_EQ(lies(pfad()), inhalt);
}

// A rewrite's file left by a crash goes with the next operation under the
// lock, and never takes the journal's place.
TEST_F(Punktejournal, LiegengebliebeneNeueDateiWirdEntfernt)
{
    zeile(u"Anna"_s);
    const QByteArray inhalt = lies(pfad());
    schreibe(pfad() + u".neu"_s, "halb geschrieben");
    zeile(u"Ben"_s);
    EXPECT_FALSE(QFile::exists(pfad() + u".neu"_s));
    EXPECT_TRUE(lies(pfad()).startsWith(inhalt));
}

// The completion's names: the most recent first, each once in its latest
// spelling, no "-".
TEST_F(Punktejournal, NamenFuerDieVervollstaendigung)
{
    haenge_zeilen_an(Journal::Punkte, pfad(),
        {zeile_fuer(u"anna"_s, u"1"_s), zeile_fuer(u"Ben"_s, u"2"_s), zeile_fuer(u"-"_s, u"3"_s),
            zeile_fuer(u"Anna"_s, u"4"_s), zeile_fuer(u"Cem\r\nC"_s, u"5"_s)});
    EXPECT_EQ(namen_im_journal(Journal::Punkte, pfad()),
        (QStringList {u"Cem\r\nC"_s, u"Anna"_s, u"Ben"_s}));
    EXPECT_THROW(namen_im_journal(Journal::Punkte, pfad() + u".fehlt"_s), Fehler);
}

// A FIFO would block the opening for good, a device be read without end:
// each is refused within a second, with a message naming the file.
TEST_F(Punktejournal, KeineGewoehnlicheDateiWirdAbgewiesen)
{
    const QString diktat = QDir(home()).filePath(u"diktat_export.csv"_s);
    schreibe(diktat, "K\r\n");
    const struct
    {
        const char *name;
        std::function<void()> tue;
    } vorgaenge[] = {
        {"anhängen", [this] { zeile(u"Anna"_s); }},
        {"lesen", [this] { Journalleser {pfad()}; }},
        {"Namen lesen", [this] { namen_im_journal(Journal::Punkte, pfad()); }},
        {"Gesamtübersicht lesen",
            [this, diktat] {
                Journaldaten daten;
                lies_journale(pfad(), diktat, daten);
            }},
    };
    const auto fifo = [this] { ASSERT_EQ(mkfifo(QFile::encodeName(pfad()).constData(), 0600), 0); };
    const auto geraet = [this](const char *ziel) {
        return [this, ziel] { ASSERT_TRUE(QFile::link(QString::fromLatin1(ziel), pfad())); };
    };
    const struct
    {
        const char *name;
        std::function<void()> lege_an;
    } arten[]
        = {{"FIFO", fifo}, {"/dev/zero", geraet("/dev/zero")}, {"/dev/full", geraet("/dev/full")}};
    for (const auto &art : arten) {
        for (const auto &vorgang : vorgaenge) {
            SCOPED_TRACE(std::string(art.name) + ", " + vorgang.name);
            QFile::remove(pfad());
            art.lege_an();
            // On a thread of its own, left behind should it hang.
            auto ergebnis = std::make_shared<std::promise<QString>>();
            std::future<QString> text_kommt = ergebnis->get_future();
            std::thread([ergebnis, tue = vorgang.tue] {
                try {
                    tue();
                    ergebnis->set_value({});
                } catch (const Fehler &f) {
                    ergebnis->set_value(f.text());
                } catch (const std::exception &e) {
                    ergebnis->set_value(QString::fromLocal8Bit(e.what()));
                }
            }).detach();
            if (text_kommt.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
                ADD_FAILURE() << "hängt";
                continue;
            }
            const QString text = text_kommt.get();
            EXPECT_TRUE(text.contains(u"keine gewöhnliche Datei"_s)) << text.toStdString();
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(pfad()))) << text.toStdString();
        }
    }
    QFile::remove(pfad());
}

class Lesen : public MitTempHome
{
protected:
    QString pfad() const { return QDir(home()).filePath(u"noten_export.csv"_s); }
};

TEST_F(Lesen, BomNurAmDateianfangUndErsteZeileFaelltWeg)
{
    schreibe(pfad(),
        "\xEF\xBB\xBF"
        "Kopf\r\n\xEF\xBB\xBF"
        "a;\"b;c\"\r\n\r\nd\n");
    Journalleser zeilen(pfad());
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
TEST_F(Lesen, GekuerztesJournalAendertDieGelesenenZeilenNicht)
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
