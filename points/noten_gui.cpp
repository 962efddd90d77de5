#include "points/noten_gui.h"

#include "common/fehler.h"
#include "common/text.h"
#include "config/einstellungen.h"
#include "config/orte.h"
#include "grading/noten.h"
#include "grading/zensomat.h"
#include "points/journal.h"
#include "points/prozent_dialog.h"
#include "results/ui/ergebnis_aktionen.h"
#include "results/ui/ergebnis_menue.h"
#include "results/ui/notenspiegel_fenster.h"
#include "ui/bearbeitungs_waechter.h"
#include "ui/bildschirm.h"
#include "ui/ergebnis_rahmen.h"
#include "ui/meldungen.h"
#include "ui/stil.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace zensomat {

NotenGUI::NotenGUI(QWidget *root)
    : QFrame(root)
    , root(root)
    , schluessel(lade_schluessel())
    , statistik {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}
{
    _style();
    setObjectName(u"NotenGUI"_s);

    e_name = neues_feld(this, u"e_name"_s, 25, Qt::AlignLeft);
    e_fach = neues_feld(this, u"e_fach"_s, 25, Qt::AlignLeft);
    e_max = neues_feld(this, u"e_max"_s, 10, Qt::AlignRight);
    e_punkte = neues_feld(this, u"e_punkte"_s, 10, Qt::AlignRight);
    e_max->setText(u"50"_s);

    auto *prozente = new QPushButton(u"Prozente ändern"_s, this);
    auto *berechnen = new QPushButton(u"Note berechnen"_s, this);
    auto *uebersicht = baue_uebersicht_knopf(this, PUNKTE_MENUE, ergebnis_aktionen(this));
    connect(prozente, &QPushButton::clicked, this, &NotenGUI::_open_prozente);
    connect(berechnen, &QPushButton::clicked, this, &NotenGUI::_berechnen);

    const Bildschirmteile teile = baue_bildschirm(this, root, u"Eingaben (Punkte)"_s,
        {
            {u"Name:"_s, e_name, true, 4},
            {u"Fach:"_s, e_fach, true, 4},
            {u"Maximalpunkte:"_s, e_max, false, 0},
            {u"Erreichte Punkte:"_s, e_punkte, false, 0},
        },
        {prozente, berechnen, uebersicht}, _format_info());
    lbl_info = teile.lbl_info;
    ergebnis = teile.ergebnis;

    new BearbeitungsWaechter(
        this, {e_name, e_fach, e_max, e_punkte}, e_punkte, [this] { _berechnen(); },
        [this] { _mark_dirty(); });
    _set_calc_status(false);
    // Ready for typing the first name.
    e_name->setFocus();
}

void NotenGUI::_zeige_changelog()
{
    zeige_changelog(root, BASE_DIR() + u"/changelog.txt"_s);
}

void NotenGUI::_zeige_feedback_dialog()
{
    zeige_feedback_dialog(this);
}

void NotenGUI::_oeffne_csv()
{
    oeffne_csv(this, get_noten_export_file);
}

void NotenGUI::_gesamtuebersicht()
{
    gesamtuebersicht(this);
}

void NotenGUI::_csv_loeschen()
{
    csv_loeschen(this, get_noten_export_file);
}

void NotenGUI::_gesamtuebersicht_loeschen()
{
    gesamtuebersicht_loeschen(this);
}

void NotenGUI::_style()
{
    wende_stil_an();
}

QString NotenGUI::_format_info() const
{
    QString text = u"Prozentgrenzen:"_s;
    for (int note = 1; note <= 6; ++note) {
        // Rounded with ties to even; a threshold of -0.4 shows as 0, not -0.
        const double ganz = std::nearbyint(schluessel.at(note)) + 0.0;
        text += u"  %1:%2"_s.arg(note).arg(fest_text(ganz, 0));
    }
    return text;
}

void NotenGUI::_set_calc_status(bool done)
{
    ergebnis->setze_calc_status(done);
}

void NotenGUI::_mark_dirty()
{
    _set_calc_status(false);
}

void NotenGUI::_animate_note(int grundnote)
{
    ergebnis->animiere(grundnote);
}

void NotenGUI::_berechnen()
{
    try {
        const QString name = trimme(e_name->text());
        const QString fach = trimme(e_fach->text());
        const double max_p = lies_dezimal(e_max->text());
        const double punkte = lies_dezimal(e_punkte->text());
        const QString note = Zensomat(max_p, schluessel).berechne(punkte);
        const QString beschreibung = notenbeschreibung(note);
        ergebnis->zeige_text(beschreibung);
        statistik[grundnote(note)] += 1;
        schreibe_csv_zeile(name.isEmpty() ? u"-"_s : name, fach.isEmpty() ? u"-"_s : fach, punkte,
            note, beschreibung);
        _animate_note(grundnote(note));
        _set_calc_status(true);
    } catch (const Fehler &fehler) {
        zeige_fehler(this, fehler.text());
    } catch (const std::exception &fehler) {
        zeige_fehler(this, QString::fromLocal8Bit(fehler.what()));
    }
}

void NotenGUI::_zeige_spiegel()
{
    std::array<int, 6> anzahl {};
    for (const auto &[note, n] : statistik)
        anzahl.at(static_cast<std::size_t>(note - 1)) = n;
    const int gesamt = std::accumulate(anzahl.begin(), anzahl.end(), 0);
    if (gesamt == 0) {
        zeige_meldung(this, MeldungsArt::Information, u"Leer"_s, u"Noch keine Noten berechnet."_s);
        return;
    }
    zeige_notenspiegel(root, anzahl, gesamt, u"Notenspiegel"_s, u"Notenspiegel"_s);
}

void NotenGUI::_reset_spiegel()
{
    for (auto &[note, n] : statistik)
        n = 0;
    zeige_meldung(this, MeldungsArt::Information, u"Zurückgesetzt"_s,
        u"Der Notenspiegel wurde auf 0 gesetzt."_s);
}

void NotenGUI::_open_prozente()
{
    QPointer<NotenGUI> selbst(this);
    new ProzentDialog(root, schluessel, [selbst](const NotenSchluessel &s) {
        if (selbst)
            selbst->_update_schluessel(s);
    });
}

void NotenGUI::_update_schluessel(const NotenSchluessel &s)
{
    schluessel = s;
    lbl_info->setText(_format_info());
}

} // namespace zensomat
