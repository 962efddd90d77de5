#pragma once

#include "app/einstellungen.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString &text, std::ostream *aus)
{
    *aus << '"' << text.toStdString() << '"';
}

// Every test runs with its own home folder, so the application folder, the
// settings and the journals live in a fresh temporary folder.
class MitTempHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_alter_home = qgetenv("HOME");
        qputenv("HOME", m_home.path().toUtf8());
        zensomat::APP_CONFIG = zensomat::load_app_config();
    }

    void TearDown() override { qputenv("HOME", m_alter_home); }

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
};
