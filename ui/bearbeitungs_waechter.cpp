#include "ui/bearbeitungs_waechter.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace zensomat {

namespace {

bool bewegt_nur(int taste)
{
    return taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Tab
        || taste == Qt::Key_Backtab;
}

} // namespace

BearbeitungsWaechter::BearbeitungsWaechter(
    QObject *eltern, const QList<QLineEdit *> &felder, QLineEdit *rechenfeld)
    : QObject(eltern)
    , rechenfeld(rechenfeld)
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
        // Return and Tab change no text: they calculate or move on to the next
        // field, and when they come up they may already be in another field.
        if (!bewegt_nur(taste->key()))
            emit bearbeitet();
    } else if (ereignis->type() == QEvent::KeyPress && objekt == rechenfeld
        && static_cast<QKeyEvent *>(ereignis)->key() == Qt::Key_Tab
        && static_cast<QKeyEvent *>(ereignis)->modifiers() == Qt::NoModifier
        && rechenfeld->isModified() && !rechenfeld->text().trimmed().isEmpty()) {
        // Tab after a typed number grades as Return does; a field left as it
        // was (the dictation's "0") passes Tab on, so buttons stay reachable.
        emit berechnen();
        return true;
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
