/*
 * Turns achieved and maximum points into a grade by the thresholds in schluessel, writes it to the
 * journal and counts it in statistik under its base grade, 1 to 6. statistik is taken from sitzung
 * in the constructor and handed back in the destructor, so it passes from one screen to the next.
 * schluessel also feeds the key panel, the PDF page and the dialog that changes it. After a change
 * of schluessel or of the maximum, _zeige_punkteschluessel must run, or the panel shows the old
 * key.
 */
#include "points/noten_gui.h"

#include "common/fehler.h"
#include "common/leerraum.h"
#include "common/zahlen.h"
#include "config/orte.h"
#include "grading/noten.h"
#include "grading/zensomat.h"
#include "journal/csv_ordner.h"
#include "modus/notenspiegel_fenster.h"
#include "points/prozent_dialog.h"
#include "points/punkteschluessel_tafel.h"
#include "results/schluessel_pdf.h"
#include "ui/ergebnis_rahmen.h"
#include "ui/meldungen.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// A number as the teacher would write it: 37.5, 50, -3.
QString kurz(double wert)
{
    // A whole number loses its ".0", so "50.0" becomes "50", while "37.5" stays.
    QString text = zahl_text(wert);
    if (text.endsWith(u".0"))
        text.chop(2);
    return text;
}

} // namespace

NotenGUI::NotenGUI(QWidget *root)
    : ModusBildschirm(root,
        {u"NotenGUI"_s, u"Eingaben (Punkte)"_s, PUNKTE_MENUE, Journal::Punkte,
            get_noten_export_file,
            u"Setzt nur die Zählung dieses Bildschirms auf 0. Das Endergebnis "
            "(noten_export.csv) bleibt, wie es ist."_s})
    , schluessel(lade_schluessel())
    , statistik {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}
    , e_fach(neues_feld(this, u"e_fach"_s, 25, Qt::AlignLeft))
    , e_max(neues_feld(this, u"e_max"_s, 10, Qt::AlignRight, u"50"_s))
    , e_punkte(neues_feld(this, u"e_punkte"_s, 10, Qt::AlignRight))
{
    auto *schluessel_knopf = new QPushButton(u"Punkteschlüssel"_s, this);
    schluessel_knopf->setCheckable(true);
    baue({{u"Fach:"_s, e_fach}, {u"Maximalpunkte:"_s, e_max}, {u"Erreichte Punkte:"_s, e_punkte}},
        u"Prozente ändern"_s, [this] { _open_prozente(); }, {schluessel_knopf});

    // The key follows the maximum as typed and the table in use; hidden until
    // asked for.
    tafel = new PunkteschluesselTafel(this);
    tafel->hide();
    connect(schluessel_knopf, &QPushButton::toggled, tafel, &QWidget::setVisible);
    // Closing the panel only releases the button; the button's toggled signal then hides the
    // panel, so both follow one state.
    connect(tafel, &PunkteschluesselTafel::geschlossen, schluessel_knopf,
        [schluessel_knopf] { schluessel_knopf->setChecked(false); });
    connect(e_max, &QLineEdit::textChanged, this, &NotenGUI::_zeige_punkteschluessel);
    connect(
        tafel, &PunkteschluesselTafel::pdf_gewuenscht, this, &NotenGUI::_punkteschluessel_als_pdf);
    _behalte({e_fach, e_max});
    // An empty stored distribution is passed over, which keeps the six zero counts set above.
    if (sitzung && !sitzung->statistik.empty())
        statistik = sitzung->statistik;
    // The panel needs this first filling: the signal connected above tells only of later changes
    // to the maximum.
    _zeige_punkteschluessel();
}

NotenGUI::~NotenGUI()
{
    // The distribution outlives a mode switch, for the program's run.
    if (sitzung)
        sitzung->statistik = statistik;
}

QString NotenGUI::_format_info() const
{
    QString text = u"Prozentgrenzen:"_s;
    // Needs a threshold for each grade from 1 to 6; at() throws when one is missing.
    for (int note = 1; note <= 6; ++note) {
        // Rounded with ties to even; a threshold of -0.4 shows as 0, not -0.
        const double ganz = std::nearbyint(schluessel.at(note)) + 0.0;
        text += u"  %1:%2"_s.arg(note).arg(fest_text(ganz, 0));
    }
    return text;
}

// Reads, grades, asks, shows, writes and counts, in that order. An empty result means the teacher
// declined, and nothing was shown, written or counted by then. An exception from reading or
// writing leaves the method before the count.
std::optional<ModusBildschirm::Bewertung> NotenGUI::_bewerte()
{
    const QString fach = _einzeilig(e_fach);
    const double max_p = _lies_zahl(e_max, u"Maximalpunkte"_s);
    const double punkte = _lies_zahl(e_punkte, u"Erreichte Punkte"_s);
    const QString note = Zensomat(max_p, schluessel).berechne(punkte);
    const QString beschreibung = notenbeschreibung(note);
    // The calculator limits the share to 0..100 %; a typo such as 445 for
    // 44,5 is shown to the teacher before it becomes a grade.
    if (punkte > max_p
        && !_trotzdem(u"Punkte über dem Maximum"_s,
            u"%1 Punkte liegen über dem Maximum von %2. Trotzdem eintragen?"_s.arg(
                kurz(punkte), kurz(max_p))))
        return std::nullopt;
    if (punkte < 0
        && !_trotzdem(u"Negative Punkte"_s,
            u"%1 Punkte liegen unter 0. Trotzdem eintragen?"_s.arg(kurz(punkte))))
        return std::nullopt;
    if (!_bestaetigt())
        return std::nullopt;
    // The share shown is not limited as the grade's is: 37.5 of 50 gives 75 %, but 60 of 50 gives
    // 120 %.
    _zeige_ergebnis(beschreibung,
        u"%1 von %2 Punkten (%3 %)"_s.arg(
            kurz(punkte), kurz(max_p), fest_text(punkte / max_p * 100.0, 1)));
    // The line is written while this value is built, so a failed write leaves neither a Bewertung
    // nor a count. An empty subject goes into the journal as "-".
    Bewertung bewertung {_name(), note,
        schreibe_csv_zeile(_name(), fach.isEmpty() ? u"-"_s : fach, punkte, note, beschreibung)};
    // Counted once written: a grade whose line failed is pressed again.
    statistik[grundnote(note)] += 1;
    return bewertung;
}

void NotenGUI::_zeige_spiegel()
{
    // Grade 1 sits at index 0 and grade 6 at index 5; a grade without an entry counts as 0.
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

void NotenGUI::_vergiss(const Bewertung &bewertung)
{
    // A distribution set back to 0 since then has nothing left to take.
    int &anzahl = statistik[grundnote(bewertung.note)];
    anzahl = std::max(anzahl - 1, 0);
}

void NotenGUI::_reset_spiegel()
{
    // The entries stay with count 0 instead of being removed: an empty map would be ignored by the
    // next screen's constructor.
    for (auto &[note, n] : statistik)
        n = 0;
    zeige_meldung(this, MeldungsArt::Information, u"Zurückgesetzt"_s,
        u"Der Notenspiegel wurde auf 0 gesetzt."_s);
}

void NotenGUI::_open_prozente()
{
    const auto uebernehmen = uebernimm(this, &NotenGUI::schluessel);
    // The dialog belongs to root and can outlive this screen, so the screen is held by a QPointer,
    // which turns null when it is destroyed. The new table is taken over first, because the panel
    // is then redrawn from schluessel.
    new ProzentDialog(root, schluessel,
        [uebernehmen, selbst = QPointer<NotenGUI>(this)](const NotenSchluessel &neu) {
            uebernehmen(neu);
            if (selbst)
                selbst->_zeige_punkteschluessel();
        });
}

void NotenGUI::_zeige_punkteschluessel()
{
    tafel->zeige(e_max->text(), schluessel);
}

void NotenGUI::_punkteschluessel_als_pdf()
{
    // Subject, maximum and date are read when drucke_schluessel calls the function, not before; a
    // maximum that is no number therefore fails inside that call.
    drucke_schluessel(
        this,
        [this] {
            return punkteschluessel_seite(
                e_fach->text(), lies_dezimal(e_max->text()), schluessel, QDate::currentDate());
        },
        get_punkteschluessel_pdf_file);
}

} // namespace zensomat
