#pragma once

#include <QFont>
#include <QGroupBox>

class QLabel;

namespace zensomat {

// The "Ergebnis" frame both mode screens show: the grade display and, under
// it, the status line that says whether the grade belongs to the inputs as
// they stand.
class ErgebnisRahmen : public QGroupBox
{
    Q_OBJECT

public:
    explicit ErgebnisRahmen(QWidget *eltern);

    // Shows the result text; font and colour stay as they are.
    void zeige_text(const QString &text);

    void setze_calc_status(bool done);

    // Grows and shrinks the grade display in the base grade's colour, one step
    // every 80 ms; several runs may overlap, each ends in the resting font.
    void animiere(int grundnote);

private:
    QLabel *lbl_note;
    QLabel *lbl_calc_status;
    const QFont note_base_font;
};

// "#2e7d32" for grades 1 and 2, "#f9a825" for 3 and 4, "#c62828" below.
QString farbe_fuer_grundnote(int grundnote);

} // namespace zensomat
