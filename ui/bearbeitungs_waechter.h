#pragma once

#include <QList>
#include <QObject>

class QComboBox;
class QLineEdit;

namespace zensomat {

// Tells a mode screen when the grade shown no longer belongs to its inputs:
// any key release, paste or typing in a field, the focus leaving a field by
// Tab or mouse, and a new choice in a drop-down list. The release of the
// Return that started a calculation is no edit, and neither is the focus
// going to a message box, dialog or menu. Return in the calculating field
// calculates.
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

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    QLineEdit *m_rechenfeld;
};

} // namespace zensomat
