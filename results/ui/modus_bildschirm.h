#pragma once

#include "results/ui/ergebnis_aktionen.h"
#include "results/ui/ergebnis_menue.h"
#include "ui/bildschirm.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <span>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zensomat {

class BearbeitungsWaechter;
class ErgebnisRahmen;

// What both mode screens share: the titled input frame with the name row, the
// button row with the screen's table button, "Note berechnen" and the results
// menu, the info line, the result frame and the edit watcher. A screen adds
// its fields, its calculation, its distribution and its table.
class ModusBildschirm : public QFrame
{
    Q_OBJECT

public:
    ~ModusBildschirm() override;

protected:
    // What tells the screens apart: the object name, the input frame's title,
    // the order of the results menu and where the screen's journal lies.
    struct Art
    {
        QString name;
        QString titel;
        std::span<const MenueEintrag> menue;
        Ort journal;
    };

    // Creates the name field, the first of every screen.
    ModusBildschirm(QWidget *root, const Art &art);

    // Builds the frame in the content area with the focus in the name field;
    // the screen calls it once its fields and table are ready. `zeilen` follow
    // the name row; Return in the last one calculates, and the watcher follows
    // every entry field and drop-down list among them.
    // `tabelle` is the text of the button that opens the screen's table
    // dialog, `oeffne_tabelle` what it runs.
    void baue(const std::vector<EingabeZeile> &zeilen, const QString &tabelle,
        const std::function<void()> &oeffne_tabelle);

    // What a calculation gave: the student as written to the journal and the
    // grade string.
    struct Bewertung
    {
        QString name;
        QString note;
    };

    // The calculation, from the button and from Return in the calculating
    // field: the screen grades, shows and writes; the frame animates, sets the
    // status line and reports a failure in the error box.
    void _berechnen();
    // The screen's part of it: reads its fields, shows the result text with
    // _zeige_ergebnis, counts and appends to its journal. Throws a Fehler.
    virtual Bewertung _bewerte() = 0;
    virtual void _zeige_spiegel() = 0;
    virtual void _reset_spiegel() = 0;
    virtual QString _format_info() const = 0;

    // The name field as the journal takes it: trimmed, "-" when empty.
    QString _name() const;
    void _zeige_ergebnis(const QString &text);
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

    QWidget *root;
    QLineEdit *e_name;
    ErgebnisRahmen *ergebnis = nullptr;

private:
    void _waehle(MenueEintrag eintrag);

    Art m_art;
    QLabel *lbl_info = nullptr;
    BearbeitungsWaechter *waechter = nullptr;
};

} // namespace zensomat
