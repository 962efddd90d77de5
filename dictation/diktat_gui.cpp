#include "dictation/diktat_gui.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/text.h"
#include "config/einstellungen.h"
#include "config/orte.h"
#include "dictation/diktat_grenzen_dialog.h"
#include "dictation/journal.h"
#include "grading/noten.h"
#include "results/ui/ergebnis_aktionen.h"
#include "results/ui/ergebnis_menue.h"
#include "results/ui/notenspiegel_fenster.h"
#include "ui/bearbeitungs_waechter.h"
#include "ui/bildschirm.h"
#include "ui/ergebnis_rahmen.h"
#include "ui/meldungen.h"
#include "ui/stil.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

DiktatGUI::DiktatGUI(QWidget *root)
    : QFrame(root)
    , root(root)
    , grenzen(lade_diktat_schluessel())
{
    _style();
    setObjectName(u"DiktatGUI"_s);

    e_name = neues_feld(this, u"e_name"_s, 25, Qt::AlignLeft);
    e_thema = neues_feld(this, u"e_thema"_s, 25, Qt::AlignLeft);
    cmb_art = new QComboBox(this);
    cmb_art->setObjectName(u"cmb_art"_s);
    cmb_art->addItems(ARTEN);
    cmb_art->setMinimumContentsLength(22);
    cmb_art->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    e_fehler = neues_feld(this, u"e_fehler"_s, 10, Qt::AlignRight);
    e_fehler->setText(u"0"_s);

    auto *grenzen_knopf = new QPushButton(u"Notengrenzen"_s, this);
    auto *berechnen = new QPushButton(u"Note berechnen"_s, this);
    auto *uebersicht = baue_uebersicht_knopf(this, DIKTAT_MENUE, ergebnis_aktionen(this));
    connect(grenzen_knopf, &QPushButton::clicked, this, &DiktatGUI::_open_grenzen);
    connect(berechnen, &QPushButton::clicked, this, &DiktatGUI::_berechnen);

    const Bildschirmteile teile = baue_bildschirm(this, root, u"Eingaben (Diktat / Fehler)"_s,
        {
            {u"Name:"_s, e_name, true, 4},
            {u"Thema:"_s, e_thema, true, 4},
            {u"Art:"_s, cmb_art, false, 4},
            {u"Fehlerzahl:"_s, e_fehler, false, 0},
        },
        {grenzen_knopf, berechnen, uebersicht}, _format_info());
    lbl_info = teile.lbl_info;
    ergebnis = teile.ergebnis;

    auto *waechter = new BearbeitungsWaechter(
        this, {e_name, e_thema, e_fehler}, e_fehler, [this] { _berechnen(); },
        [this] { _mark_dirty(); });
    waechter->beobachte_auswahl(cmb_art);
    _set_calc_status(false);
    e_name->setFocus();
}

void DiktatGUI::_zeige_changelog()
{
    zeige_changelog(root, BASE_DIR() + u"/changelog.txt"_s);
}

void DiktatGUI::_zeige_feedback_dialog()
{
    zeige_feedback_dialog(this);
}

void DiktatGUI::_oeffne_csv()
{
    oeffne_csv(this, get_diktat_export_file);
}

void DiktatGUI::_gesamtuebersicht()
{
    gesamtuebersicht(this);
}

void DiktatGUI::_csv_loeschen()
{
    csv_loeschen(this, get_diktat_export_file);
}

void DiktatGUI::_gesamtuebersicht_loeschen()
{
    gesamtuebersicht_loeschen(this);
}

void DiktatGUI::_style()
{
    wende_stil_an();
}

QString DiktatGUI::_format_info() const
{
    QStringList eintraege;
    for (const auto &[note, max_fehler] : grenzen)
        eintraege << note + u"≤"_s + zahl_text(max_fehler);
    return u"Fehlergrenzen:  "_s + eintraege.join(u"   "_s);
}

void DiktatGUI::_set_calc_status(bool done)
{
    ergebnis->setze_calc_status(done);
}

void DiktatGUI::_mark_dirty()
{
    _set_calc_status(false);
}

void DiktatGUI::_animate_note(int grundnote)
{
    ergebnis->animiere(grundnote);
}

void DiktatGUI::_berechnen()
{
    try {
        const QString name = trimme(e_name->text());
        const QString thema = trimme(e_thema->text());
        const QString art = cmb_art->currentText();
        const double fehler = lies_dezimal(e_fehler->text());
        if (fehler < 0)
            throw Fehler(u"Fehlerzahl darf nicht negativ sein."_s);
        const QString note = diktat_note_von_fehlern(fehler, grenzen);
        const QString beschreibung = notenbeschreibung(note);
        ergebnis->zeige_text(u"%1  –  %2 Fehler"_s.arg(beschreibung, zahl_text(fehler)));
        diktat_csv_zeile(name.isEmpty() ? u"-"_s : name, thema.isEmpty() ? u"-"_s : thema, art,
            fehler, note, beschreibung);
        _animate_note(grundnote(note));
        _set_calc_status(true);
    } catch (const Fehler &fehler) {
        zeige_fehler(this, fehler.text());
    } catch (const std::exception &fehler) {
        zeige_fehler(this, QString::fromLocal8Bit(fehler.what()));
    }
}

void DiktatGUI::_zeige_spiegel()
{
    // The journal may have been replaced by another program: a file that does
    // not read is reported rather than passed over in silence.
    try {
        const QString pfad = get_diktat_export_file();
        if (!QFileInfo::exists(pfad)) {
            zeige_meldung(this, MeldungsArt::Information, u"Leer"_s,
                u"Noch keine Diktat-Ergebnisse vorhanden."_s);
            return;
        }
        const DiktatSpiegel spiegel = zaehle_diktat_noten(pfad);
        if (spiegel.gesamt == 0) {
            zeige_meldung(this, MeldungsArt::Information, u"Leer"_s,
                u"Keine gültigen Noten in der Datei gefunden."_s);
            return;
        }
        zeige_notenspiegel(root, spiegel.anzahl, spiegel.gesamt, u"📊 Notenspiegel – Diktate"_s,
            u"📊  Notenspiegel – Diktate"_s);
    } catch (const Fehler &fehler) {
        zeige_fehler(
            this, u"Der Notenspiegel konnte nicht gelesen werden:\n%1"_s.arg(fehler.text()));
    }
}

void DiktatGUI::_reset_spiegel()
{
    try {
        const QString pfad = get_diktat_export_file();
        if (!QFileInfo::exists(pfad)) {
            zeige_meldung(this, MeldungsArt::Information, u"Info"_s,
                u"Noch keine Diktat-Ergebnisse vorhanden."_s);
            return;
        }
        if (!frage(this, u"Zurücksetzen"_s, u"Möchtest du die Diktat-Ergebnisse (CSV) löschen?"_s))
            return;
        loesche_datei(pfad);
        zeige_meldung(
            this, MeldungsArt::Information, u"Zurückgesetzt"_s, u"Die Datei wurde gelöscht."_s);
    } catch (const Fehler &fehler) {
        zeige_fehler(this, u"Die Datei konnte nicht gelöscht werden:\n%1"_s.arg(fehler.text()));
    }
}

void DiktatGUI::_open_grenzen()
{
    QPointer<DiktatGUI> selbst(this);
    new DiktatGrenzenDialog(root, grenzen, [selbst](const DiktatGrenzen &s) {
        if (selbst)
            selbst->_update_grenzen(s);
    });
}

void DiktatGUI::_update_grenzen(const DiktatGrenzen &s)
{
    grenzen = s;
    lbl_info->setText(_format_info());
}

} // namespace zensomat
