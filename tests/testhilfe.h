#pragma once

#include "config/einstellungen.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <ostream>

#include <sys/resource.h>

// Readable failure output for texts.
inline void PrintTo(const QString &text, std::ostream *aus)
{
    *aus << '"' << text.toStdString() << '"';
}

// Runs a helper program of the tests (qpdf, poppler's tools) without a shell.
struct Lauf
{
    int code = -1;
    QString ausgabe; // standard output and then standard error
};

inline Lauf starte(const QString &programm, const QStringList &argumente)
{
    QProcess prozess;
    prozess.start(programm, argumente);
    if (!prozess.waitForFinished(60000))
        return {};
    return {prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1,
        QString::fromUtf8(prozess.readAllStandardOutput() + prozess.readAllStandardError())};
}

// Sets the time zone for one test (and the programs it starts), then restores it.
class Zeitzone
{
public:
    explicit Zeitzone(const char *zone)
        : m_vorher(qgetenv("TZ"))
        , m_gesetzt(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~Zeitzone()
    {
        if (m_gesetzt)
            qputenv("TZ", m_vorher);
        else
            qunsetenv("TZ");
        tzset();
    }
    Zeitzone(const Zeitzone &) = delete;
    Zeitzone &operator=(const Zeitzone &) = delete;

private:
    QByteArray m_vorher;
    bool m_gesetzt;
};

// Every test runs with its own home folder, so the application folder, the
// settings, the journals and the trash live in a fresh temporary folder.
class MitTempHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_alter_home = qgetenv("HOME");
        qputenv("HOME", m_home.path().toUtf8());
        // Deleted files go to $XDG_DATA_HOME/Trash, or else to the home's.
        m_alte_daten = qgetenv("XDG_DATA_HOME");
        m_hatte_daten = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_HOME");
        zensomat::APP_CONFIG = zensomat::load_app_config();
    }

    void TearDown() override
    {
        qputenv("HOME", m_alter_home);
        if (m_hatte_daten)
            qputenv("XDG_DATA_HOME", m_alte_daten);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    QString home() const { return m_home.path(); }

    static QByteArray lies(const QString &pfad)
    {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }

    static void schreibe(const QString &pfad, const QByteArray &inhalt)
    {
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
    }

private:
    QTemporaryDir m_home;
    QByteArray m_alter_home;
    QByteArray m_alte_daten;
    bool m_hatte_daten = false;
};

// While it lives, no file of this process may grow beyond `bytes`: a write
// past the limit fails half-way, as on a full disk, also for root.
class Dateigrenze
{
public:
    explicit Dateigrenze(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_vorher);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = m_vorher;
        grenze.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &grenze);
    }
    ~Dateigrenze()
    {
        setrlimit(RLIMIT_FSIZE, &m_vorher);
        std::signal(SIGXFSZ, m_signal);
    }
    Dateigrenze(const Dateigrenze &) = delete;
    Dateigrenze &operator=(const Dateigrenze &) = delete;

private:
    rlimit m_vorher {};
    void (*m_signal)(int) = nullptr;
};
