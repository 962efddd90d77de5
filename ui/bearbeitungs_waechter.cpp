#include "ui/bearbeitungs_waechter.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace zensomat {

BearbeitungsWaechter::BearbeitungsWaechter(QObject *eltern, const QList<QLineEdit *> &felder,
    QLineEdit *rechenfeld, std::function<void()> berechnen, std::function<void()> bearbeitet)
    : QObject(eltern)
    , m_rechenfeld(rechenfeld)
    , m_bearbeitet(std::move(bearbeitet))
{
    connect(rechenfeld, &QLineEdit::returnPressed, this, std::move(berechnen));
    for (QLineEdit *feld : felder) {
        feld->installEventFilter(this);
        connect(feld, &QLineEdit::textEdited, this, [this] { m_bearbeitet(); });
    }
}

void BearbeitungsWaechter::beobachte_auswahl(QComboBox *liste)
{
    connect(liste, &QComboBox::activated, this, [this] { m_bearbeitet(); });
}

bool BearbeitungsWaechter::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::KeyRelease) {
        const auto *taste = static_cast<QKeyEvent *>(ereignis);
        // The Return that started a calculation is no edit when it comes up.
        const bool berechnungstaste = objekt == m_rechenfeld
            && (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter);
        if (!berechnungstaste)
            m_bearbeitet();
    } else if (ereignis->type() == QEvent::FocusOut) {
        // A message box or another window taking the focus edits nothing.
        const Qt::FocusReason grund = static_cast<QFocusEvent *>(ereignis)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            m_bearbeitet();
    }
    return QObject::eventFilter(objekt, ereignis);
}

} // namespace zensomat
