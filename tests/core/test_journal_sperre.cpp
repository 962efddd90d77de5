// The journal's lock with writers held up at its steps: a lock once held is
// never taken from a live writer, however long it is held, and a writer held
// up before taking it never believes it holds a lock that another holds.
#include "common/csv.h"
#include "common/fehler.h"
#include "journal/journal.h"
#include "testhilfe.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;
using namespace zensomat;
using namespace std::chrono_literals;

namespace {

// Holds chosen writers at a step of the lock until the test lets them go,
// and counts how many writers hold the lock at once.
class Haltestellen
{
public:
    Haltestellen()
    {
        setze_sperrhaken([this](Sperrschritt schritt) { angekommen(schritt); });
    }
    ~Haltestellen() { setze_sperrhaken({}); }
    Haltestellen(const Haltestellen &) = delete;
    Haltestellen &operator=(const Haltestellen &) = delete;

    // The writer named `wer` stops the first time it reaches `schritt`.
    void halte(const std::string &wer, Sperrschritt schritt)
    {
        const std::lock_guard sperre(m_mutex);
        m_halte[wer] = schritt;
    }

    // Waits up to five seconds until `wer` stands at its stop.
    bool wartet(const std::string &wer)
    {
        std::unique_lock sperre(m_mutex);
        return m_bedingung.wait_for(sperre, 5s, [&] { return m_wartend.contains(wer); });
    }

    void weiter(const std::string &wer)
    {
        const std::lock_guard sperre(m_mutex);
        m_halte.erase(wer);
        m_wartend.erase(wer);
        m_bedingung.notify_all();
    }

    int hoechstens() const { return m_hoechstens; }

    static thread_local std::string name;

private:
    void angekommen(Sperrschritt schritt)
    {
        if (schritt == Sperrschritt::Gesperrt)
            m_hoechstens = std::max(m_hoechstens.load(), ++m_haltend);
        std::unique_lock sperre(m_mutex);
        if (const auto halt = m_halte.find(name);
            halt != m_halte.end() && halt->second == schritt) {
            m_wartend.insert(name);
            m_bedingung.notify_all();
            m_bedingung.wait_for(sperre, 10s, [&] { return !m_wartend.contains(name); });
        }
        sperre.unlock();
        if (schritt == Sperrschritt::Freigegeben)
            --m_haltend;
    }

    std::mutex m_mutex;
    std::condition_variable m_bedingung;
    std::map<std::string, Sperrschritt> m_halte;
    std::set<std::string> m_wartend;
    std::atomic<int> m_haltend = 0;
    std::atomic<int> m_hoechstens = 0;
};

thread_local std::string Haltestellen::name;

class Sperre : public MitTempHome
{
protected:
    QString pfad() const { return QDir(home()).filePath(u"noten_export.csv"_s); }

    // Starts an append by the writer `wer`; the future holds its failure.
    std::future<void> schreiber(const std::string &wer)
    {
        return std::async(std::launch::async, [this, wer] {
            Haltestellen::name = wer;
            schreibe_csv_zeile(pfad(), QString::fromStdString(wer), u"Mathe"_s, 30.0, u"4"_s,
                u"ausreichend (4)"_s);
        });
    }

    // The names in the journal's rows, the header's field included.
    QStringList namen() const
    {
        QStringList namen;
        for (const QStringList &zeile : lies_csv(lies(pfad())))
            namen << zeile.value(1);
        return namen;
    }
};

} // namespace

// The first writer holds the lock longer than any age rule would allow; the
// second waits for it, and the journal gets its header once.
TEST_F(Sperre, GehalteneSperreBleibtBeimHalterAuchWennEsDauert)
{
    Haltestellen halt;
    halt.halte("A", Sperrschritt::Gesperrt);
    auto a = schreiber("A");
    ASSERT_TRUE(halt.wartet("A"));
    auto b = schreiber("B");
    // Longer than a lock file's age ever counted, shorter than the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(JOURNAL_SPERRFRIST_MS / 4));
    halt.weiter("A");
    EXPECT_NO_THROW(a.get());
    EXPECT_NO_THROW(b.get());
    EXPECT_EQ(halt.hoechstens(), 1);
    EXPECT_EQ(namen(), QStringList({u"Name"_s, u"A"_s, u"B"_s}));
    EXPECT_FALSE(QFile::exists(pfad() + u".lock"_s));
}

// A writer held up between opening the lock file and locking it: meanwhile
// one writer appends and lets go (removing the file), and another takes the
// new file's lock. The first must not take the removed file's lock for its
// own: it waits for the holder of the new one.
TEST_F(Sperre, AufgehaltenerSchreiberVorDemSperrenWartetAufDenNeuenHalter)
{
    Haltestellen halt;
    halt.halte("A", Sperrschritt::Geoeffnet);
    auto a = schreiber("A");
    ASSERT_TRUE(halt.wartet("A"));
    EXPECT_NO_THROW(schreiber("B").get());
    halt.halte("C", Sperrschritt::Gesperrt);
    auto c = schreiber("C");
    ASSERT_TRUE(halt.wartet("C"));
    halt.weiter("A");
    std::this_thread::sleep_for(std::chrono::milliseconds(JOURNAL_SPERRFRIST_MS / 4));
    halt.weiter("C");
    EXPECT_NO_THROW(a.get());
    EXPECT_NO_THROW(c.get());
    EXPECT_EQ(halt.hoechstens(), 1);
    EXPECT_EQ(namen(), QStringList({u"Name"_s, u"B"_s, u"C"_s, u"A"_s}));
    EXPECT_FALSE(QFile::exists(pfad() + u".lock"_s));
}

// A lock file left by a copy that was killed, fresh or old, empty or naming
// its holder, holds nobody up.
TEST_F(Sperre, HinterlasseneSperrdateiHaeltNiemandenAuf)
{
    const QString sperrdatei = pfad() + u".lock"_s;
    for (const QByteArray &inhalt :
        {QByteArray(), QByteArray("999999\nzensomat\nanderer-rechner\n")}) {
        // Beside it the guard file that a copy of an earlier version leaves
        // when killed while it removed a left-over lock.
        for (const QString &datei_pfad : {sperrdatei, sperrdatei + u".rmlock"_s}) {
            schreibe(datei_pfad, datei_pfad == sperrdatei ? inhalt : QByteArray());
            QFile datei(datei_pfad);
            ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
            ASSERT_TRUE(datei.setFileTime(
                QDateTime::currentDateTime().addSecs(datei_pfad == sperrdatei ? -3600 : -5),
                QFileDevice::FileModificationTime));
        }
        auto schreiber_b = schreiber("B");
        ASSERT_EQ(schreiber_b.wait_for(1s), std::future_status::ready);
        EXPECT_NO_THROW(schreiber_b.get());
        EXPECT_FALSE(QFile::exists(pfad() + u".lock"_s));
    }
    EXPECT_EQ(namen(), QStringList({u"Name"_s, u"B"_s, u"B"_s}));
}

// Where the lock file cannot be made, the message says why.
TEST_F(Sperre, MisslungeneSperrdateiNenntDenGrund)
{
    QDir().mkpath(pfad() + u".lock"_s);
    try {
        schreiber("A").get();
        ADD_FAILURE() << "kein Fehler";
    } catch (const Fehler &f) {
        EXPECT_TRUE(f.text().contains(qt_error_string(EISDIR))) << f.text().toStdString();
        EXPECT_TRUE(f.text().contains(QDir::toNativeSeparators(pfad()))) << f.text().toStdString();
    }
    EXPECT_FALSE(QFile::exists(pfad()));
}
