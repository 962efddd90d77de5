#include "ui/bildschirm.h"

#include "ui/ergebnis_rahmen.h"
#include "ui/stil.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

Bildschirmteile baue_bildschirm(QFrame *bildschirm, QWidget *root, const QString &titel,
    const std::vector<EingabeZeile> &zeilen, const std::vector<QPushButton *> &knoepfe,
    const QString &info)
{
    auto *spalte = new QVBoxLayout(bildschirm);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(0);

    auto *eingaben = new QGroupBox(titel, bildschirm);
    auto *raster = new QGridLayout(eingaben);
    raster->setContentsMargins(12, 12, 12, 12);
    int zeile = 0;
    for (const EingabeZeile &z : zeilen) {
        auto *beschriftung = new QLabel(z.beschriftung, eingaben);
        beschriftung->setContentsMargins(4, 2, 4, 2);
        // A screen reader names the field by its caption; a drop-down list
        // would otherwise be named by its current entry.
        beschriftung->setBuddy(z.feld);
        z.feld->setAccessibleName(z.beschriftung);
        raster->addWidget(beschriftung, zeile, 0, Qt::AlignRight);
        auto *zelle = new QHBoxLayout;
        zelle->setContentsMargins(z.rand, 0, z.rand, 0);
        zelle->addWidget(z.feld, 0, z.zentriert ? Qt::AlignHCenter : Qt::AlignLeft);
        raster->addLayout(zelle, zeile, 1);
        ++zeile;
    }
    // Captions and fields keep their natural width at the frame's left, also
    // when a long info line widens the screen.
    raster->setColumnStretch(2, 1);
    spalte->addWidget(eingaben);
    spalte->addSpacing(12);

    auto *knopfzeile = new QFrame(bildschirm);
    auto *reihe = new QHBoxLayout(knopfzeile);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(14); // 4 px either side of each button plus 6 px per column
    for (QPushButton *knopf : knoepfe) {
        // A click leaves the keyboard focus in the field, so it edits nothing.
        knopf->setFocusPolicy(Qt::TabFocus);
        reihe->addWidget(knopf);
    }
    spalte->addWidget(knopfzeile, 0, Qt::AlignLeft);
    spalte->addSpacing(16);

    auto *lbl_info = new QLabel(info, bildschirm);
    lbl_info->setObjectName(u"lbl_info"_s);
    lbl_info->setTextFormat(Qt::PlainText);
    setze_textfarbe(lbl_info, u"#555"_s);
    spalte->addWidget(lbl_info, 0, Qt::AlignLeft);
    spalte->addSpacing(10);

    auto *ergebnis = new ErgebnisRahmen(bildschirm);
    spalte->addWidget(ergebnis);

    if (auto *flaeche = qobject_cast<QGridLayout *>(root->layout()))
        flaeche->addWidget(bildschirm, 0, 0);
    return {lbl_info, ergebnis};
}

QLineEdit *neues_feld(
    QWidget *eltern, const QString &name, int zeichen, Qt::Alignment text, const QString &inhalt)
{
    auto *feld = new QLineEdit(inhalt, eltern);
    feld->setObjectName(name);
    feld->setAlignment(text);
    setze_breite_in_zeichen(feld, zeichen);
    return feld;
}

} // namespace zensomat
