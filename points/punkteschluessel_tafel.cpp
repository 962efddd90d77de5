#include "points/punkteschluessel_tafel.h"

#include "common/fehler.h"
#include "common/zahlen.h"
#include "grading/punkteschluessel.h"
#include "ui/stil.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

PunkteschluesselTafel::PunkteschluesselTafel(QWidget *eltern)
    : QGroupBox(u"Punkteschlüssel"_s, eltern)
    , m_kopf(new QLabel(this))
    , m_fussnote(new QLabel(u"– nicht erreichbar"_s, this))
{
    setObjectName(u"punkteschluessel"_s);
    setWindowFlag(Qt::Tool);
    setWindowTitle(u"Punkteschlüssel"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *raster = new QGridLayout(this);
    // The window keeps its size whatever the key shows.
    raster->setSizeConstraint(QLayout::SetFixedSize);
    raster->setContentsMargins(12, 8, 12, 8);
    raster->setHorizontalSpacing(18);
    raster->setVerticalSpacing(2);
    m_kopf->setObjectName(u"schluessel_kopf"_s);
    setze_textfarbe(m_kopf, NEBENTEXT);
    raster->addWidget(m_kopf, 0, 0, 1, 3);

    // The window keeps its size while the maximum is typed: each cell holds
    // up to four digits before the point, the heading wraps over two lines.
    // Measured in the labels' font; the plus is the wider sign in most fonts.
    const int zellbreite = m_kopf->fontMetrics().horizontalAdvance(u"6+: 0000.0"_s);
    m_kopf->setWordWrap(true);
    m_kopf->setFixedSize(
        3 * zellbreite + 2 * raster->horizontalSpacing(), 2 * m_kopf->fontMetrics().lineSpacing());
    // Column 0 holds the plus, 1 the plain grade, 2 the minus.
    for (const QString &note : NOTEN_MIT_TENDENZ) {
        const int zeile = note.at(0).digitValue();
        const int spalte = note.endsWith(u'+') ? 0 : note.endsWith(u'-') ? 2 : 1;
        auto *zelle = new QLabel(this);
        zelle->setObjectName(u"schluessel_"_s + note);
        zelle->setTextFormat(Qt::PlainText);
        zelle->setMinimumWidth(zellbreite);
        raster->addWidget(zelle, zeile, spalte);
        m_zellen.insert(note, zelle);
    }

    setze_textfarbe(m_fussnote, NEBENTEXT);
    QSizePolicy halten = m_fussnote->sizePolicy();
    halten.setRetainSizeWhenHidden(true);
    m_fussnote->setSizePolicy(halten);
    raster->addWidget(m_fussnote, 7, 0, 1, 3);
    auto *pdf = new QPushButton(u"Als PDF speichern…"_s, this);
    // A click leaves the keys in the field they were typed into.
    pdf->setFocusPolicy(Qt::TabFocus);
    raster->addWidget(pdf, 8, 0, 1, 3, Qt::AlignLeft);
    connect(pdf, &QPushButton::clicked, this, &PunkteschluesselTafel::pdf_gewuenscht);
}

void PunkteschluesselTafel::closeEvent(QCloseEvent *ereignis)
{
    QGroupBox::closeEvent(ereignis);
    emit geschlossen();
}

void PunkteschluesselTafel::showEvent(QShowEvent *ereignis)
{
    QGroupBox::showEvent(ereignis);
    // Right of the main window at first; where the teacher moves it later,
    // it stays.
    if (!m_platziert && parentWidget()) {
        m_platziert = true;
        const QRect haupt = parentWidget()->window()->frameGeometry();
        move(haupt.topRight() + QPoint(8, 0));
    }
}

void PunkteschluesselTafel::zeige(const QString &max_text, const NotenSchluessel &schluessel)
{
    // Stays empty when reading or computing throws; the loops below then leave a dash in each cell
    // and hide the footnote.
    std::vector<PunkteZeile> zeilen;
    try {
        const double max_p = lies_dezimal(max_text);
        zeilen = punkteschluessel(max_p, schluessel);
        m_kopf->setText(u"Ab wie vielen von %1 Punkten (Schritt %2):"_s.arg(
            zahl_text(max_p), zahl_text(punkteschritt(max_p))));
    } catch (const Fehler &fehler) {
        m_kopf->setText(fehler.text());
    }
    bool unerreichbar = false;
    // Each cell goes back to the dash first, so no value from an earlier maximum remains.
    for (auto zelle = m_zellen.begin(); zelle != m_zellen.end(); ++zelle)
        zelle.value()->setText(zelle.key() + u": –"_s);
    for (const PunkteZeile &zeile : zeilen) {
        // The grade must be a key of m_zellen, since value() gives a null pointer for an unknown
        // one.
        if (zeile.ab_punkte)
            m_zellen.value(zeile.note)->setText(zeile.note + u": "_s + zahl_text(*zeile.ab_punkte));
        unerreichbar = unerreichbar || !zeile.ab_punkte;
    }
    m_fussnote->setVisible(unerreichbar);
}

} // namespace zensomat
