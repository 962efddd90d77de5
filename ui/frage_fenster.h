#pragma once

#include <QString>

class QWidget;

namespace zensomat {

// The program's own yes/no question: a small window of the main window that
// takes the input grab, with "Ja" and "Nein"; "Nein" has the focus and is the
// default, and Escape answers no. Waits in a
// nested event loop until the window closes; true only for "Ja". Answered
// through the message seam when an observer is set.
bool frage_ja_nein(QWidget *eltern, const QString &titel, const QString &text);

} // namespace zensomat
