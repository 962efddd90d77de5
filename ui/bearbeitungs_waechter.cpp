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
        // Return changes no text: it calculates or moves on to the next field,
        // and when it comes up it may already be in another field.
        if (taste->key() != Qt::Key_Return && taste->key() != Qt::Key_Enter)
            emit bearbeitet();
    } else if (ereignis->type() == QEvent::ShortcutOverride
        || ereignis->type() == QEvent::KeyPress) {
        // Ctrl+Z takes back the screen's last journal line, not the field's
        // last keys.
        auto *taste = static_cast<QKeyEvent *>(ereignis);
        if (taste->matches(QKeySequence::Undo)) {
            taste->accept();
            if (ereignis->type() == QEvent::KeyPress)
                emit rueckgaengig();
            return true;
        }
    } else if (ereignis->type() == QEvent::FocusOut) {
        // A message box or another window taking the focus edits nothing.
        const Qt::FocusReason grund = static_cast<QFocusEvent *>(ereignis)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            emit bearbeitet();
    }
    return QObject::eventFilter(objekt, ereignis);
}

} // namespace zensomat
