/*
 * Builds a top-level window with a heading, a table of count and share for grades 1 to 6, and a
 * button that closes it. The numbers are turned into label texts once, then the window is shown
 * and returned without waiting for the user. Closing it by button or title bar deletes it, so the
 * returned pointer is valid only while the window is open.
 */
#include "results/ui/notenspiegel_fenster.h"

#include "common/text.h"
#include "ui/modales_fenster.h"
#include "ui/stil.h"
#include "ui/zugang.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

QWidget *zeige_notenspiegel(QWidget *besitzer, const std::array<int, 6> &anzahl, int gesamt,
    const QString &titel, const QString &ueberschrift)
{
    // Qt::Window makes this a separate window although it has a parent; the parent still deletes
    // it if it is destroyed first.
    auto *fenster = new QWidget(besitzer, Qt::Window);
    schliesse_mit_escape(fenster);
    // Without this attribute, close() would only hide the window, and hidden ones would pile up
    // under the owner.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setWindowTitle(titel);
    setze_fensterrolle(fenster, QAccessible::Dialog);
    auto *raster = new QGridLayout(fenster);
    raster->setSizeConstraint(QLayout::SetFixedSize);

    auto *kopf = new QLabel(ueberschrift, fenster);
    kopf->setFont(standard_schrift(12, true));
    kopf->setContentsMargins(0, 8, 0, 8);
    kopf->setMinimumWidth(titelbreite(titel));
    raster->addWidget(kopf, 0, 0, 1, 3);

    // The column heads and the six grade rows form a grid of their own, which
    // a screen reader reads as a table.
    auto *tabelle = new QWidget(fenster);
    tabelle->setObjectName(u"tabelle"_s);
    setze_tabelle(tabelle, 0);
    tabelle->setAccessibleName(ueberschrift);
    auto *zellen = new QGridLayout(tabelle);
    zellen->setContentsMargins(0, 0, 0, 0);
    const QStringList spalten = {u"Note"_s, u"Anzahl"_s, u"Prozent"_s};
    for (int spalte = 0; spalte < 3; ++spalte)
        zellen->addWidget(new QLabel(spalten.at(spalte), tabelle), 0, spalte);

    for (int note = 1; note <= 6; ++note) {
        const int n = anzahl.at(static_cast<std::size_t>(note - 1));
        // The cast comes before the division because 7 / 28 in integers is 0; here it gives 0.25
        // and then 25.0.
        const double anteil = gesamt > 0 ? static_cast<double>(n) / gesamt * 100.0 : 0.0;
        // Row 0 holds the column heads, so the grade number serves as the row number.
        zellen->addWidget(new QLabel(QString::number(note), tabelle), note, 0);
        zellen->addWidget(new QLabel(QString::number(n), tabelle), note, 1);
        zellen->addWidget(new QLabel(fest_text(anteil, 1) + u" %"_s, tabelle), note, 2);
    }
    raster->addWidget(tabelle, 1, 0, 1, 3);

    auto *schliessen = new QPushButton(u"Schließen"_s, fenster);
    QObject::connect(schliessen, &QPushButton::clicked, fenster, &QWidget::close);
    auto *knopfzeile = new QVBoxLayout;
    knopfzeile->setContentsMargins(0, 8, 0, 8);
    knopfzeile->addWidget(schliessen, 0, Qt::AlignHCenter);
    raster->addLayout(knopfzeile, 8, 0, 1, 3);

    fenster->show();
    return fenster;
}

} // namespace zensomat
