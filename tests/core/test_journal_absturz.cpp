// Appends killed at random moments, and two running copies appending at once.
// ZENSOMAT_ABSTUERZE sets the number of kills (`make stress` runs many more).
#include "common/csv.h"
#include "common/dateien.h"
#include "common/fehler.h"
#include "common/utf8.h"
#include "journal/journal.h"
#include "journal_schreiber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// The numbers of the lines the helper reported as written.
std::set<long> gemeldet(QProcess &schreiber)
{
    std::set<long> nummern;
    const QList<QByteArray> zeilen = schreiber.readAllStandardOutput().split('\n');
    for (const QByteArray &zeile : zeilen)
        if (!zeile.isEmpty())
            nummern.insert(zeile.toLong());
    return nummern;
}

// Long names make the journals large, and every append reads its journal.
void starte(QProcess &schreiber, const QString &journal, long erste, long anzahl, bool lang)
{
    schreiber.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList argumente {journal, QString::number(erste), QString::number(anzahl)};
    if (lang)
        argumente << u"lang"_s;
    schreiber.start(QString::fromUtf8(JOURNAL_SCHREIBER), argumente);
    ASSERT_TRUE(schreiber.waitForStarted(10000));
}

// Checks that the journal reads as whole lines of the helper under exactly
// one header, and gives how often each line number occurs.
std::map<long, int> pruefe_journal(const QString &journal, bool lang)
{
    std::map<long, int> nummern;
    QFile datei(journal);
    EXPECT_TRUE(datei.open(QIODevice::ReadOnly)) << journal.toStdString();
    const QByteArray bytes = datei.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n")) << journal.toStdString();
    EXPECT_TRUE(ist_utf8(bytes));
    const QList<QStringList> zeilen = lies_csv(bytes);
    EXPECT_FALSE(zeilen.isEmpty());
    if (zeilen.isEmpty())
        return nummern;
    EXPECT_EQ(zeilen.first().join(u';'), u"Datum;Name;Fach;Punkte;Note;Beschreibung"_s);
    static const QRegularExpression datum(u"^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"_s);
    for (qsizetype k = 1; k < zeilen.size(); ++k) {
        const QStringList &z = zeilen[k];
        const auto i = static_cast<long>(z.value(3).toDouble());
        const bool ganz = z.size() == 6 && datum.match(z[0]).hasMatch()
            && z[1] == schreiber_name(i, lang) && z[2] == SCHREIBER_FACH
            && z[3] == QString::number(i) + u".0"_s && z[4] == SCHREIBER_NOTE
            && z[5] == SCHREIBER_BESCHREIBUNG;
        EXPECT_TRUE(ganz) << journal.toStdString() << " Zeile " << k + 1 << ": "
                          << z.join(u';').left(200).toStdString();
        if (ganz)
            ++nummern[i];
    }
    return nummern;
}

// The journals go to memory where the system offers it: the lock file's sync
// to disk takes milliseconds per append there, and the runs would take minutes.
// Killed writes tear lines the same way on either.
QString temp_vorlage()
{
    const QFileInfo shm(u"/dev/shm"_s);
    return shm.isDir() && shm.isWritable() ? u"/dev/shm/zensomat-XXXXXX"_s
                                           : QDir::tempPath() + u"/zensomat-XXXXXX"_s;
}

} // namespace

namespace {

// Forks a writer that appends lines from `erste` on and reports each append
// that returned through the pipe, until it is killed. A fork starts in
// microseconds where a new program would take a tenth of a second, so a run
// holds hundreds of kills.
pid_t starte_kind(const QString &journal, long erste, int schreibende)
{
    const pid_t kind = fork();
    if (kind != 0)
        return kind;
    for (long i = erste;; ++i) {
        try {
            schreibe_csv_zeile(journal, schreiber_name(i, true), SCHREIBER_FACH, double(i),
                SCHREIBER_NOTE, SCHREIBER_BESCHREIBUNG);
        } catch (const Fehler &) {
            continue;
        }
        if (write(schreibende, &i, sizeof i) != sizeof i)
            _exit(1);
    }
}

int abstuerze()
{
    return qEnvironmentVariableIsSet("ZENSOMAT_ABSTUERZE")
        ? qEnvironmentVariableIntValue("ZENSOMAT_ABSTUERZE")
        : 600;
}

// Waits up to ten seconds for the writer's first report.
bool erste_meldung(int lesende, std::set<long> &nummern)
{
    pollfd warten {lesende, POLLIN, 0};
    long i = 0;
    if (poll(&warten, 1, 10000) != 1 || read(lesende, &i, sizeof i) != sizeof i)
        return false;
    nummern.insert(i);
    return true;
}

void lies_meldungen(int lesende, std::set<long> &nummern)
{
    long i = 0;
    while (read(lesende, &i, sizeof i) == sizeof i)
        nummern.insert(i);
}

} // namespace

TEST(JournalAbsturz, GetoeteteSchreiberVerlierenNichtsUndHinterlassenGanzeZeilen)
{
    const auto saat = std::random_device {}();
    SCOPED_TRACE("Zufallssaat " + std::to_string(saat));
    std::mt19937 zufall(saat);
    QTemporaryDir ordner(temp_vorlage());
    ASSERT_TRUE(ordner.isValid());

    // A fresh journal every 20 kills. Every fourth writer is killed within
    // its first two milliseconds, where it creates the lock and the journal;
    // the others amid their appends, after the first one returned.
    std::map<QString, std::set<long>> erfolge;
    int mitten_drin = 0;
    // A run takes about 20 ms a kill; a writer that stops appending (a lock
    // that is never freed) ends the loop instead of waiting for each writer.
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(30)
        + std::chrono::milliseconds(100) * abstuerze();
    for (int n = 0; n < abstuerze(); ++n) {
        ASSERT_LT(std::chrono::steady_clock::now(), frist) << "nach " << n << " Abstürzen";
        const QString journal = ordner.filePath(u"noten_export_%1.csv"_s.arg(n / 20));
        int rohr[2];
        ASSERT_EQ(pipe(rohr), 0);
        const pid_t kind = starte_kind(journal, long(n) * 1000000, rohr[1]);
        ASSERT_GT(kind, 0);
        close(rohr[1]);
        std::set<long> &gemeldete = erfolge[journal];
        const bool frueh = n % 4 == 0;
        const bool angehaengt = frueh || erste_meldung(rohr[0], gemeldete);
        mitten_drin += int(!frueh && angehaengt);
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int>(0, frueh ? 2000 : 6000)(zufall)));
        kill(kind, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        EXPECT_TRUE(WIFSIGNALED(status));
        lies_meldungen(rohr[0], gemeldete);
        close(rohr[0]);
        ASSERT_TRUE(angehaengt) << "Schreiber " << n << " hat in 10 s nichts angehängt";
    }
    // Every writer not killed early had appended before it was killed.
    EXPECT_EQ(mitten_drin, abstuerze() - (abstuerze() + 3) / 4);

    for (const auto &[journal, gemeldete] : erfolge) {
        // One last append that nobody kills: a torn line at the end goes.
        QProcess schreiber;
        starte(schreiber, journal, 999999999, 1, true);
        ASSERT_TRUE(schreiber.waitForFinished(30000));
        std::set<long> alle = gemeldet(schreiber);
        EXPECT_EQ(alle, std::set<long>({999999999}))
            << schreiber.readAllStandardError().toStdString();
        alle.insert(gemeldete.begin(), gemeldete.end());

        const std::map<long, int> gefunden = pruefe_journal(journal, true);
        for (const long i : alle)
            EXPECT_TRUE(gefunden.contains(i))
                << journal.toStdString() << ": Zeile " << i << " fehlt";
        for (const auto &[i, anzahl] : gefunden)
            EXPECT_EQ(anzahl, 1) << journal.toStdString() << ": Zeile " << i;
    }
}

namespace {

// Forks a writer that appends a line and takes it back, over and over, and
// reports each round through the pipe, until it is killed.
pid_t starte_rueckgaengig_kind(const QString &journal, int schreibende)
{
    const pid_t kind = fork();
    if (kind != 0)
        return kind;
    for (long i = 0;; ++i) {
        try {
            mache_rueckgaengig(schreibe_csv_zeile(journal, schreiber_name(i, true), SCHREIBER_FACH,
                double(i), SCHREIBER_NOTE, SCHREIBER_BESCHREIBUNG));
        } catch (const Fehler &) {
            continue;
        }
        if (write(schreibende, &i, sizeof i) != sizeof i)
            _exit(1);
    }
}

} // namespace

// Killed amid an undo, a writer leaves no copy of the journal beside it: the
// journal before the line, or with it, and the lock file at most.
TEST(JournalAbsturz, GetoetetesRueckgaengigHinterlaesstKeineKopien)
{
    const auto saat = std::random_device {}();
    SCOPED_TRACE("Zufallssaat " + std::to_string(saat));
    std::mt19937 zufall(saat);
    QTemporaryDir ordner(temp_vorlage());
    ASSERT_TRUE(ordner.isValid());
    const QString journal = ordner.filePath(u"noten_export.csv"_s);
    QByteArray inhalt = "Datum;Name;Fach;Punkte;Note;Beschreibung\r\n";
    for (long i = 0; i < 100; ++i)
        inhalt += csv_zeile({u"01.03.2025 10:00"_s, schreiber_name(i, false), SCHREIBER_FACH,
            QString::number(i) + u".0"_s, SCHREIBER_NOTE, SCHREIBER_BESCHREIBUNG});
    {
        QFile datei(journal);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        ASSERT_EQ(datei.write(inhalt), inhalt.size());
    }
    // A rename's moment is short: many kills, each soon after the start.
    for (int n = 0; n < 3 * abstuerze(); ++n) {
        int rohr[2];
        ASSERT_EQ(pipe(rohr), 0);
        const pid_t kind = starte_rueckgaengig_kind(journal, rohr[1]);
        ASSERT_GT(kind, 0);
        close(rohr[1]);
        std::set<long> runden;
        EXPECT_TRUE(erste_meldung(rohr[0], runden));
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1000)(zufall)));
        kill(kind, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        close(rohr[0]);
        const QStringList dateien = QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden);
        for (const QString &datei : dateien)
            EXPECT_TRUE(datei == u"noten_export.csv"_s || datei == u"noten_export.csv.lock"_s)
                << "Kill " << n << ": " << datei.toStdString();
        // The line of the round the kill ended may stay, whole or torn.
        ASSERT_TRUE(lies_datei(journal).startsWith(inhalt)) << "Kill " << n;
        ASSERT_TRUE(QFile::resize(journal, inhalt.size()));
    }
}

TEST(JournalAbsturz, ZweiSchreiberGleichzeitigAufEinemNeuenJournal)
{
    QTemporaryDir ordner(temp_vorlage());
    ASSERT_TRUE(ordner.isValid());
    const QString journal = ordner.filePath(u"noten_export.csv"_s);
    QProcess erster;
    QProcess zweiter;
    starte(erster, journal, 0, 2000, false);
    starte(zweiter, journal, 1000000, 2000, false);
    ASSERT_TRUE(erster.waitForFinished(300000));
    ASSERT_TRUE(zweiter.waitForFinished(300000));
    EXPECT_EQ(erster.exitCode(), 0) << erster.readAllStandardError().toStdString();
    EXPECT_EQ(zweiter.exitCode(), 0) << zweiter.readAllStandardError().toStdString();

    std::set<long> alle = gemeldet(erster);
    alle.merge(gemeldet(zweiter));
    EXPECT_EQ(alle.size(), 4000u);
    std::set<long> gefunden;
    for (const auto &[i, anzahl] : pruefe_journal(journal, false)) {
        EXPECT_EQ(anzahl, 1) << i;
        gefunden.insert(i);
    }
    EXPECT_EQ(gefunden, alle);
}
