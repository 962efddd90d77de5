#include "journal/sperre.h"

#include "common/fehler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <functional>
#include <memory>

#ifdef Q_OS_UNIX
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

QString anzeige(const QString &pfad)
{
    return QDir::toNativeSeparators(pfad);
}

std::function<void(Sperrschritt)> &sperrhaken()
{
    static std::function<void(Sperrschritt)> haken;
    return haken;
}

void melde(Sperrschritt schritt)
{
    if (sperrhaken())
        sperrhaken()(schritt);
}

Fehler sperre_misslungen(const QString &sperrdatei, const QString &pfad, const QString &grund)
{
    return Fehler(u"Die Sperrdatei „%1“ konnte nicht angelegt werden, darum wurde nichts in "
                  u"„%2“ geschrieben: %3"_s.arg(anzeige(sperrdatei), anzeige(pfad), grund));
}

Fehler sperre_besetzt(const QString &sperrdatei, const QString &pfad)
{
    return Fehler(u"Die Datei „%1“ wird gerade von einem anderen laufenden Zensomat "
                  u"benutzt (Sperrdatei „%2“). Bitte gleich noch einmal versuchen."_s.arg(
                      anzeige(pfad), anzeige(sperrdatei)));
}

#ifdef Q_OS_UNIX
// Holds the lock beside the journal while it lives: the system's lock on the
// file `pfad` + ".lock". Holding is the system's lock itself, taken in one
// step, so no age or content of the file decides anything: a copy that was
// killed loses its lock with its process, and a live one keeps it however
// long it is held up. The holder removes the file before it lets go; a
// waiter that got the lock on a file removed meanwhile tries again on the
// new one.
class Sperre
{
public:
    explicit Sperre(const QString &pfad)
        : m_datei(QFile::encodeName(pfad + u".lock"_s))
    {
        const QString sperrdatei = pfad + u".lock"_s;
        // Polled in short steps: another copy's append takes milliseconds.
        const QDeadlineTimer frist(JOURNAL_SPERRFRIST_MS);
        for (;;) {
            if (m_fd < 0) {
                m_fd = ::open(m_datei.constData(),
                    O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
                struct stat status
                {
                };
                if (m_fd < 0 || fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode)) {
                    const QString grund = m_fd < 0
                        ? qt_error_string(errno)
                        : u"Dort steht etwas anderes als eine gewöhnliche Datei."_s;
                    schliesse();
                    throw sperre_misslungen(sperrdatei, pfad, grund);
                }
                melde(Sperrschritt::Geoeffnet);
            }
            if (flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
                if (ist_noch_da())
                    break;
                schliesse();
                continue;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                const QString grund = qt_error_string(errno);
                schliesse();
                throw sperre_misslungen(sperrdatei, pfad, grund);
            }
            if (frist.hasExpired()) {
                schliesse();
                throw sperre_besetzt(sperrdatei, pfad);
            }
            QThread::msleep(2);
        }
        melde(Sperrschritt::Gesperrt);
    }

    ~Sperre()
    {
        melde(Sperrschritt::Freigegeben);
        ::unlink(m_datei.constData());
        schliesse();
    }

    Sperre(const Sperre &) = delete;
    Sperre &operator=(const Sperre &) = delete;

private:
    // Whether the locked file is still the one under the lock's name.
    bool ist_noch_da() const
    {
        struct stat offen
        {
        };
        struct stat benannt
        {
        };
        return fstat(m_fd, &offen) == 0 && ::stat(m_datei.constData(), &benannt) == 0
            && offen.st_dev == benannt.st_dev && offen.st_ino == benannt.st_ino;
    }

    void schliesse()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    QByteArray m_datei;
    int m_fd = -1;
};
#else
// Holds the lock beside the journal while it lives. There the lock file is
// held open without sharing from the moment it is created, so a held lock
// cannot be removed; one whose holder cannot be named (a copy killed right
// after creating it) counts as left over after a moment.
class Sperre
{
public:
    explicit Sperre(const QString &pfad)
        : m_sperre(pfad + u".lock"_s)
    {
        m_sperre.setStaleLockTime(100);
        const QDeadlineTimer frist(JOURNAL_SPERRFRIST_MS);
        while (!m_sperre.tryLock(0)) {
            if (m_sperre.error() != QLockFile::LockFailedError)
                throw sperre_misslungen(m_sperre.fileName(), pfad, qt_error_string());
            if (frist.hasExpired())
                throw sperre_besetzt(m_sperre.fileName(), pfad);
            QThread::msleep(2);
        }
        melde(Sperrschritt::Gesperrt);
    }

    ~Sperre() { melde(Sperrschritt::Freigegeben); }

    Sperre(const Sperre &) = delete;
    Sperre &operator=(const Sperre &) = delete;

private:
    QLockFile m_sperre;
};
#endif

} // namespace

struct Journalsperre::Halter : Sperre
{
    using Sperre::Sperre;
};

Journalsperre::Journalsperre(const QString &pfad)
    : m_halter(std::make_unique<Halter>(pfad))
{ }

Journalsperre::~Journalsperre() = default;

void setze_sperrhaken(std::function<void(Sperrschritt)> haken)
{
    sperrhaken() = std::move(haken);
}

} // namespace zensomat
