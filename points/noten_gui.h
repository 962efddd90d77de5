#pragma once

#include "grading/schluessel.h"

#include <QFrame>

#include <map>

class QLabel;
class QLineEdit;

namespace zensomat {

class ErgebnisRahmen;
class PunkteschluesselTafel;
struct ErgebnisAktionen;

// The points screen: name, subject, maximum and achieved points in, a grade
// with tendency out, counted in the screen's own distribution and appended to
// the points journal. It lives in the main window's content area until the
// next mode switch, and every window it opens is owned by that area.
class NotenGUI : public QFrame
{
    Q_OBJECT

public:
    explicit NotenGUI(QWidget *root);

private:
    void _berechnen();
    void _zeige_spiegel();
    void _reset_spiegel();
    void _set_calc_status(bool done);
    void _mark_dirty();
    QString _format_info() const;
    void _animate_note(int grundnote);
    void _open_prozente();
    void _update_schluessel(const NotenSchluessel &s);
    void _zeige_punkteschluessel();
    void _punkteschluessel_als_pdf();
    void _zeige_changelog();
    void _zeige_feedback_dialog();
    void _oeffne_csv();
    void _gesamtuebersicht();
    void _csv_loeschen();
    void _gesamtuebersicht_loeschen();
    void _style();

    template<typename Bildschirm> friend ErgebnisAktionen ergebnis_aktionen(Bildschirm *b);

    QWidget *root;
    NotenSchluessel schluessel;
    std::map<int, int> statistik;
    QLineEdit *e_name;
    QLineEdit *e_fach;
    QLineEdit *e_max;
    QLineEdit *e_punkte;
    QLabel *lbl_info;
    ErgebnisRahmen *ergebnis;
    PunkteschluesselTafel *tafel;
};

} // namespace zensomat
