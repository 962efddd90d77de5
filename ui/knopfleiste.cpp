/*
 * Builds a button box from the caller's list, gives each standard button the caller's text, and
 * strips the icons with a helper that also takes existing boxes.
 */
#include "ui/knopfleiste.h"

#include <QIcon>
#include <QPushButton>

namespace zensomat {

QDialogButtonBox *baue_knopfleiste(QWidget *eltern, std::initializer_list<Knopf> knoepfe)
{
    auto *leiste = new QDialogButtonBox(eltern);
    for (const Knopf &knopf : knoepfe)
        leiste->addButton(knopf.art)->setText(knopf.text);
    ohne_symbole(leiste);
    return leiste;
}

void ohne_symbole(QDialogButtonBox *leiste)
{
    for (QAbstractButton *knopf : leiste->buttons())
        knopf->setIcon(QIcon());
}

} // namespace zensomat
