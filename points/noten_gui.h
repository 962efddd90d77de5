#pragma once

#include "grading/schluessel.h"
#include "modus/modus_bildschirm.h"

#include <map>

class QLineEdit;

namespace zensomat {

class PunkteschluesselTafel;

// The points screen: name, subject, maximum and achieved points in, a grade
// with tendency out, counted in the screen's own distribution and appended to
// the points journal. It lives in the main window's content area until the
// next mode switch, and every window it opens is owned by that area.
class NotenGUI : public ModusBildschirm
{
    Q_OBJECT

public:
    explicit NotenGUI(QWidget *root);
    ~NotenGUI() override;

private:
    std::optional<Bewertung> _bewerte() override;
    void _zeige_spiegel() override;
    void _reset_spiegel() override;
    void _vergiss(const Bewertung &bewertung) override;
    QString _format_info() const override;
    void _open_prozente();
    void _zeige_punkteschluessel();
    void _punkteschluessel_als_pdf();

    NotenSchluessel schluessel;
    std::map<int, int> statistik;
    QLineEdit *e_fach;
    QLineEdit *e_max;
    QLineEdit *e_punkte;
    PunkteschluesselTafel *tafel = nullptr;
};

} // namespace zensomat
