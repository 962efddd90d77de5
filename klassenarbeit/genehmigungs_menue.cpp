/*
 * Builds a submenu with one checkable entry per approval rule. The rule in force lives in
 * APP_CONFIG, and the check marks are read from there. A choice goes first into a copy, then to
 * the file, and only after that into APP_CONFIG, so memory doesn't run ahead of a failed save.
 */
#include "klassenarbeit/genehmigungs_menue.h"

#include "common/fehler.h"
#include "config/einstellungen.h"
#include "klassenarbeit/auswertung.h"
#include "ui/meldungen.h"

#include <QActionGroup>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace zensomat {

void baue_genehmigungs_menue(QMenu *menue, QWidget *eltern, const std::function<void()> &geaendert)
{
    QMenu *regeln = menue->addMenu(u"&Genehmigung von Klassenarbeiten"_s);
    regeln->setObjectName(u"genehmigung"_s);
    auto *gruppe = new QActionGroup(regeln);
    for (const Genehmigungsregel regel : GENEHMIGUNGSREGELN) {
        const QString text
            = regel == Genehmigungsregel::Keine ? u"keine Regel"_s : regel_text(regel);
        QAction *aktion = regeln->addAction(u"Genehmigung bei 5 und 6: "_s + text);
        aktion->setCheckable(true);
        aktion->setActionGroup(gruppe);
        // A click checks its entry even when the save then fails; setting the marks afresh at each
        // opening shows the rule in force again.
        QObject::connect(regeln, &QMenu::aboutToShow, aktion,
            [aktion, regel] { aktion->setChecked(genehmigungsregel(APP_CONFIG) == regel); });
        // The callback is captured by copy because the slot runs long after this function has
        // returned.
        QObject::connect(aktion, &QAction::triggered, eltern, [eltern, regel, geaendert] {
            Einstellungen neu = APP_CONFIG;
            setze_genehmigungsregel(neu, regel);
            try {
                save_app_config(neu);
            } catch (const Fehler &fehler) {
                zeige_fehler(eltern,
                    u"Die Einstellung konnte nicht gespeichert werden:\n%1"_s.arg(fehler.text()));
                return;
            }
            APP_CONFIG = neu;
            geaendert();
        });
    }
}

} // namespace zensomat
