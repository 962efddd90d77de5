/*
 * Shows the borderless start window and takes it through fade-in, hold and fade-out before the
 * program proper begins. splash_screen only constructs the widget; the constructor builds the
 * labels, shows the window fully transparent and calls fade_in once. From then on a single-shot
 * timer carries the current opacity to the next step, so the event loop must run for the window to
 * get any further. The last step of fade_out ends the widget and calls start_app.
 */
#include "shell/splash.h"

#include "common/fehler.h"
#include "config/konstanten.h"
#include "ui/logo.h"
#include "ui/stil.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// 0.05 every 50 ms makes about twenty steps, so about one second for each fade.
constexpr double fade_schritt = 0.05;
constexpr int fade_takt_ms = 50;
constexpr int halten_ms = 1200;
constexpr int breite = 340;
constexpr int hoehe = 260;

} // namespace

Splash::Splash(QWidget *root, std::function<void()> start_app, const QString &logo_pfad)
    : QWidget(root, Qt::Window | Qt::FramelessWindowHint)
    , start_app(std::move(start_app))
{
    setObjectName(u"Splash"_s);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromString(HINTERGRUND));
    setPalette(palette);
    setAutoFillBackground(true);

    auto *stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);

    auto *logo = new QLabel(this);
    // A label is a frame, and polishing a frame recomputes its margins from its
    // size: at the default 100 x 30 there is no room for 28 + 6 px, and they
    // would be dropped when the splash is shown. Polished first, they stay.
    logo->ensurePolished();
    try {
        logo->setPixmap(QPixmap::fromImage(lade_logo(logo_pfad, 150)));
        logo->setContentsMargins(20, 10, 20, 10);
    } catch (const Fehler &fehler) {
        std::printf("[Splash Warning] Logo konnte nicht geladen werden: %s\n",
            fehler.text().toUtf8().constData());
        std::fflush(stdout);
        logo->setText(u"Kreidora"_s);
        logo->setFont(standard_schrift(18, true));
        logo->setContentsMargins(0, 28, 0, 6);
    }
    stapel->addWidget(logo, 0, Qt::AlignHCenter);

    auto *version = new QLabel(u"Version %1"_s.arg(VERSION), this);
    version->setFont(standard_schrift(10));
    version->setContentsMargins(0, 0, 0, 4);
    stapel->addWidget(version, 0, Qt::AlignHCenter);

    auto *start = new QLabel(u"Zensomat wird gestartet…"_s, this);
    start->setFont(standard_schrift(10));
    start->setContentsMargins(0, 0, 0, 10);
    stapel->addWidget(start, 0, Qt::AlignHCenter);
    stapel->addStretch();

    setFixedSize(breite, hoehe);
    const QRect bildschirm = QGuiApplication::primaryScreen()->geometry();
    // Half of the free space on each side: on a 1920 x 1080 screen the corner lands at (790, 410).
    move((bildschirm.width() - breite) / 2, (bildschirm.height() - hoehe) / 2);
    setWindowOpacity(0.0);
    show();
    fade_in(0.0);
}

void Splash::fade_in(double alpha)
{
    alpha += fade_schritt;
    if (alpha >= 1.0) {
        setWindowOpacity(1.0);
        // With `this` as its context, the pending step is dropped if the splash is destroyed
        // first.
        QTimer::singleShot(halten_ms, this, [this] { fade_out(1.0); });
        return;
    }
    setWindowOpacity(alpha);
    QTimer::singleShot(fade_takt_ms, this, [this, alpha] { fade_in(alpha); });
}

void Splash::fade_out(double alpha)
{
    alpha -= fade_schritt;
    if (alpha <= 0.0) {
        // The timer that runs this step belongs to the splash, so it goes later.
        hide();
        // deleteLater only marks the splash: the object, and with it the member called next, lives
        // until control is back in the event loop.
        deleteLater();
        start_app();
        return;
    }
    setWindowOpacity(alpha);
    QTimer::singleShot(fade_takt_ms, this, [this, alpha] { fade_out(alpha); });
}

void splash_screen(QWidget *root, std::function<void()> start_app, const QString &logo_pfad)
{
    // No pointer is kept: fade_out deletes the splash, or `root` does as its parent if it goes
    // first.
    new Splash(root, std::move(start_app), logo_pfad);
}

} // namespace zensomat
