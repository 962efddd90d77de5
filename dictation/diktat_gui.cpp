/*
 * Grades one dictation at a time against the limits in grenzen and leaves the result in the
 * journal file. _bewerte takes the input through checking, grading and confirmation before
 * anything is written. The distribution and the reset work from that file alone: both get its path
 * from _vorhandenes_journal and turn a Fehler into an error box. grenzen is loaded once at
 * construction and afterwards changes through the callback given to the limits dialog.
 */
#include "dictation/diktat_gui.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/leerraum.h"
#include "common/zahlen.h"
#include "config/orte.h"
#include "dictation/diktat_grenzen_dialog.h"
#include "grading/noten.h"
#include "journal/csv_ordner.h"
#include "journal/leser.h"
#include "modus/notenspiegel_fenster.h"
#include "ui/ergebnis_rahmen.h"
#include "ui/meldungen.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// Names what the reset deletes: the dictation journal with its rows, or
// without a count when the file does not read.
QString was_geloescht_wird(const QString &pfad)
{
    const QString datei = QFileInfo(pfad).fileName();
    int eintraege = 0;
    try {
        Journalleser zeilen(pfad);
        std::vector<QByteArrayView> felder;
        // Blank rows are left out, but short ones count, although the distribution skips rows
        // without a grade field. The number shown here can therefore be higher than the total in
        // the distribution window.
        while (zeilen.naechste(felder))
            eintraege += felder.empty() ? 0 : 1;
    } catch (const Fehler &) {
        // A fault part way through the file also lands here, and the count reached so far is
        // dropped rather than shown as if complete.
        return u"Gelöscht wird das Diktat-Journal %1."_s.arg(datei);
    }
    if (eintraege == 1)
        return u"Gelöscht wird das Diktat-Journal %1 mit 1 Eintrag."_s.arg(datei);
    return u"Gelöscht wird das Diktat-Journal %1 mit %2 Einträgen."_s.arg(datei).arg(eintraege);
}

} // namespace

// The export path is passed as a function, not as a text, so a changed CSV folder can take effect
// while the screen is open. Members are initialised in the order of their declaration, so the
// limits and the three fields exist before baue() receives them.
DiktatGUI::DiktatGUI(QWidget *root)
    : ModusBildschirm(root,
        {u"DiktatGUI"_s, u"Eingaben (Diktat / Fehler)"_s, DIKTAT_MENUE, Journal::Diktat,
            get_diktat_export_file,
            u"Löscht nach einer Frage das Diktat-Journal (diktat_export.csv), aus dem der "
            "Notenspiegel gezählt wird."_s})
    , grenzen(lade_diktat_schluessel())
    , e_thema(neues_feld(this, u"e_thema"_s, 25, Qt::AlignLeft))
    , cmb_art(new QComboBox(this))
    , e_fehler(neues_feld(this, u"e_fehler"_s, 10, Qt::AlignRight, u"0"_s))
{
    cmb_art->setObjectName(u"cmb_art"_s);
    cmb_art->addItems(ARTEN);
    cmb_art->setMinimumContentsLength(22);
    // With this policy the width follows the 22 characters set above instead of the longest entry
    // in ARTEN.
    cmb_art->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    baue({{u"Thema:"_s, e_thema}, {u"Art:"_s, cmb_art}, {u"Fehlerzahl:"_s, e_fehler}},
        u"Notengrenzen"_s, [this] { _open_grenzen(); });
    _behalte({e_thema, cmb_art});
}

QString DiktatGUI::_format_info() const
{
    QStringList eintraege;
    // A grade 2 with the limit 2.0 appears as "2≤2.0", because zahl_text keeps the fractional
    // part.
    for (const auto &[note, max_fehler] : grenzen)
        eintraege << note + u"≤"_s + zahl_text(max_fehler);
    return u"Fehlergrenzen:  "_s + eintraege.join(u"   "_s);
}

std::optional<ModusBildschirm::Bewertung> DiktatGUI::_bewerte()
{
    const QString thema = _einzeilig(e_thema);
    const QString art = cmb_art->currentText();
    const double fehler = _lies_zahl(e_fehler, u"Fehlerzahl"_s);
    // Zero errors is valid input. The check throws before the confirmation, so the teacher is not
    // asked about a grade that cannot be given.
    if (fehler < 0)
        throw Fehler(u"Fehlerzahl darf nicht negativ sein."_s);
    const QString note = diktat_note_von_fehlern(fehler, grenzen);
    const QString beschreibung = notenbeschreibung(note);
    if (!_bestaetigt())
        return std::nullopt;
    _zeige_ergebnis(u"%1  –  %2 Fehler"_s.arg(beschreibung, zahl_text(fehler)), art);
    // The journal row is appended while this return value is being built. A declined confirmation
    // has already left the method above, with display and journal untouched.
    return Bewertung {_name(), note,
        diktat_csv_zeile(
            _name(), thema.isEmpty() ? u"-"_s : thema, art, fehler, note, beschreibung)};
}

std::optional<QString> DiktatGUI::_vorhandenes_journal(const QString &titel)
{
    // This call also creates the folder and can throw, which is why both callers make it inside
    // their try block.
    const QString pfad = get_diktat_export_file();
    if (QFileInfo::exists(pfad))
        return pfad;
    zeige_meldung(
        this, MeldungsArt::Information, titel, u"Noch keine Diktat-Ergebnisse vorhanden."_s);
    return std::nullopt;
}

void DiktatGUI::_zeige_spiegel()
{
    // The journal may have been replaced by another program: a file that does
    // not read is reported rather than passed over in silence.
    try {
        const auto pfad = _vorhandenes_journal(u"Leer"_s);
        if (!pfad)
            return;
        const DiktatSpiegel spiegel = zaehle_diktat_noten(*pfad);
        // The total is tested, not the six counters. A journal holding only grades outside 1 to 6
        // still opens the window, with all six at zero.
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
        const auto pfad = _vorhandenes_journal(u"Info"_s);
        if (!pfad)
            return;
        // The rows are counted before the question appears. was_geloescht_wird catches its own
        // read errors, so a journal that does not read can still be deleted.
        if (!frage(this, u"Zurücksetzen"_s,
                u"Möchtest du die Diktat-Ergebnisse (CSV) löschen?\n\n"_s
                    + was_geloescht_wird(*pfad)))
            return;
        // If this throws, the success message is skipped and the error box below appears instead.
        in_papierkorb(*pfad);
        zeige_meldung(
            this, MeldungsArt::Information, u"Zurückgesetzt"_s, u"Die Datei wurde gelöscht."_s);
    } catch (const Fehler &fehler) {
        zeige_fehler(this, u"Die Datei konnte nicht gelöscht werden:\n%1"_s.arg(fehler.text()));
    }
}

void DiktatGUI::_open_grenzen()
{
    // The dialog copies the limits into its fields while it is built and returns at once, so this
    // method ends before anything has been edited.
    new DiktatGrenzenDialog(root, grenzen, uebernimm(this, &DiktatGUI::grenzen));
}

} // namespace zensomat
