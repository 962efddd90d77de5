#include "points/prozent_dialog.h"

#include "app/ui/meldungen.h"
#include "app/ui/stil.h"
#include "common/text.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

ProzentDialog::ProzentDialog(QWidget *master, const NotenSchluessel &schluessel, Rueckruf on_save)
    // Qt::Dialog rather than QDialog: no key is bound, neither Return nor Escape.
    : QWidget(master, Qt::Dialog)
    , on_save(std::move(on_save))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(u"Prozente ändern"_s);
    setObjectName(u"ProzentDialog"_s);

    auto *aussen = new QGridLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSizeConstraint(QLayout::SetFixedSize);
    auto *rahmen = new QFrame(this);
    aussen->addWidget(rahmen, 0, 0);
    auto *raster = new QGridLayout(rahmen);
    raster->setContentsMargins(12, 12, 12, 12);

    auto *kopf = new QLabel(u"Prozentgrenzen (ab %):"_s, rahmen);
    kopf->setFont(standard_schrift(10, true));
    kopf->setContentsMargins(0, 4, 0, 4);
    raster->addWidget(kopf, 0, 0, 1, 2, Qt::AlignHCenter);

    for (int note = 1; note <= 6; ++note) {
        auto *beschriftung = new QLabel(u"Note %1:"_s.arg(note), rahmen);
        beschriftung->setContentsMargins(4, 2, 4, 2);
        raster->addWidget(beschriftung, note, 0, Qt::AlignRight);
        auto *feld = new QLineEdit(rahmen);
        feld->setObjectName(u"note_%1"_s.arg(note));
        setze_breite_in_zeichen(feld, 10);
        const auto wert = schluessel.find(note);
        if (wert != schluessel.end())
            feld->setText(fest_text(wert->second, 1));
        raster->addWidget(feld, note, 1, Qt::AlignLeft);
        entries[note] = feld;
    }
    raster->setRowMinimumHeight(7, 0);

    auto *abbrechen = new QPushButton(u"Abbrechen"_s, rahmen);
    auto *speichern = new QPushButton(u"Speichern"_s, rahmen);
    raster->setRowMinimumHeight(8, abbrechen->sizeHint().height() + 10);
    raster->addWidget(abbrechen, 8, 0, Qt::AlignLeft | Qt::AlignBottom);
    raster->addWidget(speichern, 8, 1, Qt::AlignRight | Qt::AlignBottom);
    connect(abbrechen, &QPushButton::clicked, this, &QWidget::close);
    connect(speichern, &QPushButton::clicked, this, &ProzentDialog::_save);

    // No field is chosen for the teacher: the window itself takes the focus when
    // it becomes active, where Qt would otherwise hand it to the first field.
    setFocus();
    show();
}

void ProzentDialog::_save()
{
    NotenSchluessel neu;
    try {
        for (const auto &[note, feld] : entries)
            neu[note] = lies_dezimal(feld->text());
    } catch (const std::exception &) {
        zeige_fehler(this, u"Bitte gültige Zahlen eingeben."_s);
        return;
    }
    if (!ist_monoton_absteigend(neu)) {
        zeige_fehler(this, u"Grenzen müssen fallend sein (1 > 2 > 3 ...)."_s);
        return;
    }
    try {
        speichere_schluessel(neu);
        on_save(neu);
    } catch (const std::exception &) {
        zeige_fehler(this, u"Bitte gültige Zahlen eingeben."_s);
        return;
    }
    close();
}

} // namespace zensomat
