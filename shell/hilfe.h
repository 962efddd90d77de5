#pragma once

class QWidget;

namespace zensomat {

// The "Hilfe" window (F1): how to work by keys, where the files lie (the
// folders as set now) and what each menu entry does. One window at a time;
// asked for again, the open one comes to the front.
void zeige_hilfe(QWidget *hauptfenster);

} // namespace zensomat
