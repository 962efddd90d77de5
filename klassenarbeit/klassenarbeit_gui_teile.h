#pragma once

// What the class-test screen's files share; not for other screens.

#include <QString>

class QLabel;
class QWidget;

namespace zensomat {

// The width of the right column: the key and the figures under it.
inline constexpr int KLASSENARBEIT_RECHTS_BREITE = 400;

// A label that shows its text as plain text: names and remarks come from
// the teacher's files.
QLabel *zelle(QWidget *eltern, const QString &text = {});

} // namespace zensomat
