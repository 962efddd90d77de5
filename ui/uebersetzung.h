#pragma once

namespace zensomat {

// Qt's own German texts for what the toolkit draws (the folder chooser, the
// fields' context menus, the buttons of its boxes), whatever the system's
// language: the program speaks German throughout. Loaded from Qt's
// translations folder; false when they are not installed, and the toolkit
// then speaks English.
bool lade_qt_uebersetzung();

} // namespace zensomat
