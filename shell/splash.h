#pragma once

#include "config/orte.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace zensomat {

// The borderless start window: fades in over about a second, holds for 1.2 s,
// fades out, destroys itself and then runs `start_app`.
class Splash : public QWidget
{
    Q_OBJECT

public:
    Splash(QWidget *root, std::function<void()> start_app, const QString &logo_pfad);

private:
    void fade_in(double alpha);
    void fade_out(double alpha);

    std::function<void()> start_app;
};

// Returns at once; the fade runs on timers.
void splash_screen(
    QWidget *root, std::function<void()> start_app, const QString &logo_pfad = LOGO_PATH());

} // namespace zensomat
