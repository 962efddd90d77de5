/*
 * Lets the teacher edit the six percentage thresholds, by hand or from a preset, and passes the
 * accepted table to on_save. The fields in entries are the only working copy: a preset merely
 * overwrites their text, and saving reads them back, checks them and stores the result. Until then
 * the caller's table is untouched.
 */
#include "points/prozent_dialog.h"

#include "common/zahlen.h"
#include "grading/punkteschluessel.h"
#include "modus/vorlagenfrage.h"
#include "ui/meldungen.h"
#include "ui/tabellen_dialog.h"
#include "ui/zugang.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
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
        // A grade without a threshold gets an empty field rather than a made-up 0.
        zeilen.push_back({u"Note %1:"_s.arg(note),
            wert != schluessel.end() ? fest_text(wert->second, 1) : QString()});
    }
    // _baue_vorlagen runs while entries is still empty. That does no harm, since its handler waits
    // for the user's choice, and entries is filled right below, grade 1 from field 0.
    const auto felder = baue_tabellen_dialog(
        this, u"Prozente ändern"_s, u"Prozentgrenzen (ab %):"_s, zeilen, Qt::AlignLeft, {},
        [this] { _save(); }, _baue_vorlagen());
    for (int note = 1; note <= 6; ++note)
        entries[note] = felder.at(static_cast<std::size_t>(note - 1));
}

QWidget *ProzentDialog::_baue_vorlagen()
{
    auto *zeile = new QWidget(this);
    auto *reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(0, 4, 0, 8);
    auto *auswahl = new QComboBox(zeile);
    auswahl->setObjectName(u"vorlage"_s);
    auswahl->addItems(VORLAGEN);
    // No preset is chosen at first: the fields show the table in use.
    auswahl->setPlaceholderText(u"bitte wählen"_s);
    auswahl->setCurrentIndex(-1);
    auto *beschriftung = new QLabel(u"Vorlage:"_s, zeile);
    beschriftung->setBuddy(auswahl);
    benenne_nach_beschriftung(auswahl, beschriftung->text());
    reihe->addWidget(beschriftung);
    reihe->addWidget(auswahl, 1);
    // activated comes only from the user and also when the same preset is picked again, so edited
    // fields can be put back to it.
    connect(auswahl, &QComboBox::activated, this,
        [this, auswahl](int index) { _fuelle_vorlage(auswahl->itemText(index)); });
    return zeile;
}

void ProzentDialog::_fuelle_vorlage(const QString &name)
{
    const auto werte = frage_vorlage(this, name);
    // Without values from the question the fields keep what was typed.
    if (!werte)
        return;
    // Only the fields change; "Speichern" tests and saves them as typed.
    for (const auto &[note, feld] : entries)
        feld->setText(zahl_text(werte->at(note)));
}

// Gives a table only when all fields are readable and in falling order. Otherwise the message has
// already been shown, so the caller just stops and the dialog stays open for correction.
std::optional<NotenSchluessel> ProzentDialog::_gelesene_grenzen()
{
    NotenSchluessel neu;
    try {
        for (const auto &[note, feld] : entries)
            neu[note] = lies_dezimal(feld->text());
    } catch (const std::exception &) {
        zeige_fehler(this, u"Bitte gültige Zahlen eingeben."_s);
        return std::nullopt;
    }
    if (!ist_monoton_absteigend(neu)) {
        zeige_fehler(this, u"Grenzen müssen fallend sein (1 > 2 > 3 ...)."_s);
        return std::nullopt;
    }
    return neu;
}

void ProzentDialog::_save()
{
    const auto neu = _gelesene_grenzen();
    if (!neu)
        return;
    // Both functions hold neu by reference, so they must run before this method returns.
    speichere_und_schliesse(
        this, [&] { speichere_schluessel(*neu); },
        u"Die Prozentgrenzen konnten nicht gespeichert werden:\n%1"_s, [&] { on_save(*neu); });
}

} // namespace zensomat
