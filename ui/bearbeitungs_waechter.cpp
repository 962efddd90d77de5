#include "ui/bearbeitungs_waechter.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace zensomat {

BearbeitungsWaechter::BearbeitungsWaechter(
    QObject *eltern, const QList<QLineEdit *> &felder, QLineEdit *rechenfeld)
    : QObject(eltern)
    , m_rechenfeld(rechenfeld)
{
    connect(rechenfeld, &QLineEdit::returnPressed, this, &BearbeitungsWaechter::berechnen);
    for (QLineEdit *feld : felder) {
        feld->installEventFilter(this);
        connect(feld, &QLineEdit::textEdited, this, &BearbeitungsWaechter::bearbeitet);
    }
}

void BearbeitungsWaechter::beobachte_auswahl(QComboBox *liste)
{
    connect(liste, &QComboBox::activated, this, &BearbeitungsWaechter::bearbeitet);
}

bool BearbeitungsWaechter::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::KeyRelease) {
        const auto *taste = static_cast<QKeyEvent *>(ereignis);
        // The Return that started a calculation is no edit when it comes up.
        const bool berechnungstaste = objekt == m_rechenfeld
            && (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter);
        if (!berechnungstaste)
            emit bearbeitet();
    } else if (ereignis->type() == QEvent::FocusOut) {
        // A message box or another window taking the focus edits nothing.
        const Qt::FocusReason grund = static_cast<QFocusEvent *>(ereignis)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            emit bearbeitet();
    }
    return QObject::eventFilter(objekt, ereignis);
}

} // namespace zensomat
