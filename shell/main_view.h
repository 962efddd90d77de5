#pragma once

// The main window: a header with the logo and the two mode buttons, room for
// a notice bar (the area "hinweise", where the update notice goes) and the
// content area, which holds the start panel or exactly one mode screen.
//
// How a calculation flows: a mode button calls wechsel_modus, which destroys
// everything in the content area (the old screen and every window it opened)
// and builds a new screen there. On the points screen, "Note berechnen" or
// Return in the points field runs NotenGUI::_berechnen: it reads both numbers,
// asks a fresh Zensomat calculator for the grade, shows its description,
// counts it, appends a line to noten_export.csv and starts the animation.
// Failures come back as Fehler exceptions and end in the "Fehler" box through
// the message seam in ui/meldungen.h.

#include "update/update_pruefung.h"

#include <QImage>
#include <QWidget>

class QFrame;
class QMainWindow;

namespace zensomat {

class MainView : public QWidget
{
    Q_OBJECT

public:
    explicit MainView(QMainWindow *root);

    // "punkte" builds a points screen, "diktat" a dictation screen,
    // "klassenarbeit" the class-test screen; any other text shows the start
    // panel.
    void wechsel_modus(const QString &modus);

    QFrame *content;

private:
    QFrame *_baue_kopf(QFrame *aussen);
    void _show_start();
    void _clear_content();
    void _style();
    int _bildschirmbreite();

    QMainWindow *root;
    QImage logo_img;
    // The width both mode screens and the start panel share.
    int modusbreite = 0;
};

// Runs once when the splash screen ends: shows the main window, builds its
// content, shows the backup reminder when one is due and, unless the settings
// turn it off, schedules the update check 3000 ms later.
void start_app(QMainWindow *root, const UpdateQuelle &quelle = standard_update_quelle());

} // namespace zensomat
