/*
 * Turns a bare widget into a modal window with one frame filling it, and hands that frame back for
 * the caller to fill. The widget must arrive without a layout, because its outer grid is installed
 * here, and the caller still has to show it.
 */
#include "ui/modales_fenster.h"

#include "ui/stil.h"

#include <QFrame>
#include <QGridLayout>
#include <QShortcut>

namespace zensomat {

QFrame *baue_modales_fenster(QWidget *fenster, const QString &titel, bool groesse_vom_inhalt)
{
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setWindowModality(Qt::ApplicationModal);
    fenster->setWindowTitle(titel);
    schliesse_mit_escape(fenster);
    auto *aussen = new QGridLayout(fenster);
    aussen->setContentsMargins(0, 0, 0, 0);
    if (groesse_vom_inhalt)
        aussen->setSizeConstraint(QLayout::SetFixedSize);
    auto *rahmen = new QFrame(fenster);
    rahmen->setMinimumWidth(titelbreite(titel));
    aussen->addWidget(rahmen, 0, 0);
    return rahmen;
}

void schliesse_mit_escape(QWidget *fenster)
{
    // The window owns the shortcut, so both go together.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), fenster);
    QObject::connect(escape, &QShortcut::activated, fenster, &QWidget::close);
}

} // namespace zensomat
