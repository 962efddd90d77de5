/*
 * Runs the encrypted backup, the restore and the closing of a school year on real files in a
 * temporary home. A Stand maps backup names to contents: lege_an() puts one on disk, stand() reads
 * the disk back, and sichere() writes one and backs it up. Most restore tests then lay down other
 * files, construct a Wiederherstellung, which reads and checks the backup, and let ausfuehren()
 * replace the files. Comparing whole states shows that either everything or nothing changed. The
 * last test covers the reminder, which works on settings and dates alone.
 */
#include "common/fehler.h"
#include "config/orte.h"
#include "sicherung/sicherung.h"
#include "testhilfe.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

const QByteArray passwort = "richtig-und-lang";

using Stand = QMap<QString, QByteArray>;

// The head line is not counted: journal(5, ...) has six lines and is reported as 5 rows by the
// restore.
QByteArray journal(int zeilen, const QString &name)
{
    QByteArray text = "Datum;Name;Fach;Punkte;Note;Beschreibung\r\n";
    for (int i = 0; i < zeilen; ++i)
        text += u"07.03.2025 14:05;%1 %2;Mathe;37.5;2-;gut\r\n"_s.arg(name).arg(i).toUtf8();
    return text;
}

// 256 values repeated 40 times make 10240 bytes. Zero bytes, lone CR and LF and invalid UTF-8 are
// among them, so content handled as text somewhere on the way would come back changed.
QByteArray alle_bytes()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes.repeated(40);
}

} // namespace

// The program's files in a temporary home: settings folder, CSV and PDF
// folder, as the settings place them.
class Sicherung : public MitTempHome
{
protected:
    QString pfad(const QString &name) const { return QDir(home()).filePath(name); }

    // Each entry pairs the name inside the backup with the path on this computer. The third value
    // marks the two journals as belonging to the school year, so closing the year takes them away
    // and leaves the rest.
    QList<Datei> dateien() const
    {
        return {{u"einstellungen/config.ini"_s, pfad(u"app/config.ini"_s)},
            {u"einstellungen/noten_schluessel.json"_s, pfad(u"app/noten_schluessel.json"_s)},
            {PUNKTEJOURNAL_NAME.toString(), pfad(u"csv/noten_export.csv"_s), true},
            {DIKTATJOURNAL_NAME.toString(), pfad(u"csv/diktat_export.csv"_s), true},
            {u"pdf/gesamt_export.pdf"_s, pfad(u"pdf/gesamt_export.pdf"_s)}};
    }

    void lege_an(const Stand &stand)
    {
        for (const Datei &datei : dateien()) {
            // Removing first makes a file that the wanted state lacks really absent, instead of
            // left over from an earlier step. Files outside dateien() are not touched.
            QFile::remove(datei.pfad);
            if (!stand.contains(datei.name))
                continue;
            // Opening a file for writing does not create its folder, and csv or pdf may not exist
            // yet.
            QDir().mkpath(QFileInfo(datei.pfad).path());
            schreibe(datei.pfad, stand.value(datei.name));
        }
    }

    // An absent file gets no key, whereas an empty one has a key with empty content, so comparing
    // two states tells them apart.
    Stand stand() const
    {
        Stand s;
        for (const Datei &datei : dateien()) {
            if (QFileInfo::exists(datei.pfad))
                s.insert(datei.name, lies(datei.pfad));
        }
        return s;
    }

    // Leaves inhalt on disk as the current state; a test that wants other files there has to call
    // lege_an() afterwards.
    QString sichere(const Stand &inhalt)
    {
        lege_an(inhalt);
        QString ziel = pfad(u"stick/"_s + sicherungsname(QDate(2027, 1, 15)));
        QDir().mkpath(QFileInfo(ziel).path());
        erstelle_sicherung(ziel, dateien(), passwort, kleinste_grenzen());
        return ziel;
    }

    // An interrupted restore is found again through this folder, so vollende_wiederherstellung()
    // has to be given the same one as the Wiederherstellung.
    QString arbeitsordner() const { return pfad(u"app"_s); }

    // The settings name the folders of this home, as config.ini does.
    Einstellungen aktuell() const
    {
        Einstellungen e;
        e.setze(u"paths"_s, u"csv_dir"_s, pfad(u"csv"_s));
        e.setze(u"paths"_s, u"pdf_dir"_s, pfad(u"pdf"_s));
        return e;
    }

    // Initialised while the fixture is constructed, before SetUp() runs, so home() must already
    // give its final path. The settings name this computer's folders because a restore keeps
    // those; with other folders in them, the restored state could not equal alt byte for byte. The
    // 100000 rows stretch over many chunks of the backup.
    const Stand alt {{u"einstellungen/config.ini"_s, ini_text(aktuell(), "\n")},
        {u"einstellungen/noten_schluessel.json"_s, "{\"1\": 87.5}\n"},
        {PUNKTEJOURNAL_NAME.toString(), journal(100000, u"Jörg"_s)},
        {DIKTATJOURNAL_NAME.toString(), journal(3, u"Ada"_s)},
        {u"pdf/gesamt_export.pdf"_s, alle_bytes()}};
    // What the teacher has now: one journal more, one file gone, others changed.
    const Stand jetzt {{u"einstellungen/config.ini"_s, ini_text(aktuell(), "\n")},
        {u"einstellungen/noten_schluessel.json"_s, "{\"1\": 90}\n"},
        {PUNKTEJOURNAL_NAME.toString(), journal(5, u"Neu"_s)}};
};

TEST_F(Sicherung, RundreiseByteFuerByteUndDasAlteBleibtAufbewahrt)
{
    const QString datei = sichere(alt);
    const QByteArray roh = lies(datei);
    // The head: magic line, format version, then the limits it was made with.
    EXPECT_TRUE(roh.startsWith("ZENSOMAT-SICHERUNG\n1\n"));
    // Reading takes no limits as an argument, so they have to stand in the head. The cast keeps
    // the low byte, as at() gives a single char.
    EXPECT_EQ(
        roh.at(SICHERUNG_GRENZEN_STELLE), static_cast<char>(kleinste_grenzen().rechenschritte));
    // The name stands in every row of the large journal, so it would show up if the content were
    // stored unencrypted.
    EXPECT_FALSE(roh.contains("Jörg"));

    lege_an(jetzt);
    Wiederherstellung w(datei, passwort, dateien(), arbeitsordner(), aktuell());
    EXPECT_EQ(stand(), jetzt) << "nothing is replaced before the question";
    QMap<QString, Ersetzung> liste;
    for (const Ersetzung &e : w.ersetzungen())
        liste.insert(e.datei.name, e);
    // operator[] adds an empty entry for an unknown name, so the size is checked before the
    // lookups. All five files are listed, also the two that are not on disk now; for such a file
    // alt is empty. A row count of -1 marks a file whose rows are not counted.
    EXPECT_EQ(liste.size(), 5);
    EXPECT_EQ(liste[PUNKTEJOURNAL_NAME.toString()].alt->zeilen, 5);
    EXPECT_EQ(liste[PUNKTEJOURNAL_NAME.toString()].neu->zeilen, 100000);
    EXPECT_FALSE(liste[DIKTATJOURNAL_NAME.toString()].alt);
    EXPECT_EQ(liste[u"einstellungen/config.ini"_s].neu->zeilen, -1);

    // The replaced files go to a folder named after the time passed in, here 09:30:00 as 093000,
    // and keep their backup names including the subfolder.
    const QString behalten = w.ausfuehren(QDateTime(QDate(2027, 1, 20), QTime(9, 30)));
    EXPECT_EQ(stand(), alt);
    EXPECT_EQ(QFileInfo(behalten).fileName(), u"vor-wiederherstellung-2027-01-20-093000"_s);
    for (auto it = jetzt.cbegin(); it != jetzt.cend(); ++it)
        EXPECT_EQ(lies(QDir(behalten).filePath(it.key())), it.value()) << it.key().toStdString();
    // False means that no restore was left to complete.
    EXPECT_FALSE(vollende_wiederherstellung(arbeitsordner()));
}

TEST_F(Sicherung, DieEinstellungenBehaltenDieOrdnerDiesesComputers)
{
    Einstellungen anderswo;
    anderswo.setze(u"paths"_s, u"csv_dir"_s, u"/media/alter-rechner/csv"_s);
    anderswo.setze(u"paths"_s, u"pdf_dir"_s, pfad(u"pdf"_s));
    anderswo.setze(u"eigenes"_s, u"schluessel"_s, u"wert"_s);
    const QString datei = sichere({{u"einstellungen/config.ini"_s, ini_text(anderswo, "\n")}});
    // The file on disk still holds the other computer's csv_dir, just like the backup, so the
    // right folder can come from nowhere but aktuell(). The section this program does not know
    // must survive the merge.
    Wiederherstellung(datei, passwort, dateien(), arbeitsordner(), aktuell())
        .ausfuehren(QDateTime(QDate(2027, 1, 20), QTime(9, 30)));
    Einstellungen gelesen;
    lies_ini(lies(pfad(u"app/config.ini"_s)), gelesen);
    EXPECT_EQ(gelesen.wert(u"paths"_s, u"csv_dir"_s), pfad(u"csv"_s));
    EXPECT_EQ(gelesen.wert(u"eigenes"_s, u"schluessel"_s), u"wert"_s);
}

// Every damaged or foreign file is refused as a whole, before anything changes.
TEST_F(Sicherung, FalschesPasswortAndereVersionUndVeraenderteDateiAendernNichts)
{
    const QString datei = sichere(alt);
    const QByteArray roh = lies(datei);
    lege_an(jetzt);
    QByteArray andere_version = roh;
    // The version digit follows directly after the magic line, so this turns format 1 into 2 and
    // leaves all else alone.
    andere_version[SICHERUNG_MAGIE.size()] = '2';
    QByteArray angehaengt = roh + "x";
    // The two wrong passwords come with an intact file, the other cases with the right password,
    // so each message has one cause. An empty password is reported like a wrong one.
    const struct
    {
        const char *name;
        QByteArray daten;
        QByteArray passwort;
        QString meldung;
    } faelle[] = {
        {"falsches Passwort", roh, "richtig-und-lanG", u"Das Passwort ist falsch"_s},
        {"leeres Passwort", roh, "", u"Das Passwort ist falsch"_s},
        {"andere Version", andere_version, passwort, u"anderes Format"_s},
        {"keine Sicherung", "PK\x03\x04", passwort, u"keine Zensomat-Sicherung"_s},
        {"leer", {}, passwort, u"keine Zensomat-Sicherung"_s},
        {"Daten nach dem Ende", angehaengt, passwort, u"weitere Daten"_s},
        {"nur der Kopf", roh.first(SICHERUNG_KOPF_BYTES), passwort, u"unvollständig"_s},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        schreibe(datei, fall.daten);
        try {
            // Constructing the object must already throw; ausfuehren() is not reached, which is
            // why the files cannot have been replaced.
            const Wiederherstellung w(datei, fall.passwort, dateien(), arbeitsordner(), aktuell());
            ADD_FAILURE() << "accepted " << w.ersetzungen().size() << " files";
        } catch (const Fehler &f) {
            EXPECT_TRUE(f.text().contains(fall.meldung)) << f.text().toStdString();
        }
        EXPECT_EQ(stand(), jetzt);
    }
}

TEST_F(Sicherung, JedesGekippteByteUndJederSchnittAnEinerStueckgrenzeWirdAbgelehnt)
{
    // About two and a half chunks, so there are inner boundaries.
    const QString datei = sichere({{PUNKTEJOURNAL_NAME.toString(), journal(3500, u"Kai"_s)}});
    const QByteArray roh = lies(datei);
    // The intact file has to decrypt first, otherwise the refusals below would prove nothing.
    ASSERT_EQ(entschluessele(roh, passwort).size(), 1);
    constexpr qsizetype kopf = SICHERUNG_KOPF_BYTES;
    constexpr qsizetype stueck = SICHERUNG_STUECK_BYTES;
    // Chunk n starts at kopf + n * stueck. The end of the file is left out, since cutting there
    // would cut nothing.
    QList<qsizetype> grenzen {kopf};
    for (qsizetype g = kopf + stueck; g < roh.size(); g += stueck)
        grenzen.append(g);
    // Three entries mean at least two whole chunks with more data behind them.
    ASSERT_GE(grenzen.size(), 3);
    // Cut after a whole chunk, the stream itself misses its final chunk.
    for (const qsizetype grenze : grenzen) {
        // One cut falls exactly between two chunks, the other leaves four bytes of the next. Both
        // must be reported as incomplete, not as a wrong password.
        for (const qsizetype schnitt : {grenze, grenze + 4}) {
            try {
                entschluessele(roh.first(schnitt), passwort);
                ADD_FAILURE() << "accepted, cut at " << schnitt;
            } catch (const Fehler &f) {
                EXPECT_TRUE(f.text().startsWith(u"Die Sicherung ist unvollständig"_s))
                    << f.text().toStdString();
            }
        }
    }
    EXPECT_THROW(entschluessele(roh.chopped(1), passwort), Fehler);
    // Every byte of the head and around each boundary, and a sample between.
    QList<qsizetype> stellen;
    // Each flipped byte costs another attempt to decrypt, so between the boundaries only every
    // 211th byte is taken. Near a boundary g the bytes from g - 40 to g + 39 are all tried.
    for (qsizetype i = 0; i < roh.size(); ++i) {
        const bool nah = std::any_of(grenzen.cbegin(), grenzen.cend(),
            [i](qsizetype g) { return i >= g - 40 && i < g + 40; });
        if (i < kopf || nah || i % 211 == 0 || i == roh.size() - 1)
            stellen.append(i);
    }
    for (const qsizetype i : stellen) {
        QByteArray gekippt = roh;
        // XOR with 1 changes any byte value, so no case leaves the file as it was. The head is
        // covered too: a changed version or limit must be refused like changed content.
        gekippt[i] = static_cast<char>(gekippt.at(i) ^ 0x01);
        EXPECT_THROW(entschluessele(gekippt, passwort), Fehler) << "byte " << i;
    }
}

// The restore is killed after each of its steps; the next start completes it
// or finds it never began, and nothing in between.
TEST_F(Sicherung, AbbruchWaehrendDerWiederherstellungLaesstAltesOderNeues)
{
    const QString datei = sichere(alt);
    lege_an(jetzt);
    // A first complete run counts the steps: the callback gets the step number, and the last one
    // stays in schritte.
    int schritte = 0;
    {
        Wiederherstellung probe(datei, passwort, dateien(), arbeitsordner(), aktuell());
        probe.ausfuehren(
            QDateTime(QDate(2027, 1, 20), QTime(9, 30)), [&](int schritt) { schritte = schritt; });
        ASSERT_EQ(stand(), alt);
    }
    // With a callback that is not called, schritte would stay 0 and the loop below would pass
    // without testing anything.
    ASSERT_GT(schritte, 10);
    // The turning point follows from the step count: after the written plan come one step per file
    // and one more. If there were 17 steps, 17 - 5 - 1 = 11, so stopping at 1 to 10 must leave
    // jetzt and at 11 to 17 alt.
    for (int abbruch = 1; abbruch <= schritte; ++abbruch) {
        SCOPED_TRACE(abbruch);
        lege_an(jetzt);
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            Wiederherstellung w(datei, passwort, dateien(), arbeitsordner(), aktuell());
            // _exit() runs no destructors and no exit handlers, so the unpacked files and the plan
            // stay behind as after a kill.
            w.ausfuehren(QDateTime(QDate(2027, 1, 20), QTime(9, 30)), [abbruch](int schritt) {
                if (schritt == abbruch)
                    _exit(0);
            });
            // Reached if the wanted step did not come; the parent then sees 1 instead of 0. The
            // child must not return into the test runner, which would run the remaining tests
            // twice.
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // Plays the next program start. Its result is ignored because, depending on the step,
        // there may or may not be something to complete.
        vollende_wiederherstellung(arbeitsordner());
        const Stand danach = stand();
        EXPECT_TRUE(danach == alt || danach == jetzt) << "a mix after step " << abbruch;
        EXPECT_TRUE(QDir(arbeitsordner())
                        .entryList({u"entpackt-*"_s}, QDir::Dirs | QDir::NoDotAndDotDot)
                        .isEmpty());
        // Past the written plan the restore is complete.
        EXPECT_EQ(danach == alt, abbruch >= schritte - dateien().size() - 1);
    }
}

TEST_F(Sicherung, SchuljahrLeertDieJournaleErstNachGeprueftemArchiv)
{
    lege_an(alt);
    const QString archiv = pfad(u"archiv.zsi"_s);
    {
        // A full disk: the archive cannot be written whole.
        Dateigrenze voll(rlim_t {64} * 1024);
        // The journal of 100000 rows is far larger than 64 KiB, so writing fails midway. The limit
        // ends with the block, and the same call can succeed afterwards.
        EXPECT_THROW(schliesse_schuljahr(archiv, dateien(), passwort, kleinste_grenzen()), Fehler);
    }
    EXPECT_EQ(stand(), alt);
    // No partial archive may remain that could be mistaken for a complete one.
    EXPECT_FALSE(QFileInfo::exists(archiv));

    schliesse_schuljahr(archiv, dateien(), passwort, kleinste_grenzen());
    // The journals are gone as files, not cut down to their head line: stand() would list an empty
    // file too.
    Stand ohne_journale = alt;
    ohne_journale.remove(PUNKTEJOURNAL_NAME.toString());
    ohne_journale.remove(DIKTATJOURNAL_NAME.toString());
    EXPECT_EQ(stand(), ohne_journale);
    Stand im_archiv;
    for (const GesicherteDatei &d : lies_sicherung(archiv, passwort))
        im_archiv.insert(d.name, d.inhalt);
    EXPECT_EQ(im_archiv, alt);
}

TEST_F(Sicherung, KlassenUndKlassenarbeitenGehenMit)
{
    const QString klasse = QDir(klassen_ordner()).filePath(u"klasse_7b.json"_s);
    const QString arbeit = QDir(arbeiten_ordner()).filePath(u"2025-03-07 7b Mathe.json"_s);
    QDir().mkpath(klassen_ordner());
    QDir().mkpath(arbeiten_ordner());
    schreibe(klasse, "{\"klasse\": 1}\n");
    schreibe(arbeit, "{\"arbeit\": 1}\n");
    // Neither a file without the ending .json nor a symbolic link belongs to the backup, though
    // both lie in the right folder.
    schreibe(QDir(arbeiten_ordner()).filePath(u"notiz.txt"_s), "x");
    ASSERT_TRUE(QFile::link(klasse, QDir(arbeiten_ordner()).filePath(u"verweis.json"_s)));
    QMap<QString, Datei> liste;
    for (const Datei &datei : programmdateien())
        liste.insert(datei.name, datei);
    // value() gives a default entry for an unknown name, so the name has to be known before its
    // flag says anything.
    ASSERT_TRUE(liste.contains(u"klassen/klasse_7b.json"_s));
    EXPECT_FALSE(liste.value(u"klassen/klasse_7b.json"_s).mit_dem_jahr);
    EXPECT_EQ(liste.value(u"klassenarbeiten/2025-03-07 7b Mathe.json"_s).pfad, arbeit);
    EXPECT_TRUE(liste.value(u"klassenarbeiten/2025-03-07 7b Mathe.json"_s).mit_dem_jahr);
    EXPECT_FALSE(liste.contains(u"klassenarbeiten/notiz.txt"_s));
    EXPECT_FALSE(liste.contains(u"klassenarbeiten/verweis.json"_s));

    // In the backup also a name that would lead out of its folder.
    QList<Datei> gesichert = programmdateien();
    schreibe(pfad(u"boese.json"_s), "{}");
    // Both names resolve to boese.json directly beside the folder klassenarbeiten. Writing the
    // backup accepts them; it is the restore that has to leave them out.
    for (const QString &name :
        {u"klassenarbeiten/../boese.json"_s, u"klassenarbeiten/a/../../boese.json"_s})
        gesichert.append({name, pfad(u"boese.json"_s)});
    const QString ziel = pfad(u"stick.zsi"_s);
    erstelle_sicherung(ziel, gesichert, passwort, kleinste_grenzen());

    // A computer without them gets them back in their folders, and nothing
    // beside them.
    QDir(klassen_ordner()).removeRecursively();
    QDir(arbeiten_ordner()).removeRecursively();
    // The source is deleted so that a boese.json found later could only come from the restore.
    QFile::remove(pfad(u"boese.json"_s));
    // programmdateien() is called after the folders were removed and no longer lists the two
    // files. programmordner() tells the restore where files unknown to that list belong.
    Wiederherstellung(
        ziel, passwort, programmdateien(), arbeitsordner(), aktuell(), programmordner())
        .ausfuehren(QDateTime(QDate(2027, 1, 20), QTime(9, 30)));
    EXPECT_EQ(lies(klasse), "{\"klasse\": 1}\n");
    EXPECT_EQ(lies(arbeit), "{\"arbeit\": 1}\n");
    EXPECT_FALSE(QFileInfo::exists(pfad(u"boese.json"_s)));
    EXPECT_FALSE(QFileInfo::exists(QDir(CONFIG_DIR()).filePath(u"boese.json"_s)));

    // The year closed: the class test goes with it, the class list stays.
    const QString archiv = pfad(u"archiv.zsi"_s);
    schliesse_schuljahr(archiv, programmdateien(), passwort, kleinste_grenzen());
    EXPECT_TRUE(QFileInfo::exists(klasse));
    EXPECT_FALSE(QFileInfo::exists(arbeit));
    QStringList im_archiv;
    for (const GesicherteDatei &d : lies_sicherung(archiv, passwort))
        im_archiv << d.name;
    EXPECT_TRUE(im_archiv.contains(u"klassenarbeiten/2025-03-07 7b Mathe.json"_s));
}

TEST_F(Sicherung, ArchivAnsehenBautDieUebersichtOhneDieDatenDesJahresZuBeruehren)
{
    const QString archiv = sichere({{PUNKTEJOURNAL_NAME.toString(), journal(2, u"Archiv"_s)},
        {DIKTATJOURNAL_NAME.toString(),
            "Datum;Name;Thema;Art;Fehler;Note;Beschreibung\r\n"
            "08.03.2025 10:00;Archiv 0;Herbst;Diktat;3.0;2;gut\r\n"}});
    lege_an(jetzt);
    const QString ansicht = pfad(u"ansicht"_s);
    // The clock is passed in as a function, which makes the time of the overview fixed.
    const Uebersichtsergebnis ergebnis = baue_archivuebersicht(archiv, passwort, ansicht,
        [] { return QDateTime(QDate(2027, 1, 20), QTime(9, 30), Qt::UTC); });
    EXPECT_EQ(ergebnis.art, Uebersichtsergebnis::Art::Fertig);
    EXPECT_EQ(ergebnis.pdf_pfad, QDir(ansicht).filePath(u"gesamt_export.pdf"_s));
    const QString csv = QString::fromUtf8(lies(QDir(ansicht).filePath(u"gesamt_export.csv"_s)));
    // Two rows from the points journal and one from the dictation journal. The blank after the
    // name limits the count to "Archiv 0" and "Archiv 1".
    EXPECT_EQ(csv.count(u"Archiv "_s), 3) << csv.toStdString();
    EXPECT_EQ(stand(), jetzt);
    EXPECT_THROW(baue_archivuebersicht(archiv, "falsch", ansicht), Fehler);
}

TEST(Sicherungserinnerung, NachDenEingestelltenTagenOderNie)
{
    const QDate heute(2027, 3, 1);
    // From 30 January to 1 March 2027 are 1 + 28 + 1 = 30 days, which is not yet over the limit;
    // 29 January makes 31 and is. With a limit of 7, 21 February is 8 days back. Without any
    // backup the reminder depends on whether there is data to lose.
    const struct
    {
        const char *name;
        QString tage; // empty: key missing
        QString letzte;
        bool daten;
        bool erinnert;
    } faelle[] = {
        {"30 Tage her", {}, u"2027-01-30"_s, true, false},
        {"31 Tage her", {}, u"2027-01-29"_s, true, true},
        {"eigene Frist", u"7"_s, u"2027-02-21"_s, true, true},
        {"nie", u"nie"_s, u"2020-01-01"_s, true, false},
        {"noch keine, aber Noten", {}, {}, true, true},
        {"noch keine und nichts zu sichern", {}, {}, false, false},
        {"unlesbare Frist gilt als 30", u"bald"_s, u"2027-01-29"_s, true, true},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        Einstellungen e;
        // An empty text leaves the key out, which is a different case from a key with an empty
        // value.
        if (!fall.tage.isEmpty())
            e.setze(u"sicherung"_s, u"erinnerung"_s, fall.tage);
        if (!fall.letzte.isEmpty())
            e.setze(u"sicherung"_s, u"letzte"_s, fall.letzte);
        const auto text = sicherungserinnerung(e, heute, fall.daten);
        EXPECT_EQ(text.has_value(), fall.erinnert);
        if (text && !fall.letzte.isEmpty()) {
            EXPECT_TRUE(text->contains(
                QDate::fromString(fall.letzte, Qt::ISODate).toString(u"dd.MM.yyyy"_s)));
        }
    }
    Einstellungen e;
    merke_sicherung(e, heute);
    // nullopt stands for "never remind" and must be read back as such, not as the default of 30
    // days that a missing key gives.
    setze_erinnerung_tage(e, std::nullopt);
    EXPECT_EQ(letzte_sicherung(e), heute);
    EXPECT_EQ(erinnerung_tage(e), std::nullopt);
}
