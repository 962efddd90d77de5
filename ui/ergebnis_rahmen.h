#pragma once

#include <QFont>
#include <QGroupBox>

class QLabel;

namespace zensomat {

// The "Ergebnis" frame both mode screens show: the grade display, under it
// the status line that says whether the grade belongs to the inputs as they
// stand, and a small line that says whose grade it is.
class ErgebnisRahmen : public QGroupBox
{
    Q_OBJECT

public:
    explicit ErgebnisRahmen(QWidget *eltern);

    // Shows the result text, font and colour as they are, and under the
    // status line whose grade it is (`name` "-" for none).
    void zeige_text(const QString &text, const QString &name);

    void setze_calc_status(bool done);

    // Grows and shrinks the grade display in the base grade's colour, one step
    // every 80 ms; several runs may overlap, each ends in the resting font.
    void animiere(int grundnote);

private:
    QLabel *lbl_note;
    QLabel *lbl_calc_status;
    QLabel *lbl_wer;
    const QFont note_base_font;
};

// The grade colour (NOTENFARBEN) of a whole grade as "#rrggbb".
QString farbe_fuer_grundnote(int grundnote);

} // namespace zensomat
