#pragma once

#include <functional>

class QMenu;
class QWidget;

namespace zensomat {

// Adds "Genehmigung von Klassenarbeiten" to the settings menu: the four
// rules, the one in force checked. A choice is saved to config.ini at once
// and `geaendert` runs; a failed save is reported and the rule stays.
void baue_genehmigungs_menue(QMenu *menue, QWidget *eltern, const std::function<void()> &geaendert);

} // namespace zensomat
