#pragma once

#include <QFont>
#include <QString>
#include <QStringView>

class QLabel;
class QLineEdit;
class QWidget;

namespace zensomat {

// The program's greys: the window's background, the text of notes and
// secondary lines, and the lighter hints (dark enough for 4.5:1 at 9 pt on
// the background).
inline constexpr QStringView HINTERGRUND = u"#f9f9f9";
inline constexpr QStringView NEBENTEXT = u"#555";
inline constexpr QStringView HINWEISTEXT = u"#666";

// The one look of the whole program: the Fusion theme, frames and labels on
// HINTERGRUND, labels and buttons in 10 pt, buttons padded 8 px by 4 px. Applying
// it again changes nothing.
void wende_stil_an();

// The two label styles of the calculation status line.
enum class LabelStil { CalcStatusBad, CalcStatusGood };
void setze_label_stil(QLabel *label, LabelStil stil);

// The application's default family in the given size.
QFont standard_schrift(int punkte, bool fett = false);

// Sets the text colour of a label or field ("#555").
void setze_textfarbe(QWidget *widget, QStringView farbe);

// A field as wide as the given number of average characters.
void setze_breite_in_zeichen(QLineEdit *feld, int zeichen);

// The width a window needs so that the window manager shows `titel` uncut:
// the title in a bold 11 pt face plus room for the icon and three buttons.
int titelbreite(const QString &titel);

} // namespace zensomat
