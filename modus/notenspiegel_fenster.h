#pragma once

#include <QString>

#include <array>

class QWidget;

namespace zensomat {

// Opens a window, owned by `besitzer` and not modal, with the counts of the
// grades 1 to 6 and their shares of `gesamt`. The total may hold grades that
// stand in no row (a dictation grade "0"), so the shares then add up to less
// than 100 %; a total of zero shows every share as 0.0 %. Beside each row a
// bar, and under the table the average of the listed grades and the share of
// grades 5 and 6 in the total. The window shows the counts of the moment it
// opened.
QWidget *zeige_notenspiegel(QWidget *besitzer, const std::array<int, 6> &anzahl, int gesamt,
    const QString &titel, const QString &ueberschrift);

} // namespace zensomat
