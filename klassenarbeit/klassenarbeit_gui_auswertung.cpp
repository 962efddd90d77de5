// The class-test screen's figures under the key, its two printouts and the
// take-over into the journal.

#include "klassenarbeit/klassenarbeit_gui.h"

#include "common/fehler.h"
#include "common/zahlen.h"
#include "config/einstellungen.h"
#include "config/orte.h"
#include "klassenarbeit/ausdrucke.h"
#include "klassenarbeit/druck_frage.h"
#include "klassenarbeit/druckwerte.h"
#include "klassenarbeit/klassenarbeit_gui_teile.h"
#include "klassenarbeit/uebernahme.h"
#include "modus/noten_balken.h"
#include "ui/meldungen.h"
#include "ui/oeffnen.h"
#include "ui/stil.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// Used for the column as well as for the bar, so the figures do not shift when the bars are
// replaced.
constexpr int BALKEN_BREITE = 90;

// The first column of a grade in the distribution.
int verteilungsspalte(int note)
{
    // Each half takes three columns, so the right one starts at 3. Grade 5 has its caption in
    // column 3, its count in 4 and its bar in 5.
    return note <= 3 ? 0 : 3;
}

} // namespace

// Builds the box once with its captions and counts. The bars are missing here; zeige_auswertung
// puts them in and replaces them at every call.
QGroupBox *KlassenarbeitGUI::_baue_auswertung()
{
    box_auswertung = new QGroupBox(u"Auswertung"_s, this);
    box_auswertung->setFixedWidth(KLASSENARBEIT_RECHTS_BREITE);
    auto *auswertung = new QVBoxLayout(box_auswertung);
    auto *verteilung = new QWidget(box_auswertung);
    m_verteilung = new QGridLayout(verteilung);
    m_verteilung->setContentsMargins(0, 0, 0, 0);
    m_verteilung->setVerticalSpacing(1);
    // Grades 1 to 3 on the left, 4 to 6 on the right: caption, count, bar.
    for (int note = 1; note <= 6; ++note) {
        const int spalte = verteilungsspalte(note);
        m_verteilung->setColumnMinimumWidth(spalte + 2, BALKEN_BREITE);
        // The row repeats after three grades: 1 and 4 give row 0, 2 and 5 row 1, 3 and 6 row 2.
        m_verteilung->addWidget(zelle(verteilung, u"Note %1"_s.arg(note)), (note - 1) % 3, spalte);
        auto *anzahl = zelle(verteilung, u"0"_s);
        // zeige_auswertung finds the label by this name and uses it without a null check, so both
        // places must spell it alike.
        anzahl->setObjectName(u"anzahl_%1"_s.arg(note));
        anzahl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_verteilung->addWidget(anzahl, (note - 1) % 3, spalte + 1);
    }
    auswertung->addWidget(verteilung);
    lbl_schnitt = zelle(box_auswertung);
    lbl_schnitt->setObjectName(u"lbl_schnitt"_s);
    lbl_abgabe = zelle(box_auswertung);
    lbl_abgabe->setObjectName(u"lbl_abgabe"_s);
    lbl_anteil = zelle(box_auswertung);
    lbl_anteil->setObjectName(u"lbl_anteil"_s);
    lbl_genehmigung = zelle(box_auswertung);
    lbl_genehmigung->setObjectName(u"lbl_genehmigung"_s);
    lbl_genehmigung->setWordWrap(true);
    // Room for the sentence's two lines, so the window keeps its size.
    lbl_genehmigung->setMinimumHeight(2 * lbl_genehmigung->fontMetrics().lineSpacing());
    // The colour is set once; when no approval is needed the text is emptied instead.
    setze_textfarbe(lbl_genehmigung, u"#c62828"_s);
    for (QLabel *label : {lbl_schnitt, lbl_abgabe, lbl_anteil, lbl_genehmigung})
        auswertung->addWidget(label);
    return box_auswertung;
}

// Works from m_ergebnisse alone and grades nothing itself, so the results must be up to date
// before the call, as _eingabe_geaendert sees to for its row.
void KlassenarbeitGUI::zeige_auswertung()
{
    if (!m_arbeit)
        return;
    const Arbeitsstatistik statistik = werte_aus(m_ergebnisse);
    // Every bar is given the same highest count as its reference. With counts 2, 5, 8, 4, 1, 0
    // that is 8; with nothing graded it is 0.
    const int hoechste = *std::max_element(statistik.anzahl.begin(), statistik.anzahl.end());
    QWidget *tafel = m_verteilung->parentWidget();
    for (int note = 1; note <= 6; ++note) {
        const int anzahl = statistik.anzahl.at(std::size_t(note - 1));
        tafel->findChild<QLabel *>(u"anzahl_%1"_s.arg(note))->setText(QString::number(anzahl));
        const int zeile = (note - 1) % 3;
        const int spalte = verteilungsspalte(note) + 2;
        // The first call finds no bar in the cell. Later the old one must be deleted, or the bars
        // would pile up on top of each other; deleting a widget also takes it out of its layout.
        if (QLayoutItem *alt = m_verteilung->itemAtPosition(zeile, spalte))
            delete alt->widget();
        auto *balken = new NotenBalken(note, anzahl, hoechste, 14, tafel);
        balken->setFixedWidth(BALKEN_BREITE);
        m_verteilung->addWidget(balken, zeile, spalte);
    }
    // With no paper handed in there is nothing to average, so a dash stands in and durchschnitt()
    // is not called.
    lbl_schnitt->setText(u"Durchschnitt: "_s
        + (statistik.abgegeben > 0 ? fest_text(statistik.durchschnitt(), 2) : u"–"_s));
    QString abgabe = u"Abgegeben: %1   Gefehlt: %2   Offen: %3"_s.arg(statistik.abgegeben)
                         .arg(statistik.fehlend)
                         .arg(statistik.offen);
    // Unreadable entries are mentioned only when there are some, which keeps the usual line short.
    if (statistik.ungueltig > 0)
        abgabe += u"   Unlesbar: %1"_s.arg(statistik.ungueltig);
    lbl_abgabe->setText(abgabe);
    lbl_anteil->setText(u"Anteil Noten 5 und 6: %1 % (%2 von %3)"_s
                            .arg(fest_text(statistik.anteil_fuenf_sechs(), 1))
                            .arg(statistik.fuenf_und_sechs)
                            .arg(statistik.abgegeben));
    // Read from the settings at each call, which is why calling this method is enough after the
    // rule has changed.
    const Genehmigungsregel regel = genehmigungsregel(APP_CONFIG);
    lbl_genehmigung->setText(
        genehmigung_noetig(statistik, regel) ? genehmigungs_satz(regel) : QString());
    // A changed mark can make the journal lines out of date, so the footer is refreshed along with
    // the figures.
    _zeige_uebernahme();
}

// Needs an open test; its callers have checked that. Only the outdated state is shown in red.
void KlassenarbeitGUI::_zeige_uebernahme()
{
    const Uebernahmestand stand = uebernahmestand(*m_arbeit);
    lbl_journal->setText(uebernahme_text(stand));
    setze_textfarbe(lbl_journal, stand == Uebernahmestand::Veraltet ? u"#c62828"_s : u"#555"_s);
}

void KlassenarbeitGUI::_ins_journal()
{
    if (!m_arbeit)
        return;
    // Stops a repeated click from writing again when the journal already matches the test.
    if (uebernahmestand(*m_arbeit) == Uebernahmestand::Aktuell) {
        _zeige_status(u"Das Journal hat diese Arbeit schon, wie sie ist."_s, false);
        return;
    }
    QString journal;
    // Points and dictations go to different journal files. The path is declared outside the try
    // because the closing message names it.
    try {
        // Creating the CSV folder may fail too.
        journal = m_arbeit->art == Arbeitsart::Punkte ? get_noten_export_file()
                                                      : get_diktat_export_file();
        // The callback saves with speichere_arbeit and not with _speichere: that one catches the
        // Fehler itself, and neither uebernimm nor the catch below would learn that the save
        // failed.
        uebernimm(*m_arbeit, journal, m_jetzt().time(),
            [this](const Klassenarbeit &neu) { speichere_arbeit(neu, m_pfad); });
    } catch (const Fehler &fehler) {
        zeige_fehler(
            this, u"Die Arbeit wurde nicht ins Journal übernommen:\n%1"_s.arg(fehler.text()));
        return;
    }
    // Cleared so that the next _zeige_arbeit does not bring back an earlier failed save.
    m_speicherfehler.clear();
    _zeige_uebernahme();
    _zeige_status(u"Ins Journal übernommen: %1"_s.arg(QDir::toNativeSeparators(journal)), false);
}

// The shared course of both printouts. `gewaehlt` reads the remembered choice from the settings,
// `merken` writes it into them, and `schreiben` makes the PDF and returns its path, or throws a
// Fehler.
void KlassenarbeitGUI::_drucken(const QString &titel, const QString &frage, const QString &wahl,
    bool (*gewaehlt)(const Einstellungen &), void (*merken)(Einstellungen &, bool),
    const std::function<QString(bool)> &schreiben)
{
    if (!m_arbeit)
        return;
    // Three answers are possible: yes, no and cancelled. An empty optional is the cancel; "no" is
    // a value of its own and still prints.
    const std::optional<bool> mit = frage_druck(this, titel, frage, wahl, gewaehlt(APP_CONFIG));
    if (!mit)
        return;
    if (*mit != gewaehlt(APP_CONFIG)) {
        // A choice that cannot be remembered still prints.
        Einstellungen neu = APP_CONFIG;
        // The choice is set in a copy, and APP_CONFIG takes it over only once it is saved, so the
        // running settings do not get ahead of the file.
        merken(neu, *mit);
        try {
            save_app_config(neu);
            APP_CONFIG = neu;
        } catch (const Fehler &fehler) {
            _zeige_status(u"Die Wahl ließ sich nicht merken: "_s + fehler.text(), true);
        }
    }
    QString pfad;
    try {
        // Gets the answer itself and not the setting, so the choice counts for this printout even
        // if it could not be saved.
        pfad = schreiben(*mit);
    } catch (const Fehler &fehler) {
        zeige_fehler(this, u"%1 fehlgeschlagen:\n%2"_s.arg(titel, fehler.text()));
        return;
    }
    _zeige_status(u"PDF erstellt: "_s + QDir::toNativeSeparators(pfad), false);
    // The title and path are captured by value, so they hold whenever the opener reports back. A
    // failure here is only information, since the PDF already exists.
    oeffne_datei(pfad, this, [this, titel, pfad](const std::optional<QString> &fehler) {
        if (fehler)
            zeige_meldung(this, MeldungsArt::Information, titel,
                u"PDF erstellt: %1\n\nKonnte nicht automatisch geöffnet werden:\n%2"_s.arg(
                    QDir::toNativeSeparators(pfad), *fehler));
    });
}

void KlassenarbeitGUI::_notenspiegel_drucken()
{
    _drucken(u"Notenspiegel drucken"_s,
        u"Der Notenspiegel zeigt keine Namen: er kann ausgehängt oder der Schulleitung "
        "gezeigt werden. Eine Namensliste mit Punkten und Noten kommt auf Wunsch als weitere "
        "Seite dazu, für die eigenen Unterlagen."_s,
        u"mit &Namensliste"_s, &notenspiegel_mit_namensliste, &setze_notenspiegel_mit_namensliste,
        [this](bool namensliste) {
            // Runs inside _drucken, after its check for an open test, so m_arbeit can be used
            // without another check. The same holds for the result slips below.
            QString pfad = notenspiegel_pdf_datei(*m_arbeit);
            schreibe_notenspiegel_pdf(*m_arbeit, genehmigungsregel(APP_CONFIG), namensliste, pfad);
            return pfad;
        });
}

void KlassenarbeitGUI::_rueckmeldungen_drucken()
{
    _drucken(u"Rückmeldungen drucken"_s,
        u"Eine Rückmeldung für jede abgegebene Arbeit, vier auf einer A4-Seite zum "
        "Auseinanderschneiden."_s,
        u"mit dem &Notenspiegel der Klasse (ohne Namen)"_s, &rueckmeldung_mit_verteilung,
        &setze_rueckmeldung_mit_verteilung, [this](bool verteilung) {
            QString pfad = rueckmeldungen_pdf_datei(*m_arbeit);
            // Takes the test as it is in memory, so marks whose last save failed are printed too.
            schreibe_rueckmeldungen_pdf(*m_arbeit, verteilung, pfad);
            return pfad;
        });
}

} // namespace zensomat
