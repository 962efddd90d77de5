#pragma once

#include "klassenarbeit/arbeit.h"
#include "klassenarbeit/klasse.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zensomat {

// "Neue Arbeit": class, kind (and a dictation's kind), subject or topic,
// date (today at first) and the maximum points or a dictation's word count.
// A modal window of the program that returns at once; "Anlegen" (or Return
// in a field) checks the entries and hands the new test to `angelegt`, with
// a copy of the saved percentage table, or of the error limits (scaled to
// the word count when one is given).
class NeueArbeitFenster : public QWidget
{
    Q_OBJECT

public:
    using Rueckruf = std::function<void(const Klassenarbeit &)>;

    NeueArbeitFenster(
        QWidget *master, std::vector<Klasse> klassen, const QDate &heute, Rueckruf angelegt);

private:
    void _art_gewaehlt();
    void _anlegen();

    std::vector<Klasse> m_klassen;
    Rueckruf m_angelegt;
    QComboBox *cmb_klasse;
    QComboBox *cmb_art;
    QComboBox *cmb_diktatart;
    QLineEdit *e_fach;
    QLineEdit *e_datum;
    QLabel *lbl_maximum;
    QLineEdit *e_maximum;
};

} // namespace zensomat
