/*
 * Builds the class-test screen and carries a test through its life: created, opened, brought in
 * line with its class list, saved and deleted. m_arbeit and m_pfad belong together and say which
 * test is open; each change of test sets both and then calls _zeige_arbeit, which rebuilds the
 * key, the grid and the figures from them. Saving never throws a Fehler to its caller: _speichere
 * keeps the failure in m_speicherfehler, which _zeige_arbeit shows again. Because _zeige_arbeit
 * rewrites the status line, a one-off message has to be set after it.
 */
#include "klassenarbeit/klassenarbeit_gui.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/zahlen.h"
#include "config/orte.h"
#include "klassenarbeit/arbeit_oeffnen_fenster.h"
#include "klassenarbeit/klasse.h"
#include "klassenarbeit/klassen_fenster.h"
#include "klassenarbeit/klassenarbeit_gui_teile.h"
#include "klassenarbeit/neue_arbeit_fenster.h"
#include "klassenarbeit/uebernahme.h"
#include "ui/meldungen.h"
#include "ui/stil.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// The size of the scroll area is fixed and sideways scrolling is off, so the width must hold all
// seven columns. Name, description and remark alone take 170 + 130 + 140 = 440 of the 740 pixels.
constexpr int RASTER_HOEHE = 380;
constexpr int RASTER_BREITE = 740;

// The word count of a dictation is added only when it is above 0, so a dictation without one ends
// after its kind.
QString art_text(const Klassenarbeit &arbeit)
{
    if (arbeit.art == Arbeitsart::Punkte)
        return u"Lernzielkontrolle, %1 Punkte"_s.arg(zahl_text(arbeit.maximum));
    QString text = u"Diktat (%1)"_s.arg(arbeit.diktatart);
    if (arbeit.woerter > 0)
        text += u", %1 Wörter"_s.arg(arbeit.woerter);
    return text;
}

} // namespace

// Plain text is forced because a QLabel otherwise guesses the format, and a name or class
// containing markup characters would not appear as typed.
QLabel *zelle(QWidget *eltern, const QString &text)
{
    auto *label = new QLabel(text, eltern);
    label->setTextFormat(Qt::PlainText);
    return label;
}

KlassenarbeitGUI::KlassenarbeitGUI(QWidget *root, Uhr jetzt)
    : QFrame(root)
    , root(root)
    , m_jetzt(std::move(jetzt))
{
    setObjectName(u"KlassenarbeitGUI"_s);
    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(8, 8, 8, 8);
    raster->addLayout(_baue_knopfzeile(), 0, 0, 1, 2);

    lbl_titel = zelle(this);
    lbl_titel->setObjectName(u"lbl_titel"_s);
    lbl_titel->setFont(standard_schrift(11, true));
    raster->addWidget(lbl_titel, 1, 0, 1, 2);

    m_rollbereich = new QScrollArea(this);
    m_rollbereich->setObjectName(u"raster"_s);
    m_rollbereich->setWidgetResizable(true);
    // The size does not follow the number of rows; a large class scrolls inside it and the window
    // keeps its size.
    m_rollbereich->setFixedSize(RASTER_BREITE, RASTER_HOEHE);
    m_rollbereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rollbereich->setFocusPolicy(Qt::NoFocus);
    // Spans rows 2 and 3, so that the key box and the figures can stand one above the other beside
    // it.
    raster->addWidget(m_rollbereich, 2, 0, 2, 1, Qt::AlignTop);

    box_schluessel = new QGroupBox(u"Notenschlüssel dieser Arbeit"_s, this);
    box_schluessel->setObjectName(u"box_schluessel"_s);
    box_schluessel->setFixedWidth(KLASSENARBEIT_RECHTS_BREITE);
    raster->addWidget(box_schluessel, 2, 1, Qt::AlignTop);

    raster->addWidget(_baue_auswertung(), 3, 1, Qt::AlignTop);
    raster->setRowStretch(3, 1);
    raster->addLayout(_baue_fusszeile(), 4, 0, 1, 2);

    // `root` must already have a QGridLayout: the cast is unchecked, and the screen places itself
    // in its first cell.
    static_cast<QGridLayout *>(root->layout())->addWidget(this, 0, 0);
    // Comes last because it uses the buttons, labels and boxes built above; with no test open yet
    // it brings them into their empty state.
    _zeige_arbeit();
}

QHBoxLayout *KlassenarbeitGUI::_baue_knopfzeile()
{
    auto *knopfzeile = new QHBoxLayout;
    auto *neu = new QPushButton(u"&Neue Arbeit"_s, this);
    auto *oeffnen = new QPushButton(u"Arbeit ö&ffnen"_s, this);
    auto *klassen = new QPushButton(u"&Klassen"_s, this);
    // This button and the three after it are members because _zeige_arbeit enables them only while
    // a test is open; the first three work at any time and need no pointer.
    btn_loeschen = new QPushButton(u"Arbeit &löschen"_s, this);
    btn_notenspiegel = new QPushButton(u"Notenspiegel &drucken"_s, this);
    btn_notenspiegel->setObjectName(u"btn_notenspiegel"_s);
    btn_rueckmeldungen = new QPushButton(u"&Rückmeldungen drucken"_s, this);
    btn_rueckmeldungen->setObjectName(u"btn_rueckmeldungen"_s);
    btn_journal = new QPushButton(u"Ins &Journal übernehmen"_s, this);
    btn_journal->setObjectName(u"btn_journal"_s);
    for (QPushButton *knopf :
        {neu, oeffnen, klassen, btn_loeschen, btn_notenspiegel, btn_rueckmeldungen, btn_journal}) {
        // A button takes the focus by Tab only, so a click leaves it in the grid.
        knopf->setFocusPolicy(Qt::TabFocus);
        knopfzeile->addWidget(knopf);
    }
    knopfzeile->addStretch(1);
    connect(neu, &QPushButton::clicked, this, &KlassenarbeitGUI::_neue_arbeit);
    connect(oeffnen, &QPushButton::clicked, this, &KlassenarbeitGUI::_arbeit_oeffnen);
    connect(klassen, &QPushButton::clicked, this, &KlassenarbeitGUI::_klassen);
    connect(btn_loeschen, &QPushButton::clicked, this, &KlassenarbeitGUI::_arbeit_loeschen);
    connect(
        btn_notenspiegel, &QPushButton::clicked, this, &KlassenarbeitGUI::_notenspiegel_drucken);
    connect(btn_rueckmeldungen, &QPushButton::clicked, this,
        &KlassenarbeitGUI::_rueckmeldungen_drucken);
    connect(btn_journal, &QPushButton::clicked, this, &KlassenarbeitGUI::_ins_journal);
    return knopfzeile;
}

QHBoxLayout *KlassenarbeitGUI::_baue_fusszeile()
{
    auto *fusszeile = new QHBoxLayout;
    lbl_status = zelle(this);
    lbl_status->setObjectName(u"lbl_status"_s);
    btn_gesehen = new QPushButton(u"Änderungen &gesehen"_s, this);
    btn_gesehen->setFocusPolicy(Qt::TabFocus);
    connect(btn_gesehen, &QPushButton::clicked, this, &KlassenarbeitGUI::_gesehen);
    lbl_journal = zelle(this);
    lbl_journal->setObjectName(u"lbl_journal"_s);
    // The stretch gives the status line the spare width, which a failed save with its reason needs
    // most.
    fusszeile->addWidget(lbl_status, 1);
    fusszeile->addWidget(lbl_journal);
    fusszeile->addWidget(btn_gesehen);
    return fusszeile;
}

void KlassenarbeitGUI::_neue_arbeit()
{
    const Klassenliste klassen = lade_klassen(klassen_ordner());
    // Class files that do not read are only warned about; the classes that did read are still
    // offered below.
    if (!klassen.fehler.isEmpty())
        zeige_meldung(this, MeldungsArt::Warnung, u"Klassenlisten"_s, klassen.fehler.join(u'\n'));
    if (klassen.klassen.empty()) {
        zeige_meldung(this, MeldungsArt::Information, u"Keine Klasse"_s,
            u"Bitte zuerst unter „Klassen“ eine Klasse mit ihren Namen anlegen."_s);
        return;
    }
    // The window reports back later, when this screen may already be gone. The QPointer is then
    // null and the callback does nothing.
    new NeueArbeitFenster(root, klassen.klassen, m_jetzt().date(),
        [selbst = QPointer<KlassenarbeitGUI>(this)](const Klassenarbeit &arbeit) {
            if (selbst)
                selbst->_angelegt(arbeit);
        });
}

void KlassenarbeitGUI::_angelegt(const Klassenarbeit &arbeit)
{
    m_arbeit = arbeit;
    m_pfad = neue_arbeitsdatei(arbeiten_ordner(), arbeit);
    // An empty set means "not known", so _baue_zeile greys no row; ids left from the previous
    // test's class would grey the wrong ones.
    m_in_der_klasse.clear();
    m_speicherfehler.clear();
    // Shown first: showing clears the status line, which tells a failed save.
    _zeige_arbeit();
    _speichere();
}

void KlassenarbeitGUI::_arbeit_oeffnen()
{
    new ArbeitOeffnenFenster(
        root, [selbst = QPointer<KlassenarbeitGUI>(this)](const QString &pfad) {
            if (selbst)
                selbst->oeffne(pfad);
        });
}

void KlassenarbeitGUI::oeffne(const QString &pfad)
{
    // If loading throws, nothing has been assigned yet, so the test that was open stays open with
    // its own path.
    try {
        m_arbeit = lade_arbeit(pfad);
    } catch (const Fehler &fehler) {
        zeige_fehler(this, fehler.text());
        return;
    }
    m_pfad = pfad;
    m_in_der_klasse.clear();
    m_speicherfehler.clear();
    // Runs after m_pfad is set, since it may save to that path, and before the grid is built,
    // since it may change the rows.
    const QString fehler = _gleiche_mit_klasse_ab();
    _zeige_arbeit();
    if (!fehler.isEmpty())
        _zeige_status(fehler, true);
}

QString KlassenarbeitGUI::_gleiche_mit_klasse_ab()
{
    if (!m_arbeit)
        return {};
    const QString klassenpfad = klassen_datei(klassen_ordner(), m_arbeit->klasse);
    // A class without a file is no error: the test is shown with the rows it has, and
    // m_in_der_klasse stays as it was.
    if (!QFileInfo::exists(klassenpfad))
        return {};
    try {
        const Klasse klasse = lade_klasse(klassenpfad);
        // Emptied only after the class list has been read, so a failed read keeps the ids known so
        // far.
        m_in_der_klasse.clear();
        for (const Schueler &schueler : klasse.schueler)
            m_in_der_klasse.insert(schueler.id);
        // The test file is written only when gleiche_ab returns true. A failure of that save does
        // not reach the catch below; it waits in m_speicherfehler for the next _zeige_arbeit.
        if (gleiche_ab(*m_arbeit, klasse))
            _speichere();
    } catch (const Fehler &fehler) {
        // The test keeps its own rows; the class list is named.
        return fehler.text();
    }
    return {};
}

void KlassenarbeitGUI::_klassen()
{
    new KlassenFenster(root, [selbst = QPointer<KlassenarbeitGUI>(this)] {
        // The class window can close after this screen is gone or while no test is open; in both
        // cases there are no rows to bring in line.
        if (!selbst || !selbst->m_arbeit)
            return;
        const QString fehler = selbst->_gleiche_mit_klasse_ab();
        selbst->_zeige_arbeit();
        if (!fehler.isEmpty())
            selbst->_zeige_status(fehler, true);
    });
}

void KlassenarbeitGUI::_arbeit_loeschen()
{
    if (!m_arbeit)
        return;
    // Copied now, because m_pfad is already empty when the closing status line names the file.
    const QString datei = QFileInfo(m_pfad).fileName();
    if (!frage(this, u"Arbeit löschen"_s,
            u"Möchtest du die Klassenarbeit „%1“ der Klasse %2 vom %3 löschen?\n\n"
            "Die Datei %4 kommt in den Papierkorb."_s.arg(m_arbeit->fach, m_arbeit->klasse,
                m_arbeit->datum.toString(u"dd.MM.yyyy"_s), datei)))
        return;
    // Its journal lines stay unless the teacher takes them out too.
    Klassenarbeit arbeit = *m_arbeit;
    // The take-over is dropped from the copy only, so m_arbeit still has it if the deletion fails
    // below.
    if (arbeit.uebernahme
        && !frage(this, u"Arbeit löschen"_s,
            u"Sollen auch die Zeilen dieser Arbeit aus dem Journal genommen werden?\n\n"
            "Mit „Nein“ bleiben sie im Journal."_s))
        arbeit.uebernahme.reset();
    try {
        // The move to the trash is handed in as a step of the journal work, so one catch covers
        // both. m_arbeit and m_pfad are reset only afterwards: after a failure the test is still
        // open.
        nimm_aus_journal(arbeit, [this] { in_papierkorb(m_pfad); });
    } catch (const Fehler &fehler) {
        zeige_fehler(this, u"Die Arbeit wurde nicht gelöscht:\n%1"_s.arg(fehler.text()));
        return;
    }
    m_arbeit.reset();
    m_pfad.clear();
    // Otherwise _zeige_arbeit would go on reporting a failed save of the deleted test.
    m_speicherfehler.clear();
    _zeige_arbeit();
    _zeige_status(u"Die Arbeit %1 ist im Papierkorb."_s.arg(datei), false);
}

void KlassenarbeitGUI::_zeige_arbeit()
{
    btn_loeschen->setEnabled(m_arbeit.has_value());
    btn_notenspiegel->setEnabled(m_arbeit.has_value());
    btn_rueckmeldungen->setEnabled(m_arbeit.has_value());
    btn_journal->setEnabled(m_arbeit.has_value());
    lbl_journal->clear();
    btn_gesehen->setEnabled(false);
    // A failed save stays told until a save succeeds.
    if (m_speicherfehler.isEmpty())
        lbl_status->clear();
    else
        _zeige_status(m_speicherfehler, true);
    if (!m_arbeit) {
        lbl_titel->setText(u"Keine Arbeit geöffnet – „Neue Arbeit“ oder „Arbeit öffnen“."_s);
        // The rows hold bare pointers to widgets inside m_raster, so they go together with it.
        // m_raster becomes null because _baue_raster deletes it again.
        m_zeilen.clear();
        m_ergebnisse.clear();
        delete m_raster;
        m_raster = nullptr;
        box_schluessel->setVisible(false);
        box_auswertung->setVisible(false);
        return;
    }
    _zeige_titel();
    box_schluessel->setVisible(true);
    box_auswertung->setVisible(true);
    _baue_schluessel();
    // The rows must exist before they are graded, since _zeige_zeile writes each result into their
    // labels.
    _baue_raster();
    _bewerte_alle(false);
    // A test may have no rows, and front() on an empty vector is undefined.
    if (!m_zeilen.empty())
        m_zeilen.front().eingabe->setFocus();
}

void KlassenarbeitGUI::_zeige_titel()
{
    const Klassenarbeit &arbeit = *m_arbeit;
    // One arg call fills all four places in a single pass, so a "%1" inside a class or subject
    // name is not replaced by the next value.
    lbl_titel->setText(u"%1 · %2 · %3 · %4"_s.arg(
        arbeit.klasse, arbeit.fach, arbeit.datum.toString(u"dd.MM.yyyy"_s), art_text(arbeit)));
}

// Needs an open test and its path; neither is checked here. The outcome is left in
// m_speicherfehler and the status line.
void KlassenarbeitGUI::_speichere()
{
    try {
        speichere_arbeit(*m_arbeit, m_pfad);
        m_speicherfehler.clear();
        _zeige_status(u"Gespeichert: %1"_s.arg(QFileInfo(m_pfad).fileName()), false);
    } catch (const Fehler &fehler) {
        // No box while the teacher types: the status line says it, and the
        // next change tries again.
        m_speicherfehler = u"Nicht gespeichert! "_s + fehler.text();
        _zeige_status(m_speicherfehler, true);
    }
}

// Does not touch m_speicherfehler, so a text given only here is gone at the next _zeige_arbeit.
void KlassenarbeitGUI::_zeige_status(const QString &text, bool fehler)
{
    lbl_status->setText(text);
    setze_textfarbe(lbl_status, fehler ? u"#c62828"_s : u"#555"_s);
}

} // namespace zensomat
