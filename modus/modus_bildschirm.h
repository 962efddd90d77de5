#pragma once

#include "journal/journal.h"
#include "modus/ergebnis_aktionen.h"
#include "modus/ergebnis_menue.h"
#include "ui/bildschirm.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <span>

class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;

namespace zensomat {

class BearbeitungsWaechter;
class ErgebnisRahmen;

// What the mode screens keep for the program's run: the settings typed or
// chosen in their fields (by the field's object name) and the points
// screen's distribution. The main window leaves it in its content area, so
// every screen built there finds it and a mode switch takes nothing away.
class Sitzungswerte : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    std::map<QString, QString> felder;
    std::map<int, int> statistik;
};

// What both mode screens share: the titled input frame with the name row, the
// button row with the screen's table button, "Note berechnen", the results
// menu and "Letzte Eingabe rückgängig" (Ctrl+Z), the info line, the result
// frame and the edit watcher. A screen adds its fields, its calculation, its
// distribution and its table.
//
// A stack of papers goes by keys alone: Return in the name field moves to the
// calculating field, and after a calculation started there with Return (or
// Tab) that field is emptied and the name field takes the focus with its text
// selected. Return there does not move on while the field still holds the
// name just graded, and grading one name twice in a row asks first, so the
// next paper never lands under the name before. The name field completes
// names from the screen's journal. When a window the screen opened closes,
// the focus goes back to the field it was in.
class ModusBildschirm : public QFrame
{
    Q_OBJECT

public:
    ~ModusBildschirm() override;

protected:
    // What tells the screens apart: the object name, the input frame's title,
    // the order of the results menu, the screen's journal and where it lies.
    struct Art
    {
        QString name;
        QString titel;
        std::span<const MenueEintrag> menue;
        Journal journal;
        Ort ort;
        // What "Notenspiegel zurücksetzen" does on this screen, as its tooltip.
        QString zuruecksetzen;
    };

    // Creates the name field, the first of every screen.
    ModusBildschirm(QWidget *root, const Art &art);

    // Builds the frame in the content area with the focus in the name field;
    // the screen calls it once its fields and table are ready. `zeilen` follow
    // the name row; Return in the last one calculates, and the watcher follows
    // every entry field and drop-down list among them.
    // `tabelle` is the text of the button that opens the screen's table
    // dialog, `oeffne_tabelle` what it runs; `weitere` buttons follow the
    // results menu.
    void baue(const std::vector<EingabeZeile> &zeilen, const QString &tabelle,
        const std::function<void()> &oeffne_tabelle,
        const std::vector<QPushButton *> &weitere = {});

    // What a calculation gave: the student as written to the journal, the
    // grade string and the receipt of the journal line.
    struct Bewertung
    {
        QString name;
        QString note;
        Quittung quittung;
    };

    // The calculation, from the button and from Return in the calculating
    // field: the screen grades, shows and writes; the frame animates, sets the
    // status line and reports a failure in the error box. True when a grade
    // was written.
    bool _berechnen();
    // The screen's part of it: reads its fields, asks what needs asking
    // (_bestaetigt), shows the result text with _zeige_ergebnis, counts and
    // appends to its journal. Nothing when the teacher said no to a question.
    // Throws a Fehler.
    virtual std::optional<Bewertung> _bewerte() = 0;
    virtual void _zeige_spiegel() = 0;
    virtual void _reset_spiegel() = 0;
    virtual QString _format_info() const = 0;
    // Takes a grade that undo removed from the journal out of the screen's
    // own count, where it keeps one.
    virtual void _vergiss(const Bewertung &bewertung);

    // Removes the last journal line this screen wrote, after a question.
    void _rueckgaengig();

    // The name field as the journal takes it: one line, trimmed, "-" when
    // empty.
    QString _name() const;
    // Asks before the name just graded on this screen gets a second grade in
    // a row; "Nein" is the default. True when nothing needed asking or the
    // teacher said yes.
    bool _bestaetigt();
    // Asks whether to write anyway, "Nein" the default.
    // On no the calculating field takes the focus with its text selected.
    bool _trotzdem(const QString &titel, const QString &text);
    // Keeps what the teacher set in these fields (entry fields and drop-down
    // lists) for the program's run, across mode switches.
    void _behalte(std::initializer_list<QWidget *> felder);
    // A single-line field's text as the journal takes it: a line break or tab
    // pasted into it becomes a blank, so one grade stays one line; trimmed.
    static QString _einzeilig(const QLineEdit *feld);
    // A number field as decimal input; an empty one is named by its caption.
    static double _lies_zahl(const QLineEdit *feld, const QString &beschriftung);
    // Shows the result text and, in lines of their own, whose grade it is and
    // what it was computed from.
    void _zeige_ergebnis(const QString &text, const QString &grundlage);
    // Sets the info line afresh, after the screen's table changed.
    void _zeige_info();
    void _set_calc_status(bool done);
    void _mark_dirty();
    void _animate_note(int grundnote);
    void _zeige_changelog();
    void _zeige_feedback_dialog();
    void _oeffne_csv();
    void _gesamtuebersicht();
    void _csv_loeschen();
    void _gesamtuebersicht_loeschen();
    void _style();

    // A table dialog's callback: the saved table replaces the screen's and
    // the info line follows. It reaches the screen only while the screen
    // lives, since the dialog may outlast it.
    template<typename Bildschirm, typename Tabelle>
    static std::function<void(const Tabelle &)> uebernimm(
        Bildschirm *bildschirm, Tabelle Bildschirm::*tabelle)
    {
        return [selbst = QPointer<Bildschirm>(bildschirm), tabelle](const Tabelle &neu) {
            if (!selbst)
                return;
            selbst->*tabelle = neu;
            selbst->_zeige_info();
        };
    }

    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

    QWidget *root;
    QLineEdit *e_name;
    ErgebnisRahmen *ergebnis = nullptr;
    // Where this run keeps the screens' settings; none outside a main window.
    QPointer<Sitzungswerte> sitzung;

private:
    std::vector<QPushButton *> _baue_knoepfe(
        const QString &tabelle, const std::function<void()> &oeffne_tabelle);
    void _verbinde_felder(const std::vector<EingabeZeile> &alle);
    void _waehle(MenueEintrag eintrag);
    void _naechstes_blatt();
    void _lade_namen();
    void _merke_namen(const QString &name);
    void _folge_fenster(QObject *kind);

    Art art;
    QLabel *lbl_info = nullptr;
    QLineEdit *rechenfeld = nullptr;
    QPushButton *rueckgaengig = nullptr;
    BearbeitungsWaechter *waechter = nullptr;
    QStringListModel *namen = nullptr;
    // The field the keyboard was in last, where it goes back to.
    QPointer<QWidget> letztes_feld;
    // What this screen wrote, the last on top.
    std::vector<Bewertung> geschrieben;
};

} // namespace zensomat
