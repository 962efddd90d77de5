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
    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(12, 8, 12, 8);
    raster->setHorizontalSpacing(18);
    raster->setVerticalSpacing(2);
    m_kopf->setObjectName(u"schluessel_kopf"_s);
    setze_textfarbe(m_kopf, NEBENTEXT);
    raster->addWidget(m_kopf, 0, 0, 1, 3);

    // Column 0 holds the plus, 1 the plain grade, 2 the minus.
    for (const QString &note : NOTEN_MIT_TENDENZ) {
        const int zeile = note.at(0).digitValue();
        const int spalte = note.endsWith(u'+') ? 0 : note.endsWith(u'-') ? 2 : 1;
        auto *zelle = new QLabel(this);
        zelle->setObjectName(u"schluessel_"_s + note);
        zelle->setTextFormat(Qt::PlainText);
        raster->addWidget(zelle, zeile, spalte);
        m_zellen.insert(note, zelle);
    }

    setze_textfarbe(m_fussnote, NEBENTEXT);
    raster->addWidget(m_fussnote, 7, 0, 1, 3);
    auto *pdf = new QPushButton(u"Als PDF speichern…"_s, this);
    raster->addWidget(pdf, 8, 0, 1, 3, Qt::AlignLeft);
    connect(pdf, &QPushButton::clicked, this, &PunkteschluesselTafel::pdf_gewuenscht);
}

void PunkteschluesselTafel::zeige(const QString &max_text, const NotenSchluessel &schluessel)
{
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
    for (auto zelle = m_zellen.begin(); zelle != m_zellen.end(); ++zelle)
        zelle.value()->setText(zelle.key() + u": –"_s);
    for (const PunkteZeile &zeile : zeilen) {
        if (zeile.ab_punkte)
            m_zellen.value(zeile.note)->setText(zeile.note + u": "_s + zahl_text(*zeile.ab_punkte));
        unerreichbar = unerreichbar || !zeile.ab_punkte;
    }
    m_fussnote->setVisible(unerreichbar);
}

} // namespace zensomat
