#include "klassenarbeit/klassenarbeit_gui.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/leerraum.h"
#include "common/zahlen.h"
#include "config/einstellungen.h"
#include "config/orte.h"
#include "grading/noten.h"
#include "grading/punkteschluessel.h"
#include "klassenarbeit/arbeit_oeffnen_fenster.h"
#include "klassenarbeit/ausdrucke.h"
#include "klassenarbeit/druck_frage.h"
#include "klassenarbeit/druckwerte.h"
#include "klassenarbeit/klasse.h"
#include "klassenarbeit/klassen_fenster.h"
#include "klassenarbeit/neue_arbeit_fenster.h"
#include "klassenarbeit/uebernahme.h"
#include "modus/noten_balken.h"
#include "ui/ergebnis_rahmen.h"
#include "ui/meldungen.h"
#include "ui/oeffnen.h"
#include "ui/stil.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// The grid's columns.
enum Spalte { NAME, EINGABE, NOTE, BESCHREIBUNG, PROZENT, AENDERUNG, BEMERKUNG };

constexpr int RASTER_HOEHE = 380;
constexpr int RECHTS_BREITE = 400;
constexpr int BALKEN_BREITE = 90;
constexpr int RASTER_BREITE = 740;
constexpr int BESCHREIBUNG_BREITE = 130;
constexpr int BEMERKUNG_BREITE = 140;

// A rank for comparing grades: the 15 with tendency in their order, any
// other text by its base grade.
int rang(const QString &note)
{
    const qsizetype i = NOTEN_MIT_TENDENZ.indexOf(note);
    return i >= 0 ? int(i) : grundnote(note) * 3 - 2;
}

// The first column of a grade in the distribution.
int verteilungsspalte(int note)
{
    return note <= 3 ? 0 : 3;
}

QLabel *zelle(QWidget *eltern, const QString &text = {})
{
    auto *label = new QLabel(text, eltern);
    label->setTextFormat(Qt::PlainText);
    return label;
}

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

KlassenarbeitGUI::KlassenarbeitGUI(QWidget *root, Uhr jetzt)
    : QFrame(root)
    , root(root)
    , m_jetzt(std::move(jetzt))
{
    setObjectName(u"KlassenarbeitGUI"_s);
    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(8, 8, 8, 8);

    auto *knopfzeile = new QHBoxLayout;
    auto *neu = new QPushButton(u"&Neue Arbeit"_s, this);
    auto *oeffnen = new QPushButton(u"Arbeit ö&ffnen"_s, this);
    auto *klassen = new QPushButton(u"&Klassen"_s, this);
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
    raster->addLayout(knopfzeile, 0, 0, 1, 2);

    lbl_titel = zelle(this);
    lbl_titel->setObjectName(u"lbl_titel"_s);
    lbl_titel->setFont(standard_schrift(11, true));
    raster->addWidget(lbl_titel, 1, 0, 1, 2);

    m_rollbereich = new QScrollArea(this);
    m_rollbereich->setObjectName(u"raster"_s);
    m_rollbereich->setWidgetResizable(true);
    m_rollbereich->setFixedSize(RASTER_BREITE, RASTER_HOEHE);
    m_rollbereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rollbereich->setFocusPolicy(Qt::NoFocus);
    raster->addWidget(m_rollbereich, 2, 0, 2, 1, Qt::AlignTop);

    box_schluessel = new QGroupBox(u"Notenschlüssel dieser Arbeit"_s, this);
    box_schluessel->setObjectName(u"box_schluessel"_s);
    box_schluessel->setFixedWidth(RECHTS_BREITE);
    raster->addWidget(box_schluessel, 2, 1, Qt::AlignTop);

    box_auswertung = new QGroupBox(u"Auswertung"_s, this);
    box_auswertung->setFixedWidth(RECHTS_BREITE);
    auto *auswertung = new QVBoxLayout(box_auswertung);
    auto *verteilung = new QWidget(box_auswertung);
    m_verteilung = new QGridLayout(verteilung);
    m_verteilung->setContentsMargins(0, 0, 0, 0);
    m_verteilung->setVerticalSpacing(1);
    // Grades 1 to 3 on the left, 4 to 6 on the right: caption, count, bar.
    for (int note = 1; note <= 6; ++note) {
        const int spalte = verteilungsspalte(note);
        m_verteilung->setColumnMinimumWidth(spalte + 2, BALKEN_BREITE);
        m_verteilung->addWidget(zelle(verteilung, u"Note %1"_s.arg(note)), (note - 1) % 3, spalte);
        auto *anzahl = zelle(verteilung, u"0"_s);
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
    setze_textfarbe(lbl_genehmigung, u"#c62828"_s);
    for (QLabel *label : {lbl_schnitt, lbl_abgabe, lbl_anteil, lbl_genehmigung})
        auswertung->addWidget(label);
    raster->addWidget(box_auswertung, 3, 1, Qt::AlignTop);
    raster->setRowStretch(3, 1);

    auto *fusszeile = new QHBoxLayout;
    lbl_status = zelle(this);
    lbl_status->setObjectName(u"lbl_status"_s);
    btn_gesehen = new QPushButton(u"Änderungen &gesehen"_s, this);
    btn_gesehen->setFocusPolicy(Qt::TabFocus);
    connect(btn_gesehen, &QPushButton::clicked, this, &KlassenarbeitGUI::_gesehen);
    lbl_journal = zelle(this);
    lbl_journal->setObjectName(u"lbl_journal"_s);
    fusszeile->addWidget(lbl_status, 1);
    fusszeile->addWidget(lbl_journal);
    fusszeile->addWidget(btn_gesehen);
    raster->addLayout(fusszeile, 4, 0, 1, 2);

    static_cast<QGridLayout *>(root->layout())->addWidget(this, 0, 0);
    _zeige_arbeit();
}

void KlassenarbeitGUI::_neue_arbeit()
{
    const Klassenliste klassen = lade_klassen(klassen_ordner());
    if (!klassen.fehler.isEmpty())
        zeige_meldung(this, MeldungsArt::Warnung, u"Klassenlisten"_s, klassen.fehler.join(u'\n'));
    if (klassen.klassen.empty()) {
        zeige_meldung(this, MeldungsArt::Information, u"Keine Klasse"_s,
            u"Bitte zuerst unter „Klassen“ eine Klasse mit ihren Namen anlegen."_s);
        return;
    }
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
    try {
        m_arbeit = lade_arbeit(pfad);
    } catch (const Fehler &fehler) {
        zeige_fehler(this, fehler.text());
        return;
    }
    m_pfad = pfad;
    m_in_der_klasse.clear();
    m_speicherfehler.clear();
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
    if (!QFileInfo::exists(klassenpfad))
        return {};
    try {
        const Klasse klasse = lade_klasse(klassenpfad);
        m_in_der_klasse.clear();
        for (const Schueler &schueler : klasse.schueler)
            m_in_der_klasse.insert(schueler.id);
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
    const QString datei = QFileInfo(m_pfad).fileName();
    if (!frage(this, u"Arbeit löschen"_s,
            u"Möchtest du die Klassenarbeit „%1“ der Klasse %2 vom %3 löschen?\n\n"
            "Die Datei %4 kommt in den Papierkorb."_s.arg(m_arbeit->fach, m_arbeit->klasse,
                m_arbeit->datum.toString(u"dd.MM.yyyy"_s), datei)))
        return;
    // Its journal lines stay unless the teacher takes them out too.
    Klassenarbeit arbeit = *m_arbeit;
    if (arbeit.uebernahme
        && !frage(this, u"Arbeit löschen"_s,
            u"Sollen auch die Zeilen dieser Arbeit aus dem Journal genommen werden?\n\n"
            "Mit „Nein“ bleiben sie im Journal."_s))
        arbeit.uebernahme.reset();
    try {
        nimm_aus_journal(arbeit, [this] { in_papierkorb(m_pfad); });
    } catch (const Fehler &fehler) {
        zeige_fehler(this, u"Die Arbeit wurde nicht gelöscht:\n%1"_s.arg(fehler.text()));
        return;
    }
    m_arbeit.reset();
    m_pfad.clear();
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
        m_zeilen.clear();
        m_ergebnisse.clear();
        delete m_raster;
        m_raster = nullptr;
        box_schluessel->setVisible(false);
        box_auswertung->setVisible(false);
        return;
    }
    const Klassenarbeit &arbeit = *m_arbeit;
    lbl_titel->setText(u"%1 · %2 · %3 · %4"_s.arg(
        arbeit.klasse, arbeit.fach, arbeit.datum.toString(u"dd.MM.yyyy"_s), art_text(arbeit)));
    box_schluessel->setVisible(true);
    box_auswertung->setVisible(true);
    _baue_schluessel();
    _baue_raster();
    _bewerte_alle(false);
    if (!m_zeilen.empty())
        m_zeilen.front().eingabe->setFocus();
}

void KlassenarbeitGUI::_baue_raster()
{
    delete m_raster;
    m_zeilen.clear();
    m_raster = new QWidget(m_rollbereich);
    auto *gitter = new QGridLayout(m_raster);
    gitter->setContentsMargins(4, 4, 4, 4);
    gitter->setVerticalSpacing(2);
    const bool punkte = m_arbeit->art == Arbeitsart::Punkte;
    const QStringList koepfe {u"Name"_s, punkte ? u"Punkte"_s : u"Fehler"_s, u"Note"_s,
        u"Beschreibung"_s, punkte ? u"Prozent"_s : QString(), u"Änderung"_s, u"Bemerkung"_s};
    for (qsizetype spalte = 0; spalte < koepfe.size(); ++spalte) {
        auto *kopf = zelle(m_raster, koepfe.at(spalte));
        kopf->setFont(standard_schrift(10, true));
        gitter->addWidget(kopf, 0, int(spalte));
    }
    for (std::size_t i = 0; i < m_arbeit->zeilen.size(); ++i) {
        const ArbeitsZeile &daten = m_arbeit->zeilen.at(i);
        Zeile zeile {};
        zeile.name = zelle(m_raster, daten.name);
        zeile.name->setFixedWidth(170);
        if (!m_in_der_klasse.isEmpty() && !m_in_der_klasse.contains(daten.id)) {
            // Left the class; the paper already entered stays.
            zeile.name->setToolTip(u"nicht mehr in der Klasse"_s);
            zeile.name->setAccessibleDescription(u"nicht mehr in der Klasse"_s);
            setze_textfarbe(zeile.name, u"#777"_s);
        }
        zeile.eingabe = new QLineEdit(daten.eingabe, m_raster);
        zeile.eingabe->setObjectName(u"eingabe_%1"_s.arg(i));
        zeile.eingabe->setAccessibleName(daten.name);
        zeile.eingabe->setMaxLength(20);
        zeile.eingabe->setAlignment(Qt::AlignRight);
        setze_breite_in_zeichen(zeile.eingabe, 6);
        zeile.eingabe->installEventFilter(this);
        zeile.name->setBuddy(zeile.eingabe);
        zeile.note = zelle(m_raster);
        zeile.note->setObjectName(u"note_%1"_s.arg(i));
        zeile.note->setFont(standard_schrift(10, true));
        zeile.beschreibung = zelle(m_raster);
        zeile.beschreibung->setObjectName(u"beschreibung_%1"_s.arg(i));
        zeile.beschreibung->setFixedWidth(BESCHREIBUNG_BREITE);
        zeile.prozent = zelle(m_raster);
        zeile.prozent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        zeile.aenderung = zelle(m_raster);
        zeile.aenderung->setObjectName(u"aenderung_%1"_s.arg(i));
        zeile.bemerkung = new QLineEdit(daten.bemerkung, m_raster);
        zeile.bemerkung->setObjectName(u"bemerkung_%1"_s.arg(i));
        zeile.bemerkung->setAccessibleName(u"Bemerkung für "_s + daten.name);
        zeile.bemerkung->setMaxLength(MAX_TEXTLAENGE);
        zeile.bemerkung->setFixedWidth(BEMERKUNG_BREITE);
        zeile.bemerkung->installEventFilter(this);
        const int r = int(i) + 1;
        gitter->addWidget(zeile.name, r, NAME);
        gitter->addWidget(zeile.eingabe, r, EINGABE);
        gitter->addWidget(zeile.note, r, NOTE);
        gitter->addWidget(zeile.beschreibung, r, BESCHREIBUNG);
        gitter->addWidget(zeile.prozent, r, PROZENT);
        gitter->addWidget(zeile.aenderung, r, AENDERUNG);
        gitter->addWidget(zeile.bemerkung, r, BEMERKUNG);
        connect(zeile.eingabe, &QLineEdit::textEdited, this,
            [this, i](const QString &text) { _eingabe_geaendert(i, text); });
        connect(zeile.bemerkung, &QLineEdit::textEdited, this,
            [this, i](const QString &text) { _bemerkung_geaendert(i, text); });
        m_zeilen.push_back(zeile);
    }
    gitter->setRowStretch(int(m_zeilen.size()) + 1, 1);
    m_rollbereich->setWidget(m_raster);
}

void KlassenarbeitGUI::_baue_schluessel()
{
    // The box is built afresh for each test: points and dictation differ.
    delete box_schluessel->layout();
    for (QWidget *kind : box_schluessel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete kind;
    m_schluesselfelder.clear();
    cmb_vorlage = nullptr;
    auto *gitter = new QGridLayout(box_schluessel);
    gitter->setVerticalSpacing(4);
    const Klassenarbeit &arbeit = *m_arbeit;
    QStringList beschriftungen;
    QStringList werte;
    if (arbeit.art == Arbeitsart::Punkte) {
        auto *vorlage_label = zelle(box_schluessel, u"&Vorlage:"_s);
        cmb_vorlage = new QComboBox(box_schluessel);
        cmb_vorlage->setObjectName(u"vorlage"_s);
        cmb_vorlage->addItems(VORLAGEN);
        cmb_vorlage->setPlaceholderText(u"bitte wählen"_s);
        cmb_vorlage->setCurrentIndex(-1);
        vorlage_label->setBuddy(cmb_vorlage);
        connect(cmb_vorlage, &QComboBox::activated, this,
            [this](int index) { _vorlage(cmb_vorlage->itemText(index)); });
        gitter->addWidget(vorlage_label, 0, 0, 1, 2);
        gitter->addWidget(cmb_vorlage, 0, 2, 1, 4);
        for (const auto &[note, prozent] : arbeit.schluessel) {
            beschriftungen << u"%1 ab %:"_s.arg(note);
            werte << zahl_text(prozent);
        }
    } else {
        auto *woerter = new QPushButton(u"Pro 100 &Wörter…"_s, box_schluessel);
        connect(woerter, &QPushButton::clicked, this, &KlassenarbeitGUI::_pro_100_woerter);
        gitter->addWidget(zelle(box_schluessel, u"Höchstens so viele Fehler:"_s), 0, 0, 1, 6);
        gitter->addWidget(woerter, 0, 6, 1, 4, Qt::AlignRight);
        for (const auto &[note, fehler] : arbeit.grenzen) {
            beschriftungen << u"%1:"_s.arg(note);
            werte << zahl_text(fehler);
        }
    }
    // Three columns of caption and field for points, five for a
    // dictation's limits; rows top to bottom first.
    const qsizetype spalten = arbeit.art == Arbeitsart::Punkte ? 3 : 5;
    const qsizetype zeilen = (beschriftungen.size() + spalten - 1) / spalten;
    for (qsizetype i = 0; i < beschriftungen.size(); ++i) {
        auto *feld = new QLineEdit(werte.at(i), box_schluessel);
        feld->setObjectName(u"grenze_%1"_s.arg(i));
        setze_breite_in_zeichen(feld, 5);
        feld->setAlignment(Qt::AlignRight);
        auto *label = zelle(box_schluessel, beschriftungen.at(i));
        label->setBuddy(feld);
        const int r = 1 + int(i % zeilen);
        const int s = 2 * int(i / zeilen);
        gitter->addWidget(label, r, s, Qt::AlignRight);
        gitter->addWidget(feld, r, s + 1);
        connect(feld, &QLineEdit::textEdited, this, &KlassenarbeitGUI::_schluessel_geaendert);
        m_schluesselfelder.push_back(feld);
    }
    lbl_schluessel_fehler = zelle(box_schluessel);
    lbl_schluessel_fehler->setVisible(false);
    lbl_schluessel_fehler->setObjectName(u"lbl_schluessel_fehler"_s);
    lbl_schluessel_fehler->setWordWrap(true);
    setze_textfarbe(lbl_schluessel_fehler, u"#c62828"_s);
    gitter->addWidget(lbl_schluessel_fehler, 1 + int(zeilen), 0, 1, 10);
}

bool KlassenarbeitGUI::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() != QEvent::KeyPress)
        return QFrame::eventFilter(objekt, ereignis);
    const auto *taste = static_cast<QKeyEvent *>(ereignis);
    const auto treffer
        = std::find_if(m_zeilen.begin(), m_zeilen.end(), [objekt](const Zeile &zeile) {
              return zeile.eingabe == objekt || zeile.bemerkung == objekt;
          });
    if (treffer == m_zeilen.end() || (taste->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QFrame::eventFilter(objekt, ereignis);
    const auto i = std::distance(m_zeilen.begin(), treffer);
    const bool in_bemerkung = treffer->bemerkung == objekt;
    // Right at the end of the number goes to the remark, Left at the
    // remark's start back; elsewhere the keys move the cursor.
    if (!in_bemerkung && taste->key() == Qt::Key_Right
        && treffer->eingabe->cursorPosition() == treffer->eingabe->text().size()) {
        treffer->bemerkung->setFocus(Qt::TabFocusReason);
        m_rollbereich->ensureWidgetVisible(treffer->bemerkung);
        return true;
    }
    if (in_bemerkung && taste->key() == Qt::Key_Left && treffer->bemerkung->cursorPosition() == 0) {
        treffer->eingabe->setFocus(Qt::TabFocusReason);
        treffer->eingabe->selectAll();
        return true;
    }
    int ziel = -1;
    switch (taste->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
    case Qt::Key_Tab:
        ziel = int(i) + 1;
        break;
    case Qt::Key_Up:
        ziel = int(i) - 1;
        break;
    default:
        return QFrame::eventFilter(objekt, ereignis);
    }
    if (ziel >= 0 && ziel < int(m_zeilen.size())) {
        const Zeile &neu = m_zeilen.at(std::size_t(ziel));
        QLineEdit *feld = in_bemerkung ? neu.bemerkung : neu.eingabe;
        feld->setFocus(Qt::TabFocusReason);
        feld->selectAll();
        m_rollbereich->ensureWidgetVisible(feld);
    }
    return true;
}

void KlassenarbeitGUI::_eingabe_geaendert(std::size_t zeile, const QString &text)
{
    if (!m_arbeit || zeile >= m_arbeit->zeilen.size())
        return;
    m_arbeit->zeilen.at(zeile).eingabe = text;
    m_ergebnisse.at(zeile) = Bewerter(*m_arbeit).bewerte(text);
    // A new entry is looked at: its mark goes.
    m_zeilen.at(zeile).vorher.reset();
    _zeige_zeile(zeile);
    zeige_auswertung();
    _speichere();
}

void KlassenarbeitGUI::_bemerkung_geaendert(std::size_t zeile, const QString &text)
{
    if (!m_arbeit || zeile >= m_arbeit->zeilen.size())
        return;
    m_arbeit->zeilen.at(zeile).bemerkung = text;
    _speichere();
}

void KlassenarbeitGUI::_drucken(const QString &titel, const QString &frage, const QString &wahl,
    bool (*gewaehlt)(const Einstellungen &), void (*merken)(Einstellungen &, bool),
    const std::function<QString(bool)> &schreiben)
{
    if (!m_arbeit)
        return;
    const std::optional<bool> mit = frage_druck(this, titel, frage, wahl, gewaehlt(APP_CONFIG));
    if (!mit)
        return;
    if (*mit != gewaehlt(APP_CONFIG)) {
        // A choice that cannot be remembered still prints.
        Einstellungen neu = APP_CONFIG;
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
        pfad = schreiben(*mit);
    } catch (const Fehler &fehler) {
        zeige_fehler(this, u"%1 fehlgeschlagen:\n%2"_s.arg(titel, fehler.text()));
        return;
    }
    _zeige_status(u"PDF erstellt: "_s + QDir::toNativeSeparators(pfad), false);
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
            schreibe_rueckmeldungen_pdf(*m_arbeit, verteilung, pfad);
            return pfad;
        });
}

void KlassenarbeitGUI::_schluessel_geaendert()
{
    if (!m_arbeit)
        return;
    Klassenarbeit &arbeit = *m_arbeit;
    std::vector<double> werte;
    for (QLineEdit *feld : m_schluesselfelder) {
        QString text = trimme(feld->text());
        const auto wert = lies_zahl(text.replace(u',', u'.'));
        if (!wert) {
            _zeige_schluesselfehler(u"„%1“ ist keine Zahl."_s.arg(feld->text()));
            return;
        }
        werte.push_back(*wert);
    }
    if (arbeit.art == Arbeitsart::Punkte) {
        NotenSchluessel neu;
        std::size_t i = 0;
        for (const auto &[note, alt] : arbeit.schluessel)
            neu[note] = werte.at(i++);
        if (!ist_monoton_absteigend(neu)) {
            _zeige_schluesselfehler(u"Grenzen müssen fallend sein (1 > 2 > 3 ...)."_s);
            return;
        }
        arbeit.schluessel = neu;
    } else {
        for (std::size_t i = 0; i + 1 < werte.size(); ++i) {
            if (!(werte.at(i) <= werte.at(i + 1))) {
                _zeige_schluesselfehler(
                    u"Grenzen müssen aufsteigend sein (z. B. 0, 0.5, 1, 2, …)."_s);
                return;
            }
        }
        for (std::size_t i = 0; i < werte.size(); ++i)
            arbeit.grenzen.at(i).second = werte.at(i);
    }
    _zeige_schluesselfehler({});
    _bewerte_alle(true);
    _speichere();
}

void KlassenarbeitGUI::_zeige_schluesselfehler(const QString &text)
{
    lbl_schluessel_fehler->setText(text);
    lbl_schluessel_fehler->setVisible(!text.isEmpty());
}

void KlassenarbeitGUI::_vorlage(const QString &name)
{
    NotenSchluessel werte;
    try {
        if (name == VORLAGE_LINEAR) {
            const auto eingabe = frage_eingabe(this, u"Linear"_s,
                u"Ab wie viel Prozent gibt es die Note 4? Die Noten 1 bis 4 liegen dann "
                "gleichmäßig bis 100 %, die 5 beginnt bei der Hälfte."_s);
            if (!eingabe)
                return;
            werte = lineare_vorlage(lies_dezimal(*eingabe));
        } else {
            werte = vorlage(name);
        }
    } catch (const Fehler &fehler) {
        zeige_fehler(this, fehler.text());
        return;
    }
    std::size_t i = 0;
    for (const auto &[note, prozent] : werte) {
        if (note >= 1 && note <= 6 && i < m_schluesselfelder.size())
            m_schluesselfelder.at(i++)->setText(zahl_text(prozent));
    }
    _schluessel_geaendert();
}

void KlassenarbeitGUI::_pro_100_woerter()
{
    const auto eingabe = frage_eingabe(this, u"Pro 100 Wörter"_s,
        u"Wie viele Wörter hat das Diktat? Die eingebauten Grenzen gelten für 100 Wörter "
        "und werden umgerechnet (auf halbe Fehler gerundet)."_s);
    if (!eingabe || !m_arbeit)
        return;
    const auto woerter = lies_ganzzahl(*eingabe);
    if (!woerter || *woerter < 1 || *woerter > MAX_WOERTER) {
        zeige_fehler(this, u"Bitte eine ganze Wortzahl von 1 bis %1 eingeben."_s.arg(MAX_WOERTER));
        return;
    }
    m_arbeit->woerter = int(*woerter);
    for (const auto &[note, fehler] : pro_100_woerter(int(*woerter))) {
        for (std::size_t i = 0; i < m_arbeit->grenzen.size(); ++i) {
            if (m_arbeit->grenzen.at(i).first == note)
                m_schluesselfelder.at(i)->setText(zahl_text(fehler));
        }
    }
    lbl_titel->setText(u"%1 · %2 · %3 · %4"_s.arg(m_arbeit->klasse, m_arbeit->fach,
        m_arbeit->datum.toString(u"dd.MM.yyyy"_s), art_text(*m_arbeit)));
    _schluessel_geaendert();
}

void KlassenarbeitGUI::_bewerte_alle(bool markieren)
{
    std::vector<Zeilenergebnis> neu = bewerte_arbeit(*m_arbeit);
    for (std::size_t i = 0; i < neu.size() && i < m_zeilen.size(); ++i) {
        Zeile &zeile = m_zeilen.at(i);
        if (markieren && i < m_ergebnisse.size()) {
            const QString alt = m_ergebnisse.at(i).note;
            if (!zeile.vorher && alt != neu.at(i).note && !alt.isEmpty())
                zeile.vorher = alt;
            else if (zeile.vorher && *zeile.vorher == neu.at(i).note)
                zeile.vorher.reset();
        }
    }
    m_ergebnisse = std::move(neu);
    bool markiert = false;
    for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
        _zeige_zeile(i);
        markiert = markiert || m_zeilen.at(i).vorher.has_value();
    }
    btn_gesehen->setEnabled(markiert);
    zeige_auswertung();
}

void KlassenarbeitGUI::_zeige_zeile(std::size_t i)
{
    Zeile &zeile = m_zeilen.at(i);
    const Zeilenergebnis &e = m_ergebnisse.at(i);
    zeile.note->setText(e.note);
    zeile.prozent->clear();
    switch (e.stand) {
    case Zeilenstand::Leer:
        zeile.beschreibung->clear();
        break;
    case Zeilenstand::Fehlt:
        zeile.beschreibung->setText(u"fehlt"_s);
        setze_textfarbe(zeile.beschreibung, u"#555"_s);
        break;
    case Zeilenstand::Ungueltig:
        zeile.beschreibung->setText(e.grund);
        setze_textfarbe(zeile.beschreibung, u"#c62828"_s);
        break;
    case Zeilenstand::Bewertet:
        zeile.beschreibung->setText(notenbeschreibung(e.note));
        setze_textfarbe(zeile.beschreibung, u"#000"_s);
        setze_textfarbe(zeile.note, farbe_fuer_grundnote(e.grundnote));
        if (m_arbeit->art == Arbeitsart::Punkte)
            zeile.prozent->setText(fest_text(e.prozent, 1) + u" %"_s);
        break;
    }
    if (zeile.vorher) {
        // Up for a better grade, down for a worse one.
        const bool besser = rang(e.note) < rang(*zeile.vorher);
        zeile.aenderung->setText((e.note.isEmpty() ? u"•"_s
                                         : besser  ? u"▲"_s
                                                   : u"▼"_s)
            + u" war "_s + *zeile.vorher);
    } else {
        zeile.aenderung->clear();
    }
}

void KlassenarbeitGUI::_gesehen()
{
    for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
        m_zeilen.at(i).vorher.reset();
        _zeige_zeile(i);
    }
    btn_gesehen->setEnabled(false);
}

void KlassenarbeitGUI::zeige_auswertung()
{
    if (!m_arbeit)
        return;
    const Arbeitsstatistik statistik = werte_aus(m_ergebnisse);
    const int hoechste = *std::max_element(statistik.anzahl.begin(), statistik.anzahl.end());
    QWidget *tafel = m_verteilung->parentWidget();
    for (int note = 1; note <= 6; ++note) {
        const int anzahl = statistik.anzahl.at(std::size_t(note - 1));
        tafel->findChild<QLabel *>(u"anzahl_%1"_s.arg(note))->setText(QString::number(anzahl));
        const int zeile = (note - 1) % 3;
        const int spalte = verteilungsspalte(note) + 2;
        if (QLayoutItem *alt = m_verteilung->itemAtPosition(zeile, spalte))
            delete alt->widget();
        auto *balken = new NotenBalken(note, anzahl, hoechste, 14, tafel);
        balken->setFixedWidth(BALKEN_BREITE);
        m_verteilung->addWidget(balken, zeile, spalte);
    }
    lbl_schnitt->setText(u"Durchschnitt: "_s
        + (statistik.abgegeben > 0 ? fest_text(statistik.durchschnitt(), 2) : u"–"_s));
    QString abgabe = u"Abgegeben: %1   Gefehlt: %2   Offen: %3"_s.arg(statistik.abgegeben)
                         .arg(statistik.fehlend)
                         .arg(statistik.offen);
    if (statistik.ungueltig > 0)
        abgabe += u"   Unlesbar: %1"_s.arg(statistik.ungueltig);
    lbl_abgabe->setText(abgabe);
    lbl_anteil->setText(u"Anteil Noten 5 und 6: %1 % (%2 von %3)"_s
                            .arg(fest_text(statistik.anteil_fuenf_sechs(), 1))
                            .arg(statistik.fuenf_und_sechs)
                            .arg(statistik.abgegeben));
    const Genehmigungsregel regel = genehmigungsregel(APP_CONFIG);
    lbl_genehmigung->setText(
        genehmigung_noetig(statistik, regel) ? genehmigungs_satz(regel) : QString());
    _zeige_uebernahme();
}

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
    if (uebernahmestand(*m_arbeit) == Uebernahmestand::Aktuell) {
        _zeige_status(u"Das Journal hat diese Arbeit schon, wie sie ist."_s, false);
        return;
    }
    QString journal;
    try {
        // Creating the CSV folder may fail too.
        journal = m_arbeit->art == Arbeitsart::Punkte ? get_noten_export_file()
                                                      : get_diktat_export_file();
        uebernimm(*m_arbeit, journal, m_jetzt().time(),
            [this](const Klassenarbeit &neu) { speichere_arbeit(neu, m_pfad); });
    } catch (const Fehler &fehler) {
        zeige_fehler(
            this, u"Die Arbeit wurde nicht ins Journal übernommen:\n%1"_s.arg(fehler.text()));
        return;
    }
    m_speicherfehler.clear();
    _zeige_uebernahme();
    _zeige_status(u"Ins Journal übernommen: %1"_s.arg(QDir::toNativeSeparators(journal)), false);
}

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

void KlassenarbeitGUI::_zeige_status(const QString &text, bool fehler)
{
    lbl_status->setText(text);
    setze_textfarbe(lbl_status, fehler ? u"#c62828"_s : u"#555"_s);
}

} // namespace zensomat
