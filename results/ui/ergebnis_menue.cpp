#include "results/ui/ergebnis_menue.h"

#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

QPushButton *baue_uebersicht_knopf(
    QWidget *eltern, std::span<const MenueEintrag> reihenfolge, const ErgebnisAktionen &aktionen)
{
    auto *knopf = new QPushButton(u"📋 Übersicht"_s, eltern);
    knopf->setObjectName(u"uebersicht"_s);
    auto *menue = new QMenu(knopf);
    menue->setTearOffEnabled(false);
    for (const MenueEintrag eintrag : reihenfolge) {
        const auto eintragen = [&](const QString &text, const std::function<void()> &aktion) {
            menue->addAction(text, knopf, aktion);
        };
        switch (eintrag) {
        case MenueEintrag::Changelog:
            eintragen(u"🆕  Änderungen anzeigen"_s, aktionen.zeige_changelog);
            break;
        case MenueEintrag::Feedback:
            eintragen(u"💬  Feedback / Fehler melden"_s, aktionen.zeige_feedback_dialog);
            break;
        case MenueEintrag::SpiegelAnzeigen:
            eintragen(u"📊  Notenspiegel anzeigen"_s, aktionen.zeige_spiegel);
            break;
        case MenueEintrag::SpiegelZuruecksetzen:
            eintragen(u"🔁  Notenspiegel zurücksetzen"_s, aktionen.reset_spiegel);
            break;
        case MenueEintrag::CsvOeffnen:
            eintragen(u"📄  Endergebnis öffnen"_s, aktionen.oeffne_csv);
            break;
        case MenueEintrag::Gesamtuebersicht:
            eintragen(u"📘  Gesamtübersicht (CSV + PDF) erstellen"_s, aktionen.gesamtuebersicht);
            break;
        case MenueEintrag::CsvLoeschen:
            eintragen(u"🗑️  Tabelle Endergebnis löschen"_s, aktionen.csv_loeschen);
            break;
        case MenueEintrag::GesamtuebersichtLoeschen:
            eintragen(u"🗑️  Gesamtübersicht löschen"_s, aktionen.gesamtuebersicht_loeschen);
            break;
        case MenueEintrag::Trenner:
            menue->addSeparator();
            break;
        }
    }
    knopf->setMenu(menue);
    return knopf;
}

} // namespace zensomat
