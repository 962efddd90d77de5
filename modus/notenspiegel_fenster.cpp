/*
 * Builds the window that shows how often each grade from 1 to 6 was given: a table, a bar beside
 * each row and two summary lines. zeige_notenspiegel creates the table first, because the bars
 * take their row heights and their offset from it. anzahl holds grade 1 at index 0. The shares are
 * taken of gesamt, which the caller passes, while the average uses the sum of the six counts, so
 * the two rest on the same number only if gesamt equals that sum.
 */
#include "modus/notenspiegel_fenster.h"

#include "common/zahlen.h"
#include "modus/noten_balken.h"
#include "ui/ergebnis_rahmen.h"
#include "ui/modales_fenster.h"
#include "ui/stil.h"
#include "ui/zugang.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

constexpr int SPALTENABSTAND = 24;

// The two lines under the table: the average of the grades in the rows, and
// the share of grades 5 and 6, in red when it is more than a third.
void zeige_kennzahlen(
    QGridLayout *raster, QWidget *fenster, const std::array<int, 6> &anzahl, int gesamt)
{
    // Counts 2, 5, 4, 1, 0, 0 give gezaehlt 12 and summe 2 + 10 + 12 + 4 = 28, an average of about
    // 2.33. With no grades a dash stands in place of a division by zero.
    int gezaehlt = 0;
    int summe = 0;
    for (int note = 1; note <= 6; ++note) {
        gezaehlt += anzahl.at(static_cast<std::size_t>(note - 1));
        summe += note * anzahl.at(static_cast<std::size_t>(note - 1));
    }
    const QString schnitt
        = gezaehlt > 0 ? fest_text(static_cast<double>(summe) / gezaehlt, 2) : u"–"_s;
    auto *durchschnitt = new QLabel(u"Durchschnitt: "_s + schnitt, fenster);
    durchschnitt->setObjectName(u"durchschnitt"_s);
    durchschnitt->setContentsMargins(0, 6, 0, 0);
    raster->addWidget(durchschnitt, 2, 0, 1, 4);

    // Index 4 and 5 are the grades 5 and 6.
    const int schwach = anzahl.at(4) + anzahl.at(5);
    const double anteil = gesamt > 0 ? static_cast<double>(schwach) / gesamt * 100.0 : 0.0;
    auto *anteil_5_6
        = new QLabel(u"Anteil Noten 5 und 6: "_s + fest_text(anteil, 1) + u" %"_s, fenster);
    anteil_5_6->setObjectName(u"anteil_5_6"_s);
    // Compared in whole numbers, so exactly a third is not red: of 9 grades, 3 give 9 > 9 and stay
    // plain, 4 give 12 > 9 and turn red. With no grades at all it stays plain too.
    if (3 * schwach > gesamt)
        setze_textfarbe(anteil_5_6, farbe_fuer_grundnote(6));
    raster->addWidget(anteil_5_6, 3, 0, 1, 4);
}

// The column heads and the six grade rows, read-only: a screen reader reads
// it as a table, each cell with its column head.
QTableWidget *notentabelle(QWidget *fenster, const std::array<int, 6> &anzahl, int gesamt)
{
    auto *tabelle = new QTableWidget(6, 3, fenster);
    tabelle->setObjectName(u"tabelle"_s);
    tabelle->setHorizontalHeaderLabels({u"Note"_s, u"Anzahl"_s, u"Prozent"_s});
    tabelle->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tabelle->verticalHeader()->hide();
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab passes over the table, as there is nothing to select or edit in it.
    tabelle->setFocusPolicy(Qt::NoFocus);
    tabelle->setShowGrid(false);
    tabelle->setFrameShape(QFrame::NoFrame);
    tabelle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabelle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // On the window's background, as the rest of the window.
    QPalette palette = tabelle->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    tabelle->setPalette(palette);

    for (int note = 1; note <= 6; ++note) {
        const int n = anzahl.at(static_cast<std::size_t>(note - 1));
        const double anteil = gesamt > 0 ? static_cast<double>(n) / gesamt * 100.0 : 0.0;
        const QString zellen[]
            = {QString::number(note), QString::number(n), fest_text(anteil, 1) + u" %"_s};
        for (int spalte = 0; spalte < 3; ++spalte) {
            auto *zelle = new QTableWidgetItem(zellen[spalte]);
            zelle->setFlags(Qt::ItemIsEnabled);
            tabelle->setItem(note - 1, spalte, zelle);
        }
    }
    // Style and font have to be in place before the columns and rows are measured, or the sizes
    // would fit another font.
    tabelle->ensurePolished();
    tabelle->resizeColumnsToContents();
    tabelle->resizeRowsToContents();
    for (int spalte = 0; spalte < 3; ++spalte) // room between the columns
        tabelle->setColumnWidth(spalte, tabelle->columnWidth(spalte) + SPALTENABSTAND);
    // The scroll bars are off, so the size must hold everything: the widths with their added
    // space, and the head plus six rows. The hidden vertical header still knows the sum of the row
    // heights.
    tabelle->setFixedSize(tabelle->horizontalHeader()->length(),
        tabelle->horizontalHeader()->sizeHint().height() + tabelle->verticalHeader()->length());
    return tabelle;
}

} // namespace

QWidget *zeige_notenspiegel(QWidget *besitzer, const std::array<int, 6> &anzahl, int gesamt,
    const QString &titel, const QString &ueberschrift)
{
    auto *fenster = new QWidget(besitzer, Qt::Window);
    schliesse_mit_escape(fenster);
    // The window deletes itself when closed, so a caller must not use the returned pointer after
    // that without a guard such as QPointer.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setWindowTitle(titel);
    setze_fensterrolle(fenster, QAccessible::Dialog);
    auto *raster = new QGridLayout(fenster);
    // Ties the window to the size its content asks for; the user cannot resize it.
    raster->setSizeConstraint(QLayout::SetFixedSize);

    auto *kopf = new QLabel(ueberschrift, fenster);
    kopf->setFont(standard_schrift(12, true));
    kopf->setContentsMargins(0, 8, 0, 8);
    // Keeps the window from getting narrower than titelbreite gives for its title, even if heading
    // and table are small.
    kopf->setMinimumWidth(titelbreite(titel));
    raster->addWidget(kopf, 0, 0, 1, 4);

    QTableWidget *tabelle = notentabelle(fenster, anzahl, gesamt);
    tabelle->setAccessibleName(ueberschrift);
    raster->addWidget(tabelle, 1, 0, 1, 3, Qt::AlignTop);

    // The bars stand beside the table, row by row, outside it, so a screen
    // reader still reads three columns.
    auto *balkenspalte = new QWidget(fenster);
    auto *balkenraster = new QGridLayout(balkenspalte);
    balkenraster->setContentsMargins(0, 0, 0, 0);
    // Any spacing would add up from row to row and push the bars away from their grades.
    balkenraster->setVerticalSpacing(0);
    // Row 0 stays empty and as high as the column heads, so the bar of grade 1 in row 1 starts
    // level with the table's first row.
    balkenraster->setRowMinimumHeight(0, tabelle->horizontalHeader()->sizeHint().height());
    // The longest bar stands for this count, not for gesamt: with a highest count of 5, a count of
    // 2 fills 64 of 160 pixels. If all counts are 0, NotenBalken draws no length.
    const int hoechste = *std::max_element(anzahl.begin(), anzahl.end());
    for (int note = 1; note <= 6; ++note) {
        auto *balken = new NotenBalken(note, anzahl.at(static_cast<std::size_t>(note - 1)),
            hoechste, tabelle->rowHeight(note - 1), balkenspalte);
        balken->setObjectName(u"balken_%1"_s.arg(note));
        balkenraster->addWidget(balken, note, 0);
    }
    raster->addWidget(balkenspalte, 1, 3, Qt::AlignTop);
    zeige_kennzahlen(raster, fenster, anzahl, gesamt);

    auto *schliessen = new QPushButton(u"Schließen"_s, fenster);
    QObject::connect(schliessen, &QPushButton::clicked, fenster, &QWidget::close);
    auto *knopfzeile = new QVBoxLayout;
    knopfzeile->setContentsMargins(0, 8, 0, 8);
    knopfzeile->addWidget(schliessen, 0, Qt::AlignHCenter);
    raster->addLayout(knopfzeile, 8, 0, 1, 4);

    // Returns at once without waiting for the window to be closed.
    fenster->show();
    return fenster;
}

} // namespace zensomat
