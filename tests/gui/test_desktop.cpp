// The real question box and the real opener, which every other test replaces
// by its observer.
#include "common/fehler.h"
#include "testhilfe.h"
#include "ui/meldungen.h"
#include "ui/oeffnen.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

struct Beobachtet
{
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QString vorgabe;
};

// Answers the next question box by clicking the button with this text once
// it is on screen, and notes what the box showed.
void klicke_im_kasten(const QString &knopftext, Beobachtet &beobachtet)
{
    auto *uhr = new QTimer(qApp);
    QObject::connect(uhr, &QTimer::timeout, uhr, [uhr, knopftext, &beobachtet] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        beobachtet = {box->text(), box->textFormat(),
            box->defaultButton() ? box->defaultButton()->text() : QString()};
        for (QAbstractButton *knopf : box->buttons()) {
            if (knopf->text() == knopftext)
                QTest::mouseClick(knopf, Qt::LeftButton);
        }
        uhr->deleteLater();
    });
    uhr->start(10);
}

} // namespace

TEST(EchterFragekasten, NurJaStimmtZuUndNeinIstVorgabe)
{
    const QString text = u"<b>Journal</b> „/tmp/a&b.csv“ löschen?"_s;
    for (const auto &[knopf, erwartet] :
        {std::pair {u"Ja"_s, true}, std::pair {u"Nein"_s, false}}) {
        SCOPED_TRACE(knopf.toStdString());
        Beobachtet beobachtet;
        klicke_im_kasten(knopf, beobachtet);
        EXPECT_EQ(frage(nullptr, u"Löschen"_s, text), erwartet);
        EXPECT_EQ(beobachtet.text, text);
        EXPECT_EQ(beobachtet.format, Qt::PlainText);
        EXPECT_EQ(beobachtet.vorgabe, u"Nein"_s);
    }
}

class EchterOeffner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_ordner.isValid());
        m_pfad = qgetenv("PATH");
    }
    void TearDown() override { qputenv("PATH", m_pfad); }

    QString ordner() const { return m_ordner.path(); }

private:
    QTemporaryDir m_ordner;
    QByteArray m_pfad;
};

TEST_F(EchterOeffner, OhneXdgOpenSagtErWasFehlt)
{
    qputenv("PATH", "");
    try {
        oeffne_datei(QDir(ordner()).filePath(u"gesamt_export.pdf"_s));
        ADD_FAILURE() << "kein Fehler";
    } catch (const Fehler &fehler) {
        EXPECT_EQ(fehler.text(),
            u"„xdg-open“ wurde nicht gefunden. Zum Öffnen von Dateien bitte das Paket "
            u"„xdg-utils“ installieren (sudo apt install xdg-utils)."_s);
    }
}

// An xdg-open that is there but cannot be started (its interpreter is
// missing) is reported as well.
TEST_F(EchterOeffner, NichtStartbaresXdgOpenWirdGemeldet)
{
    const QString skript = QDir(ordner()).filePath(u"xdg-open"_s);
    QFile datei(skript);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("#!/gibt/es/nicht\n");
    datei.close();
    ASSERT_TRUE(datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", ordner().toUtf8());
    try {
        oeffne_datei(QDir(ordner()).filePath(u"gesamt_export.pdf"_s));
        ADD_FAILURE() << "kein Fehler";
    } catch (const Fehler &fehler) {
        EXPECT_TRUE(fehler.text().startsWith(u"„xdg-open“ konnte nicht gestartet werden: "_s))
            << fehler.text().toStdString();
    }
}

TEST_F(EchterOeffner, GibtDenPfadAlsEinArgumentWeiter)
{
    // A stand-in that records its arguments, one a line.
    const QString protokoll = QDir(ordner()).filePath(u"argumente"_s);
    const QString skript = QDir(ordner()).filePath(u"xdg-open"_s);
    QFile datei(skript);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + protokoll.toUtf8() + "'\n");
    datei.close();
    ASSERT_TRUE(datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", ordner().toUtf8());

    const QString ziel = QDir(ordner()).filePath(u"Noten 7b; $(rm -rf ~).pdf"_s);
    ASSERT_NO_THROW(oeffne_datei(ziel));
    QFile aufgerufen(protokoll);
    ASSERT_TRUE(aufgerufen.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(aufgerufen.readAll()), ziel + u"\n"_s);
}
