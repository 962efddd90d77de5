#pragma once

#include <QString>

#include <array>

class QWidget;

namespace zensomat {

// Opens a window, owned by `besitzer` and not modal, with the counts of the
// grades 1 to 6 and their shares of the total. The window shows the counts of
// the moment it opened. The total must not be zero.
QWidget *zeige_notenspiegel(QWidget *besitzer, const std::array<int, 6> &anzahl,
    const QString &titel, const QString &ueberschrift);

} // namespace zensomat
