#pragma once

#include <array>
#include <functional>
#include <span>

class QPushButton;
class QWidget;

namespace zensomat {

// The entries of the "📋 Übersicht" menu; Trenner is a separator.
enum class MenueEintrag {
    Changelog,
    Feedback,
    SpiegelAnzeigen,
    SpiegelZuruecksetzen,
    CsvOeffnen,
    Gesamtuebersicht,
    CsvLoeschen,
    GesamtuebersichtLoeschen,
    Trenner,
};

// Both screens hold the same entries; they differ in the last three places.
inline constexpr std::array PUNKTE_MENUE = {MenueEintrag::Changelog, MenueEintrag::Trenner,
    MenueEintrag::Feedback, MenueEintrag::Trenner, MenueEintrag::SpiegelAnzeigen,
    MenueEintrag::SpiegelZuruecksetzen, MenueEintrag::CsvOeffnen, MenueEintrag::Gesamtuebersicht,
    MenueEintrag::Trenner, MenueEintrag::CsvLoeschen, MenueEintrag::GesamtuebersichtLoeschen};
inline constexpr std::array DIKTAT_MENUE = {MenueEintrag::Changelog, MenueEintrag::Trenner,
    MenueEintrag::Feedback, MenueEintrag::Trenner, MenueEintrag::SpiegelAnzeigen,
    MenueEintrag::SpiegelZuruecksetzen, MenueEintrag::CsvOeffnen, MenueEintrag::Gesamtuebersicht,
    MenueEintrag::GesamtuebersichtLoeschen, MenueEintrag::Trenner, MenueEintrag::CsvLoeschen};

// What the menu runs on the screen that carries it.
struct ErgebnisAktionen
{
    std::function<void()> zeige_changelog;
    std::function<void()> zeige_feedback_dialog;
    std::function<void()> zeige_spiegel;
    std::function<void()> reset_spiegel;
    std::function<void()> oeffne_csv;
    std::function<void()> gesamtuebersicht;
    std::function<void()> csv_loeschen;
    std::function<void()> gesamtuebersicht_loeschen;
};

// The screen's menu operations; a screen names this its friend.
template<typename Bildschirm> ErgebnisAktionen ergebnis_aktionen(Bildschirm *b)
{
    return {
        .zeige_changelog = [b] { b->_zeige_changelog(); },
        .zeige_feedback_dialog = [b] { b->_zeige_feedback_dialog(); },
        .zeige_spiegel = [b] { b->_zeige_spiegel(); },
        .reset_spiegel = [b] { b->_reset_spiegel(); },
        .oeffne_csv = [b] { b->_oeffne_csv(); },
        .gesamtuebersicht = [b] { b->_gesamtuebersicht(); },
        .csv_loeschen = [b] { b->_csv_loeschen(); },
        .gesamtuebersicht_loeschen = [b] { b->_gesamtuebersicht_loeschen(); },
    };
}

// The menu button "📋 Übersicht" with the entries in the screen's order. The
// entries die with the button, so they never run on a screen that is gone.
QPushButton *baue_uebersicht_knopf(
    QWidget *eltern, std::span<const MenueEintrag> reihenfolge, const ErgebnisAktionen &aktionen);

} // namespace zensomat
