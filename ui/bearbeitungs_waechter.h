#pragma once

#include <QList>
#include <QObject>

class QComboBox;
class QLineEdit;

namespace zensomat {

// Tells a mode screen when the grade shown no longer belongs to its inputs:
// any key release but Return's, paste or typing in a field, the focus leaving
// a field by Tab or mouse, and a new choice in a drop-down list. The focus
// going to a message box, dialog or menu is no edit. Return in the
// calculating field calculates, and so does Tab once a number has been typed
// there, so that the next paper's keys never land on a button. Ctrl+Z in a
// field asks the screen to take back its last journal line; the field's own
// undo is not used.
class BearbeitungsWaechter : public QObject
{
    Q_OBJECT

public:
    BearbeitungsWaechter(QObject *eltern, const QList<QLineEdit *> &felder, QLineEdit *rechenfeld);

    // Choosing an entry marks the grade stale; the list gets no key, paste or
    // focus handling of its own.
    void beobachte_auswahl(QComboBox *liste);

signals:
    void berechnen();
    void bearbeitet();
    void rueckgaengig();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    QLineEdit *rechenfeld;
};

} // namespace zensomat
