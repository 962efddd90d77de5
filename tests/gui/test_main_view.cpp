/*
 * Checks the main window, the shared style and the splash against live widgets, reading labels,
 * fonts and sizes back instead of comparing screenshots. Three fixtures set the scene: one works
 * on a ready main window, one resets the application's style before building its own window, and
 * one runs the splash on a bare widget. Much of the behaviour depends on timers and layout, so the
 * tests let the event loop run with qWaitFor before they judge. QPointer members and locals show
 * when a widget has really been destroyed.
 */
#include "config/konstanten.h"
#include "guihilfe.h"
#include "shell/splash.h"
#include "ui/stil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QStyle>

using namespace Qt::StringLiterals;
using namespace zensomat;

class Hauptfenster : public MitHauptfenster
{
protected:
    // Looks only below view->content, so header labels stay out. The texts keep the order of
    // findChildren, which makes a comparison check the sequence as well as the wording.
    QStringList inhaltstexte() const
    {
        QStringList texte;
        for (QLabel *label : view->content->findChildren<QLabel *>())
            texte << label->text();
        return texte;
    }
};

TEST_F(Hauptfenster, TitelKopfUndStartfeld)
{
    EXPECT_EQ(root->windowTitle(), u"Zensomat - Kreidora  –  v%1"_s.arg(VERSION));
    EXPECT_EQ(inhaltstexte(),
        (QStringList {u"Bitte Modus wählen:"_s,
            u"• Lernzielkontrolle: Bewertung nach Punkten\n"
            u"• Diktat: Bewertung nach Fehlerzahl\n"
            u"• Klassenarbeit: eine ganze Klasse nach Klassenliste, ins Journal übernommen"_s}));
    // The header logo is the shipped picture, scaled to 100 x 100.
    bool logo_gefunden = false;
    // Labels without a picture are skipped, so the flag is needed: without it the loop would also
    // pass if no logo were there at all.
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->pixmap().isNull()) {
            EXPECT_EQ(label->pixmap().size(), QSize(100, 100));
            logo_gefunden = true;
        }
    }
    EXPECT_TRUE(logo_gefunden);
    EXPECT_EQ(root->minimumSize(), root->maximumSize()); // not resizable
}

TEST_F(Hauptfenster, ModuswechselBautNeuUndUnbekanntesZeigtStartfeld)
{
    view->wechsel_modus(u"punkte"_s);
    // A QPointer turns null when its widget is deleted. No event loop runs between the second
    // switch and the check, so the old screen must be gone by the time wechsel_modus returns; a
    // deferred delete would fail here.
    QPointer<QWidget> erster = finde(u"NotenGUI"_s);
    ASSERT_TRUE(erster);
    view->wechsel_modus(u"punkte"_s);
    EXPECT_FALSE(erster);
    EXPECT_NE(finde(u"NotenGUI"_s), nullptr);

    view->wechsel_modus(u"anders"_s);
    EXPECT_EQ(finde(u"NotenGUI"_s), nullptr);
    EXPECT_EQ(inhaltstexte().value(0), u"Bitte Modus wählen:"_s);
}

TEST_F(Hauptfenster, FensterWaechstMitDemInhalt)
{
    const QSize start = root->size();
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    // The new size may arrive only through queued layout events, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return root->size() != start; }));
    EXPECT_EQ(root->minimumSize(), root->maximumSize());
}

// Starts from an application without the shared style, so that the test sees
// its first application whatever ran before in this process.
class ErsteAnwendungDesStils : public MitTempHome
{
protected:
    void SetUp() override
    {
        MitTempHome::SetUp();
        qApp->setStyleSheet(QString());
        QApplication::setStyle(u"Windows"_s);
    }
};

TEST_F(ErsteAnwendungDesStils, GibtSofortZehnPunktUndZweitesAnwendenAendertNichts)
{
    QMainWindow root;
    new MainView(&root); // the first application
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    QPushButton *knopf = nullptr;
    QLabel *modi = nullptr;
    for (QPushButton *k : root.findChildren<QPushButton *>()) {
        if (k->text() == u"Lernzielkontrolle (Punkte)"_s)
            knopf = k;
    }
    for (QLabel *label : root.findChildren<QLabel *>()) {
        if (label->text().startsWith(u"• Lernzielkontrolle"_s))
            modi = label;
    }
    ASSERT_TRUE(knopf && modi);
    // Copies taken before the second application, since the widgets' own fonts may change under
    // it.
    const QFont knopfschrift = knopf->font();
    const QFont labelschrift = modi->font();
    EXPECT_EQ(knopfschrift.pointSize(), 10);
    EXPECT_EQ(labelschrift.pointSize(), 10);

    // Compared by address: the second call must leave the same style object installed, not an
    // equal new one.
    const QStyle *stil = QApplication::style();
    wende_stil_an();
    EXPECT_EQ(knopf->font().toString(), knopfschrift.toString());
    EXPECT_EQ(modi->font().toString(), labelschrift.toString());
    EXPECT_EQ(QApplication::style(), stil);
}

class Startbild : public MitTempHome
{
protected:
    // Runs the splash to its end and gives the time it took.
    qint64 lauf(const QString &logo, QWidget *root)
    {
        int gestartet = 0;
        QElapsedTimer uhr;
        uhr.start();
        splash_screen(
            root, [&gestartet] { ++gestartet; }, logo);
        splash = root->findChild<QWidget *>(u"Splash"_s);
        EXPECT_TRUE(splash);
        EXPECT_TRUE(QTest::qWaitFor([&] { return gestartet > 0; }, 10000));
        // Read before the extra wait below, so those 100 ms do not count towards the duration.
        const qint64 dauer = uhr.elapsed();
        // Leaves time for a wrong second callback to arrive before the count is checked.
        QTest::qWait(100);
        EXPECT_EQ(gestartet, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !splash; }));
        return dauer;
    }

    QPointer<QWidget> splash;
};

TEST_F(Startbild, BlendetEinHaeltBlendetAusUndStartetEinmal)
{
    QWidget root;
    ::testing::internal::CaptureStdout();
    const qint64 dauer = lauf(LOGO_PATH(), &root);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string());
    // 20 steps in, the 1200 ms hold, 20 steps out: 3100 ms of timer delays.
    EXPECT_GE(dauer, 3100);
}

TEST_F(Startbild, OhneLogoMeldetEineZeileUndZeigtDenNamen)
{
    QWidget root;
    const QString fehlt = QDir(home()).filePath(u"fehlt.png"_s);
    ::testing::internal::CaptureStdout();
    int gestartet = 0;
    splash_screen(
        &root, [&gestartet] { ++gestartet; }, fehlt);
    // The capture ends right after the call, so the warning has to be printed before splash_screen
    // returns.
    const std::string ausgabe = ::testing::internal::GetCapturedStdout();
    splash = root.findChild<QWidget *>(u"Splash"_s);
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->size(), QSize(340, 260));
    EXPECT_TRUE(ausgabe.starts_with("[Splash Warning] Logo konnte nicht geladen werden: "));
    EXPECT_NE(ausgabe.find("fehlt.png"), std::string::npos);
    EXPECT_EQ(std::count(ausgabe.begin(), ausgabe.end(), '\n'), 1);
    QStringList texte;
    for (QLabel *label : splash->findChildren<QLabel *>())
        texte << label->text();
    EXPECT_EQ(texte,
        (QStringList {u"Kreidora"_s, u"Version %1"_s.arg(VERSION), u"Zensomat wird gestartet…"_s}));

    // Once shown, the name's text lies 28 px below the top and 6 px above the version.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash.data()));
    // Picking labels by index relies on the order confirmed by the text comparison above.
    const QLabel *name = splash->findChildren<QLabel *>().at(0);
    const QLabel *version = splash->findChildren<QLabel *>().at(1);
    EXPECT_EQ(name->contentsMargins(), QMargins(0, 28, 0, 6));
    const QRect text(
        name->mapTo(splash.data(), name->contentsRect().topLeft()), name->contentsRect().size());
    EXPECT_EQ(text.top(), 28);
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1: with a bottom of 59
    // and the version at 66, 66 - 59 - 1 gives 6 free rows.
    EXPECT_EQ(version->y() - text.bottom() - 1, 6);
    // Also keeps gestartet in scope until the callback, which holds a reference to it, has run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return gestartet == 1; }, 10000));
}
