#pragma once

#include <QPushButton>

#include <array>
#include <span>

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

// The menu button "📋 Übersicht" with the entries in the screen's order; it
// tells its screen which entry was chosen. The entries die with the button, so
// they never reach a screen that is gone.
class UebersichtKnopf : public QPushButton
{
    Q_OBJECT

public:
    UebersichtKnopf(QWidget *eltern, std::span<const MenueEintrag> reihenfolge);

    // A tooltip on the entry that says what it does on this screen.
    void erklaere(MenueEintrag eintrag, const QString &text);

signals:
    void gewaehlt(zensomat::MenueEintrag eintrag);
};

} // namespace zensomat
