#pragma once

#include <functional>

class QPushButton;
class QWidget;

namespace zensomat {

// What the "📋 Übersicht" menu runs on the screen that carries it.
struct ErgebnisAktionen
{
    std::function<void()> zeige_spiegel;
    std::function<void()> reset_spiegel;
};

// The menu button "📋 Übersicht" with the results menu.
QPushButton *baue_uebersicht_knopf(QWidget *eltern, const ErgebnisAktionen &aktionen);

} // namespace zensomat
