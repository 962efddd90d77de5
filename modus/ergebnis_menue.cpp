/*
 * Turns a screen's list of entries into the button's popup menu and reports each choice as one
 * signal. The constructor looks up the caption of each entry and gives the action the entry's
 * number as data; erklaere later finds the action again by that number. A click emits gewaehlt
 * with the entry, so what it does is left to the receiver.
 */
#include "modus/ergebnis_menue.h"

#include "ui/zugang.h"

#include <QMenu>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

struct Beschriftung
{
    MenueEintrag eintrag;
    QStringView text;
};

// An entry without a row here turns into a separator in the constructor. That is how Trenner
// works, and a new entry needs its caption here to be selectable.
constexpr Beschriftung beschriftungen[] = {
    {MenueEintrag::Changelog, u"🆕  Änderungen anzeigen"},
    {MenueEintrag::Feedback, u"💬  Feedback / Fehler melden"},
    {MenueEintrag::SpiegelAnzeigen, u"📊  Notenspiegel anzeigen"},
    {MenueEintrag::SpiegelZuruecksetzen, u"🔁  Notenspiegel zurücksetzen"},
    {MenueEintrag::CsvOeffnen, u"📄  Endergebnis öffnen"},
    {MenueEintrag::Gesamtuebersicht, u"📘  Gesamtübersicht (CSV + PDF) erstellen"},
    {MenueEintrag::CsvLoeschen, u"🗑️  Tabelle Endergebnis löschen"},
    {MenueEintrag::GesamtuebersichtLoeschen, u"🗑️  Gesamtübersicht löschen"},
};

} // namespace

UebersichtKnopf::UebersichtKnopf(QWidget *eltern, std::span<const MenueEintrag> reihenfolge)
    : QPushButton(u"📋 Übersicht"_s, eltern)
{
    setObjectName(u"uebersicht"_s);
    auto *menue = new QMenu(this);
    menue->setTearOffEnabled(false);
    for (const MenueEintrag eintrag : reihenfolge) {
        const auto *b = std::find_if(std::begin(beschriftungen), std::end(beschriftungen),
            [eintrag](const Beschriftung &kandidat) { return kandidat.eintrag == eintrag; });
        if (b == std::end(beschriftungen))
            menue->addSeparator();
        else
            menue->addAction(b->text.toString(), this, [this, eintrag] { emit gewaehlt(eintrag); })
                ->setData(static_cast<int>(eintrag));
    }
    // QMenu hides the tooltips of its actions by default, so texts set by erklaere would not show.
    menue->setToolTipsVisible(true);
    setMenu(menue);
    benenne_ohne_symbol(this);
    benenne_ohne_symbol(menue);
}

void UebersichtKnopf::erklaere(MenueEintrag eintrag, const QString &text)
{
    for (QAction *aktion : menu()->actions()) {
        // A separator carries no data, which toInt reads as 0, the number of Changelog; without
        // the first test its texts would land on separators too.
        if (!aktion->isSeparator() && aktion->data().toInt() == static_cast<int>(eintrag)) {
            aktion->setToolTip(text);
            aktion->setStatusTip(text);
        }
    }
}

} // namespace zensomat
