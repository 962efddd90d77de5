#include "results/ui/ergebnis_menue.h"

#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

QPushButton *baue_uebersicht_knopf(QWidget *eltern, const ErgebnisAktionen &aktionen)
{
    auto *knopf = new QPushButton(u"📋 Übersicht"_s, eltern);
    knopf->setObjectName(u"uebersicht"_s);
    auto *menue = new QMenu(knopf);
    menue->setTearOffEnabled(false);
    menue->addAction(u"📊  Notenspiegel anzeigen"_s, knopf, aktionen.zeige_spiegel);
    menue->addAction(u"🔁  Notenspiegel zurücksetzen"_s, knopf, aktionen.reset_spiegel);
    knopf->setMenu(menue);
    return knopf;
}

} // namespace zensomat
