#include "points/prozent_dialog.h"

#include "common/fehler.h"
#include "common/text.h"
#include "ui/meldungen.h"
#include "ui/tabellen_dialog.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace zensomat {

ProzentDialog::ProzentDialog(QWidget *master, const NotenSchluessel &schluessel, Rueckruf on_save)
    : QWidget(master, Qt::Dialog)
    , on_save(std::move(on_save))
{
    setObjectName(u"ProzentDialog"_s);
    std::vector<TabellenZeile> zeilen;
    for (int note = 1; note <= 6; ++note) {
        // Every threshold is shown, and so saved, to one decimal place.
        const auto wert = schluessel.find(note);
        zeilen.push_back({u"Note %1:"_s.arg(note),
            wert != schluessel.end() ? fest_text(wert->second, 1) : QString()});
    }
    const auto felder = baue_tabellen_dialog(this, u"Prozente ändern"_s,
        u"Prozentgrenzen (ab %):"_s, zeilen, Qt::AlignLeft, {}, [this] { _save(); });
    for (int note = 1; note <= 6; ++note)
        entries[note] = felder.at(static_cast<std::size_t>(note - 1));
}

void ProzentDialog::_save()
{
    NotenSchluessel neu;
    try {
        for (const auto &[note, feld] : entries)
            neu[note] = lies_dezimal(feld->text());
    } catch (const std::exception &) {
        zeige_fehler(this, u"Bitte gültige Zahlen eingeben."_s);
        return;
    }
    if (!ist_monoton_absteigend(neu)) {
        zeige_fehler(this, u"Grenzen müssen fallend sein (1 > 2 > 3 ...)."_s);
        return;
    }
    try {
        speichere_schluessel(neu);
    } catch (const Fehler &fehler) {
        // The numbers were fine: the disk or the folder is not, and the
        // previous file stays as it was.
        zeige_fehler(
            this, u"Die Prozentgrenzen konnten nicht gespeichert werden:\n%1"_s.arg(fehler.text()));
        return;
    }
    on_save(neu);
    close();
}

} // namespace zensomat
