// A class test saved again and again while it is killed at random moments:
// the file always holds the old or the new test, never a broken one.
#include "common/fehler.h"
#include "klassenarbeit/arbeit.h"
#include "klassenarbeit/klasse.h"
#include "klassenarbeit/namensordnung.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// Two versions of a test of 200 students, of different lengths.
Klassenarbeit fassung(bool zweite)
{
    Klasse klasse;
    klasse.name = u"Kurs"_s;
    std::vector<Name> namen;
    namen.reserve(200);
    for (int i = 0; i < 200; ++i)
        namen.push_back({u"Vorname%1"_s.arg(i), u"Nachname%1"_s.arg(i)});
    fuege_hinzu(klasse, namen, Namensordnung());
    Klassenarbeit arbeit = neue_arbeit(klasse, Arbeitsart::Punkte, u"Physik"_s, QDate(2025, 3, 7),
        60.0, {}, 0, DEFAULT_SCHLUESSEL, {});
    for (std::size_t i = 0; i < arbeit.zeilen.size(); ++i)
        arbeit.zeilen.at(i).eingabe = zweite ? u"%1,5"_s.arg(i % 60) : QString::number(i % 60);
    return arbeit;
}

} // namespace

TEST(KlassenarbeitAbsturz, GetoetetesSpeichernHinterlaesstAltOderNeu)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = ordner.filePath(u"2025-03-07 Kurs Physik.json"_s);
    const QByteArray alt = arbeit_json(fassung(false));
    const QByteArray neu = arbeit_json(fassung(true));
    ASSERT_NE(alt.size(), neu.size());
    speichere_arbeit(fassung(false), pfad);

    const auto saat = std::random_device {}();
    SCOPED_TRACE("Zufallssaat " + std::to_string(saat));
    std::mt19937 zufall(saat);
    int mitten_drin = 0;
    for (int n = 0; n < 150; ++n) {
        int rohr[2];
        ASSERT_EQ(pipe(rohr), 0);
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            close(rohr[0]);
            const Klassenarbeit fassungen[] = {fassung(false), fassung(true)};
            for (int i = 0;; ++i) {
                try {
                    speichere_arbeit(fassungen[i % 2], pfad);
                } catch (const Fehler &) {
                    _exit(1);
                }
                if (write(rohr[1], &i, sizeof i) != sizeof i)
                    _exit(1);
            }
        }
        close(rohr[1]);
        // Most kills land after the first save returned, amid the next ones.
        pollfd warten {rohr[0], POLLIN, 0};
        int i = 0;
        if (n % 5 != 0 && poll(&warten, 1, 10000) == 1 && read(rohr[0], &i, sizeof i) == sizeof i)
            ++mitten_drin;
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(zufall)));
        kill(kind, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        EXPECT_TRUE(WIFSIGNALED(status));
        close(rohr[0]);

        const QByteArray jetzt = arbeit_json(lade_arbeit(pfad));
        EXPECT_TRUE(jetzt == alt || jetzt == neu) << "nach Abbruch " << n;
    }
    EXPECT_EQ(mitten_drin, 150 - 30);
    // A killed save may leave its temporary file, which is no test.
    EXPECT_EQ(QDir(ordner.path()).entryList({u"*.json"_s}, QDir::Files).size(), 1);
}
