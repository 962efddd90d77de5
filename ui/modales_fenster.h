#pragma once

#include <QString>

class QFrame;
class QWidget;

namespace zensomat {

// Makes `fenster` (a widget with Qt::Dialog rather than a QDialog, so neither
// Return nor Escape is bound) a modal window of the program: it takes the
// input grab, is deleted when closed, and one frame fills it. With
// `groesse_vom_inhalt` the window takes the size of its content and cannot be
// resized; otherwise the caller fixes its size. Gives the frame.
QFrame *baue_modales_fenster(
    QWidget *fenster, const QString &titel, bool groesse_vom_inhalt = true);

} // namespace zensomat
