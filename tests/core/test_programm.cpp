// The program itself, started without a display: it says so and ends.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

// Past the file-size limit a write fails and the program goes on, rather
// than the system's signal ending it amid the write: here the message about
// the missing display, written to a file that may hold 16 bytes.
TEST(Programm, UeberDerDateigroessengrenzeScheitertNurDasSchreiben)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString ausgabe = ordner.filePath(u"stderr.txt"_s);
    QProcess programm;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        umgebung.remove(name);
    umgebung.insert(u"HOME"_s, ordner.path());
    programm.setProcessEnvironment(umgebung);
    programm.setStandardErrorFile(ausgabe);
    programm.setChildProcessModifier([] {
        const rlimit grenze {16, 16};
        setrlimit(RLIMIT_FSIZE, &grenze);
    });
    programm.start(QString::fromUtf8(ZENSOMAT_PROGRAMM), {});
    ASSERT_TRUE(programm.waitForFinished(10000));
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programm.exitCode(), 1);
    QFile datei(ausgabe);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), QByteArray("Zensomat braucht eine").left(16));
}
