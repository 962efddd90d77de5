#pragma once

#include <QString>

class QFrame;
class QWidget;

namespace zensomat {

// Makes `fenster` (a widget with Qt::Dialog rather than a QDialog, so Return
// is bound to no button) a modal window of the program: it takes the input
// grab, is deleted when closed, Escape closes it, and one frame fills it. With
// `groesse_vom_inhalt` the window takes the size of its content and cannot be
// resized; otherwise the caller fixes its size. The frame is at least as wide
// as the title needs. Gives the frame.
QFrame *baue_modales_fenster(
    QWidget *fenster, const QString &titel, bool groesse_vom_inhalt = true);

// Escape closes `fenster`, as its close or cancel button would.
void schliesse_mit_escape(QWidget *fenster);

} // namespace zensomat
