/*
 * Builds the overview button and its drop-down menu from a list of entries. A fixed table links
 * each entry to its label and to the member of ErgebnisAktionen that it runs, so screens can
 * differ in order and actions while sharing the labels.
 */
#include "results/ui/ergebnis_menue.h"

#include "ui/zugang.h"

#include <QMenu>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

struct Beschriftung
{
    MenueEintrag eintrag;
    QStringView text;
    // A pointer to member names which action to take, not the action itself; the function is
    // picked from the object the caller passes in.
    std::function<void()> ErgebnisAktionen::*aktion;
};

constexpr Beschriftung beschriftungen[] = {
    {MenueEintrag::Changelog, u"🆕  Änderungen anzeigen", &ErgebnisAktionen::zeige_changelog},
    {MenueEintrag::Feedback, u"💬  Feedback / Fehler melden",
        &ErgebnisAktionen::zeige_feedback_dialog},
    {MenueEintrag::SpiegelAnzeigen, u"📊  Notenspiegel anzeigen", &ErgebnisAktionen::zeige_spiegel},
    {MenueEintrag::SpiegelZuruecksetzen, u"🔁  Notenspiegel zurücksetzen",
        &ErgebnisAktionen::reset_spiegel},
    {MenueEintrag::CsvOeffnen, u"📄  Endergebnis öffnen", &ErgebnisAktionen::oeffne_csv},
    {MenueEintrag::Gesamtuebersicht, u"📘  Gesamtübersicht (CSV + PDF) erstellen",
        &ErgebnisAktionen::gesamtuebersicht},
    {MenueEintrag::CsvLoeschen, u"🗑️  Tabelle Endergebnis löschen",
        &ErgebnisAktionen::csv_loeschen},
    {MenueEintrag::GesamtuebersichtLoeschen, u"🗑️  Gesamtübersicht löschen",
        &ErgebnisAktionen::gesamtuebersicht_loeschen},
};

} // namespace

QPushButton *baue_uebersicht_knopf(
    QWidget *eltern, std::span<const MenueEintrag> reihenfolge, const ErgebnisAktionen &aktionen)
{
    auto *knopf = new QPushButton(u"📋 Übersicht"_s, eltern);
    knopf->setObjectName(u"uebersicht"_s);
    // The button must be the parent, because setMenu does not take ownership of the menu.
    auto *menue = new QMenu(knopf);
    menue->setTearOffEnabled(false);
    for (const MenueEintrag eintrag : reihenfolge) {
        const auto *b = std::find_if(std::begin(beschriftungen), std::end(beschriftungen),
            [eintrag](const Beschriftung &kandidat) { return kandidat.eintrag == eintrag; });
        // An entry missing from the table, as Trenner is, becomes a separator, so a new
        // MenueEintrag needs a row there to be clickable. The chosen function is copied into the
        // connection, so `aktionen` need not outlive this call.
        if (b == std::end(beschriftungen))
            menue->addSeparator();
        else
            menue->addAction(b->text.toString(), knopf, aktionen.*(b->aktion));
    }
    knopf->setMenu(menue);
    benenne_ohne_symbol(knopf);
    benenne_ohne_symbol(menue);
    return knopf;
}

} // namespace zensomat
