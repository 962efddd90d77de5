/*
 * Edits the error limits of the dictation grades in one text field per grade. Saving runs in steps
 * that each stop at the first failure with an error box and leave the window open: read the
 * fields, test their order, write the file, and only then hand the table to the callback and
 * close.
 */
#include "dictation/diktat_grenzen_dialog.h"

#include "common/fehler.h"
#include "common/text.h"
#include "ui/meldungen.h"
#include "ui/tabellen_dialog.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace zensomat {

DiktatGrenzenDialog::DiktatGrenzenDialog(
    QWidget *master, const DiktatGrenzen &grenzen, Rueckruf on_save)
    : QWidget(master, Qt::Dialog)
    , on_save(std::move(on_save))
{
    setObjectName(u"DiktatGrenzenDialog"_s);
    std::vector<TabellenZeile> zeilen;
    for (const auto &[note, max_fehler] : grenzen) {
        // Grade and field share an index: _save() pairs _ordered_keys and entries by position, so
        // both must keep the row order.
        _ordered_keys << note;
        zeilen.push_back({u"Note %1:"_s.arg(note), zahl_text(max_fehler)});
    }
    entries = baue_tabellen_dialog(this, u"Notengrenzen (Fehler)"_s,
        u"Maximale Fehlerzahl pro Note:"_s, zeilen, Qt::AlignRight,
        u"Hinweis: Werte müssen aufsteigend sein (z. B. 0, 0.5, 1, 2, …)"_s, [this] { _save(); });
}

void DiktatGrenzenDialog::_save()
{
    DiktatGrenzen neu;
    try {
        for (qsizetype i = 0; i < _ordered_keys.size(); ++i)
            neu.emplace_back(
                _ordered_keys.at(i), lies_dezimal(entries.at(static_cast<std::size_t>(i))->text()));
    } catch (const std::exception &) {
        zeige_fehler(this, u"Bitte gültige Zahlen eingeben (z. B. 1.5)."_s);
        return;
    }
    // Equal neighbours pass: the earlier grade of the two is then given.
    for (std::size_t i = 0; i + 1 < neu.size(); ++i) {
        // The negated test also refuses NaN, for which every comparison is false. Limits of 2 and
        // then 1.5 stop here.
        if (!(neu.at(i).second <= neu.at(i + 1).second)) {
            zeige_fehler(this, u"Grenzen müssen aufsteigend sein (z. B. 0, 0.5, 1, 2, …)."_s);
            return;
        }
    }
    // Writing comes before on_save, so the caller does not take over a table that failed to reach
    // the file.
    try {
        speichere_diktat_schluessel(neu);
    } catch (const Fehler &fehler) {
        // The previous file stays as it was; the teacher learns why.
        zeige_fehler(
            this, u"Die Notengrenzen konnten nicht gespeichert werden:\n%1"_s.arg(fehler.text()));
        return;
    }
    on_save(neu);
    close();
}

} // namespace zensomat
