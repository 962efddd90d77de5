#include "ui/tabellen_dialog.h"

#include "ui/modales_fenster.h"
#include "ui/stil.h"
#include "ui/zugang.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

std::vector<QLineEdit *> baue_tabellen_dialog(QWidget *dialog, const QString &titel,
    const QString &ueberschrift, const std::vector<TabellenZeile> &zeilen, Qt::Alignment feldtext,
    const QString &hinweis, std::function<void()> speichern, QWidget *oben, QWidget *unten)
{
    QFrame *rahmen = baue_modales_fenster(dialog, titel);
    setze_fensterrolle(dialog, QAccessible::Dialog);
    auto *raster = new QGridLayout(rahmen);
    raster->setContentsMargins(12, 12, 12, 12);

    auto *kopf = new QLabel(ueberschrift, rahmen);
    kopf->setFont(standard_schrift(10, true));
    kopf->setContentsMargins(0, 4, 0, 4);
    raster->addWidget(kopf, 0, 0, 1, 2, Qt::AlignHCenter);

    int zeile = 1;
    if (oben)
        raster->addWidget(oben, zeile++, 0, 1, 2);

    std::vector<QLineEdit *> felder;
    for (const TabellenZeile &z : zeilen) {
        auto *beschriftung = new QLabel(z.beschriftung, rahmen);
        // The error limits' grades come from their file as they stand.
        beschriftung->setTextFormat(Qt::PlainText);
        beschriftung->setContentsMargins(4, 2, 4, 2);
        raster->addWidget(beschriftung, zeile, 0, Qt::AlignRight);
        auto *feld = new QLineEdit(z.wert, rahmen);
        feld->setObjectName(u"note_%1"_s.arg(felder.size() + 1));
        feld->setAlignment(feldtext);
        setze_breite_in_zeichen(feld, 10);
        beschriftung->setBuddy(feld);
        raster->addWidget(feld, zeile, 1, Qt::AlignLeft);
        felder.push_back(feld);
        ++zeile;
    }

    if (!hinweis.isEmpty()) {
        auto *hinweis_zeile = new QLabel(hinweis, rahmen);
        setze_textfarbe(hinweis_zeile, HINWEISTEXT);
        hinweis_zeile->setContentsMargins(0, 8, 0, 2);
        raster->addWidget(hinweis_zeile, zeile, 0, 1, 2, Qt::AlignHCenter);
    }
    ++zeile;
    if (unten)
        raster->addWidget(unten, zeile++, 0, 1, 2, Qt::AlignHCenter);

    auto *abbrechen = new QPushButton(u"Abbrechen"_s, rahmen);
    auto *speichern_knopf = new QPushButton(u"Speichern"_s, rahmen);
    raster->setRowMinimumHeight(zeile, abbrechen->sizeHint().height() + 10);
    raster->addWidget(abbrechen, zeile, 0, Qt::AlignLeft | Qt::AlignBottom);
    raster->addWidget(speichern_knopf, zeile, 1, Qt::AlignRight | Qt::AlignBottom);
    QObject::connect(abbrechen, &QPushButton::clicked, dialog, &QWidget::close);
    QObject::connect(speichern_knopf, &QPushButton::clicked, dialog, std::move(speichern));

    // No field is chosen for the teacher: the window itself takes the focus
    // when it becomes active, where Qt would otherwise give it to the first
    // field.
    dialog->setFocus();
    dialog->show();
    return felder;
}

} // namespace zensomat
