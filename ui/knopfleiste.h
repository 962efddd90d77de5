#pragma once

#include <QDialogButtonBox>
#include <QString>

#include <initializer_list>

namespace zensomat {

// The row of answers under every question and dialog of the program: Qt's
// button box, so the order of the buttons is the platform's and the same
// everywhere. Each button carries its German text and no icon, as the
// message boxes' buttons do.
struct Knopf
{
    QDialogButtonBox::StandardButton art;
    QString text;
};

QDialogButtonBox *baue_knopfleiste(QWidget *eltern, std::initializer_list<Knopf> knoepfe);

// The same look for a button box that Qt built (the input question's).
void ohne_symbole(QDialogButtonBox *leiste);

} // namespace zensomat
