/*
 * Turns a table of error limits into text fields and back. The constructor fills the fields, and
 * from then on they hold the working state: rescaling by word count only rewrites their text, and
 * printing and saving both read them again through _gelesene_grenzen, so neither works on
 * unchecked input. _ordered_keys and entries run in parallel, with index i meaning the same grade
 * in both, and everything after the constructor relies on that.
 */
#include "dictation/diktat_grenzen_dialog.h"

#include "common/fehler.h"
#include "common/zahlen.h"
#include "config/orte.h"
#include "grading/punkteschluessel.h"
#include "modus/ergebnis_aktionen.h"
#include "results/schluessel_pdf.h"
#include "ui/meldungen.h"
#include "ui/tabellen_dialog.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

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
        // Grade and row are added in the same pass, which is what ties _ordered_keys to the fields
        // that come back in entries.
        _ordered_keys << note;
        zeilen.push_back({u"Note %1:"_s.arg(note), zahl_text(max_fehler)});
    }
    entries = baue_tabellen_dialog(
        this, u"Notengrenzen (Fehler)"_s, u"Maximale Fehlerzahl pro Note:"_s, zeilen,
        Qt::AlignRight, u"Hinweis: Werte müssen aufsteigend sein (z. B. 0, 0.5, 1, 2, …)"_s,
        [this] { _save(); }, nullptr, _baue_extras());
}

QWidget *DiktatGrenzenDialog::_baue_extras()
{
    auto *zeile = new QWidget(this);
    auto *reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(0, 8, 0, 0);
    auto *woerter = new QPushButton(u"Pro 100 Wörter…"_s, zeile);
    auto *pdf = new QPushButton(u"Als PDF speichern…"_s, zeile);
    reihe->addWidget(woerter);
    reihe->addWidget(pdf);
    connect(woerter, &QPushButton::clicked, this, &DiktatGrenzenDialog::_pro_100_woerter);
    connect(pdf, &QPushButton::clicked, this, &DiktatGrenzenDialog::_als_pdf);
    return zeile;
}

void DiktatGrenzenDialog::_pro_100_woerter()
{
    const auto eingabe = frage_eingabe(this, u"Pro 100 Wörter"_s,
        u"Wie viele Wörter hat das Diktat? Die eingebauten Grenzen gelten für 100 Wörter "
        "und werden umgerechnet (auf halbe Fehler gerundet)."_s);
    if (!eingabe)
        return;
    DiktatGrenzen grenzen;
    try {
        const double woerter = lies_dezimal(*eingabe);
        // The range is tested before the cast to int below, so the cast cannot overflow. Whole
        // numbers written with decimals pass: "250,0" reads as 250 and equals its floor, while
        // "250,5" has the floor 250 and is refused.
        if (!(woerter >= 1.0 && woerter <= 100000.0) || woerter != std::floor(woerter))
            throw Fehler(u"Bitte eine ganze Wortzahl von 1 bis 100000 eingeben."_s);
        grenzen = pro_100_woerter(static_cast<int>(woerter));
    } catch (const Fehler &fehler) {
        zeige_fehler(this, fehler.text());
        return;
    }
    // Only the fields of the built-in grades change; "Speichern" saves them.
    for (const auto &[note, max_fehler] : grenzen) {
        // Rows are matched by grade text, not by position, since the edited table may have another
        // order or lack a grade. indexOf then gives -1 and that limit is dropped.
        const qsizetype i = _ordered_keys.indexOf(note);
        if (i >= 0)
            entries.at(static_cast<std::size_t>(i))->setText(zahl_text(max_fehler));
    }
}

void DiktatGrenzenDialog::_als_pdf()
{
    const auto grenzen = _gelesene_grenzen();
    if (!grenzen)
        return;
    // The page is built from the fields as they stand, saved or not. The path function is handed
    // over uncalled, so the PDF folder is not created here.
    drucke_schluessel(
        this, [&] { return fehlergrenzen_seite(*grenzen, QDate::currentDate()); },
        get_fehlergrenzen_pdf_file);
}

std::optional<DiktatGrenzen> DiktatGrenzenDialog::_gelesene_grenzen()
{
    DiktatGrenzen neu;
    try {
        // The first field that does not read ends the loop, and the half-filled table is discarded
        // with it.
        for (qsizetype i = 0; i < _ordered_keys.size(); ++i)
            neu.emplace_back(
                _ordered_keys.at(i), lies_dezimal(entries.at(static_cast<std::size_t>(i))->text()));
    } catch (const std::exception &) {
        zeige_fehler(this, u"Bitte gültige Zahlen eingeben (z. B. 1.5)."_s);
        return std::nullopt;
    }
    // Equal neighbours pass: the earlier grade of the two is then given.
    for (std::size_t i = 0; i + 1 < neu.size(); ++i) {
        if (!(neu.at(i).second <= neu.at(i + 1).second)) {
            zeige_fehler(this, u"Grenzen müssen aufsteigend sein (z. B. 0, 0.5, 1, 2, …)."_s);
            return std::nullopt;
        }
    }
    return neu;
}

void DiktatGrenzenDialog::_save()
{
    const auto neu = _gelesene_grenzen();
    if (!neu)
        return;
    // Both lambdas hold neu by reference, so they have to run before _save returns. After a
    // refused table this point is not reached: nothing is written and the window stays open for
    // correction.
    speichere_und_schliesse(
        this, [&] { speichere_diktat_schluessel(*neu); },
        u"Die Notengrenzen konnten nicht gespeichert werden:\n%1"_s, [&] { on_save(*neu); });
}

} // namespace zensomat
