#pragma once

#include "klassenarbeit/arbeit.h"
#include "klassenarbeit/auswertung.h"

#include <QDateTime>
#include <QFrame>
#include <QSet>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace zensomat {

struct Klasse;

// The class-test screen: one test of a whole class at a time, a grid of one
// row per student in the class's order, the test's own key beside it, and
// the test's figures live under the key. Every change is saved at once, and
// nothing opens a message box while marks are typed: a row that does not
// read shows its reason, a failed save says so in the status line.
//
// Keys: a number (or "-" / "f" for absent) in a row's field, then Return,
// Tab or Down to the next row, Up back; Right at the end of the number goes
// to the row's remark for the result slip (the same keys move from remark to
// remark), Left at its start back to the number. "Neue Arbeit", "Arbeit öffnen",
// "Klassen", "Arbeit löschen", "Notenspiegel drucken", "Rückmeldungen
// drucken" and "Ins Journal übernehmen" are reached by Alt and their
// underlined letter.
//
// "Ins Journal übernehmen" writes one journal line per graded student, and
// once taken over, the lines as they are now in their place; the footer says
// whether the journal is up to date.
//
// The class's files by topic: this screen's frame, opening and saving in
// klassenarbeit_gui.cpp; the grid in _raster.cpp; the key beside it and the
// re-grading in _schluessel.cpp; the figures, the printouts and the take-over
// into the journal in _auswertung.cpp.
class KlassenarbeitGUI : public QFrame
{
    Q_OBJECT

public:
    using Uhr = std::function<QDateTime()>;

    explicit KlassenarbeitGUI(QWidget *root, Uhr jetzt = &QDateTime::currentDateTime);

    // Opens the saved test at `pfad` (brought in line with its class).
    void oeffne(const QString &pfad);

    // The figures and the approval sentence afresh, after the rule changed.
    void zeige_auswertung();

private:
    struct Zeile
    {
        QLabel *name;
        QLineEdit *eingabe;
        QLineEdit *bemerkung;
        QLabel *note;
        QLabel *beschreibung;
        QLabel *prozent;
        QLabel *aenderung;
        // The grade shown before the key changed, until the teacher looked.
        std::optional<QString> vorher;
    };

    // The screen's parts, top to bottom; the order they are built in is the
    // Tab order.
    QHBoxLayout *_baue_knopfzeile();
    QGroupBox *_baue_auswertung();
    QHBoxLayout *_baue_fusszeile();
    void _neue_arbeit();
    void _arbeit_oeffnen();
    void _klassen();
    void _arbeit_loeschen();
    void _ins_journal();
    void _zeige_uebernahme();
    void _angelegt(const Klassenarbeit &arbeit);
    void _zeige_arbeit();
    void _zeige_titel();
    void _baue_raster();
    // The widgets of the test's row `i`, built in the grid's Tab order.
    Zeile _baue_zeile(std::size_t i);
    // Places row `i` in the grid and wires its two fields.
    void _ordne_zeile_ein(QGridLayout *gitter, std::size_t i);
    void _baue_schluessel();
    // The key's first line: the presets for points, the word count for a
    // dictation.
    void _baue_vorlagenwahl(QGridLayout *gitter);
    void _baue_wortzahlknopf(QGridLayout *gitter);
    // One field per grade's threshold or error limit; gives the rows used.
    int _baue_grenzfelder(QGridLayout *gitter);
    void _eingabe_geaendert(std::size_t zeile, const QString &text);
    void _bemerkung_geaendert(std::size_t zeile, const QString &text);
    // The printouts: the printing question with its remembered choice, the
    // PDF in the PDF folder, opened with the default opener.
    void _notenspiegel_drucken();
    void _rueckmeldungen_drucken();
    // Asks, remembers the choice, has `schreiben` write the file with it and
    // give its path, and opens that; nothing when the teacher cancels.
    void _drucken(const QString &titel, const QString &frage, const QString &wahl,
        bool (*gewaehlt)(const Einstellungen &), void (*merken)(Einstellungen &, bool),
        const std::function<QString(bool)> &schreiben);
    void _schluessel_geaendert();
    // Says beside the key why it does not hold; empty hides the line.
    void _zeige_schluesselfehler(const QString &text);
    void _vorlage(const QString &name);
    void _pro_100_woerter();
    void _gesehen();
    void _bewerte_alle(bool markieren);
    void _zeige_zeile(std::size_t zeile);
    void _speichere();
    void _zeige_status(const QString &text, bool fehler);
    // Brings the rows in line with the class list and saves; the message
    // when the class list does not read.
    QString _gleiche_mit_klasse_ab();
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

    QWidget *root;
    Uhr m_jetzt;
    std::optional<Klassenarbeit> m_arbeit;
    QString m_pfad;
    // Why the last save failed; empty once one succeeded.
    QString m_speicherfehler;
    std::vector<Zeilenergebnis> m_ergebnisse;
    std::vector<Zeile> m_zeilen;
    // The students of the test's class as last read; rows of others are
    // shown in grey. Empty when the class list was not read.
    QSet<int> m_in_der_klasse;

    QLabel *lbl_titel;
    QLabel *lbl_status;
    QPushButton *btn_loeschen;
    QPushButton *btn_notenspiegel;
    QPushButton *btn_rueckmeldungen;
    QPushButton *btn_journal;
    QLabel *lbl_journal;
    QPushButton *btn_gesehen;
    QScrollArea *m_rollbereich;
    QWidget *m_raster = nullptr;
    QGroupBox *box_schluessel;
    QComboBox *cmb_vorlage = nullptr;
    std::vector<QLineEdit *> m_schluesselfelder;
    QLabel *lbl_schluessel_fehler = nullptr;
    QGroupBox *box_auswertung;
    QGridLayout *m_verteilung;
    QLabel *lbl_schnitt;
    QLabel *lbl_abgabe;
    QLabel *lbl_anteil;
    QLabel *lbl_genehmigung;
};

} // namespace zensomat
