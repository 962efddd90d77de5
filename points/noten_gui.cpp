#include "points/noten_gui.h"

#include "app/ui/meldungen.h"
#include "app/ui/stil.h"
#include "common/fehler.h"
#include "common/text.h"
#include "grading/noten.h"
#include "grading/zensomat.h"
#include "points/journal.h"
#include "points/prozent_dialog.h"
#include "results/ui/ergebnis_menue.h"
#include "results/ui/ergebnis_rahmen.h"
#include "results/ui/notenspiegel_fenster.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace zensomat {

NotenGUI::NotenGUI(QWidget *root)
    : QFrame(root)
    , root(root)
    , schluessel(lade_schluessel())
    , statistik {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}
{
    _style();
    setObjectName(u"NotenGUI"_s);

    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(0);

    auto *eingaben = new QGroupBox(u"Eingaben (Punkte)"_s, this);
    auto *raster = new QGridLayout(eingaben);
    raster->setContentsMargins(12, 12, 12, 12);
    e_name = _neues_feld(u"e_name"_s, 25, Qt::AlignLeft);
    e_fach = _neues_feld(u"e_fach"_s, 25, Qt::AlignLeft);
    e_max = _neues_feld(u"e_max"_s, 10, Qt::AlignRight);
    e_punkte = _neues_feld(u"e_punkte"_s, 10, Qt::AlignRight);
    e_max->setText(u"50"_s);
    const struct
    {
        QString beschriftung;
        QLineEdit *feld;
        Qt::Alignment lage;
        int rand;
    } zeilen[] = {
        {u"Name:"_s, e_name, Qt::AlignHCenter, 4},
        {u"Fach:"_s, e_fach, Qt::AlignHCenter, 4},
        {u"Maximalpunkte:"_s, e_max, Qt::AlignLeft, 0},
        {u"Erreichte Punkte:"_s, e_punkte, Qt::AlignLeft, 0},
    };
    int zeile = 0;
    for (const auto &z : zeilen) {
        auto *beschriftung = new QLabel(z.beschriftung, eingaben);
        beschriftung->setContentsMargins(4, 2, 4, 2);
        raster->addWidget(beschriftung, zeile, 0, Qt::AlignRight);
        auto *zelle = new QHBoxLayout;
        zelle->setContentsMargins(z.rand, 0, z.rand, 0);
        zelle->addWidget(z.feld, 0, z.lage);
        raster->addLayout(zelle, zeile, 1);
        ++zeile;
    }
    spalte->addWidget(eingaben);
    spalte->addSpacing(12);

    auto *knopfzeile = new QFrame(this);
    auto *knoepfe = new QHBoxLayout(knopfzeile);
    knoepfe->setContentsMargins(0, 0, 0, 0);
    knoepfe->setSpacing(14); // 4 px either side of each button plus 6 px per column
    auto *prozente = new QPushButton(u"Prozente ändern"_s, knopfzeile);
    auto *berechnen = new QPushButton(u"Note berechnen"_s, knopfzeile);
    QPointer<NotenGUI> selbst(this);
    auto *uebersicht = baue_uebersicht_knopf(knopfzeile,
        {.zeige_spiegel =
                [selbst] {
                    if (selbst)
                        selbst->_zeige_spiegel();
                },
            .reset_spiegel =
                [selbst] {
                    if (selbst)
                        selbst->_reset_spiegel();
                }});
    for (QPushButton *knopf : {prozente, berechnen, uebersicht}) {
        // A click leaves the keyboard focus in the field, so it edits nothing.
        knopf->setFocusPolicy(Qt::TabFocus);
        knoepfe->addWidget(knopf);
    }
    connect(prozente, &QPushButton::clicked, this, &NotenGUI::_open_prozente);
    connect(berechnen, &QPushButton::clicked, this, &NotenGUI::_berechnen);
    spalte->addWidget(knopfzeile, 0, Qt::AlignLeft);
    spalte->addSpacing(16);

    lbl_info = new QLabel(_format_info(), this);
    lbl_info->setObjectName(u"lbl_info"_s);
    setze_textfarbe(lbl_info, u"#555"_s);
    spalte->addWidget(lbl_info, 0, Qt::AlignLeft);
    spalte->addSpacing(10);

    ergebnis = new ErgebnisRahmen(this);
    spalte->addWidget(ergebnis);

    if (auto *flaeche = qobject_cast<QGridLayout *>(root->layout()))
        flaeche->addWidget(this, 0, 0);

    // Return computes only in the achieved-points field; any edit in the four
    // fields makes the grade shown stale.
    connect(e_punkte, &QLineEdit::returnPressed, this, &NotenGUI::_berechnen);
    for (QLineEdit *feld : {e_name, e_fach, e_max, e_punkte}) {
        feld->installEventFilter(this);
        connect(feld, &QLineEdit::textEdited, this, &NotenGUI::_mark_dirty);
    }
    _set_calc_status(false);
    // Ready for typing the first name.
    e_name->setFocus();
}

QLineEdit *NotenGUI::_neues_feld(const QString &name, int zeichen, Qt::Alignment text)
{
    auto *feld = new QLineEdit(this);
    feld->setObjectName(name);
    feld->setAlignment(text);
    setze_breite_in_zeichen(feld, zeichen);
    return feld;
}

void NotenGUI::_style()
{
    wende_stil_an();
}

bool NotenGUI::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::KeyRelease) {
        const auto *taste = static_cast<QKeyEvent *>(ereignis);
        // The Return that started a calculation is no edit when it comes up.
        const bool berechnungstaste = objekt == e_punkte
            && (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter);
        if (!berechnungstaste)
            _mark_dirty();
    } else if (ereignis->type() == QEvent::FocusOut) {
        // A message box or another window taking the focus edits nothing.
        const Qt::FocusReason grund = static_cast<QFocusEvent *>(ereignis)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            _mark_dirty();
    }
    return QFrame::eventFilter(objekt, ereignis);
}

QString NotenGUI::_format_info() const
{
    QString text = u"Prozentgrenzen:"_s;
    for (int note = 1; note <= 6; ++note) {
        // Rounded with ties to even; a threshold of -0.4 shows as 0, not -0.
        const double ganz = std::nearbyint(schluessel.at(note)) + 0.0;
        text += u"  %1:%2"_s.arg(note).arg(fest_text(ganz, 0));
    }
    return text;
}

void NotenGUI::_set_calc_status(bool done)
{
    ergebnis->setze_calc_status(done);
}

void NotenGUI::_mark_dirty()
{
    _set_calc_status(false);
}

void NotenGUI::_animate_note(int grundnote)
{
    ergebnis->animiere(grundnote);
}

void NotenGUI::_berechnen()
{
    try {
        const QString name = trimme(e_name->text());
        const QString fach = trimme(e_fach->text());
        const double max_p = lies_dezimal(e_max->text());
        const double punkte = lies_dezimal(e_punkte->text());
        const QString note = Zensomat(max_p, schluessel).berechne(punkte);
        const QString beschreibung = notenbeschreibung(note);
        ergebnis->lbl_note->setText(beschreibung);
        statistik[grundnote(note)] += 1;
        schreibe_csv_zeile(name.isEmpty() ? u"-"_s : name, fach.isEmpty() ? u"-"_s : fach, punkte,
            note, beschreibung);
        _animate_note(grundnote(note));
        _set_calc_status(true);
    } catch (const Fehler &fehler) {
        zeige_fehler(this, fehler.text());
    } catch (const std::exception &fehler) {
        zeige_fehler(this, QString::fromLocal8Bit(fehler.what()));
    }
}

void NotenGUI::_zeige_spiegel()
{
    std::array<int, 6> anzahl {};
    for (const auto &[note, n] : statistik)
        anzahl.at(static_cast<std::size_t>(note - 1)) = n;
    if (std::accumulate(anzahl.begin(), anzahl.end(), 0) == 0) {
        zeige_meldung(this, MeldungsArt::Information, u"Leer"_s, u"Noch keine Noten berechnet."_s);
        return;
    }
    zeige_notenspiegel(root, anzahl, u"Notenspiegel"_s, u"Notenspiegel"_s);
}

void NotenGUI::_reset_spiegel()
{
    for (auto &[note, n] : statistik)
        n = 0;
    zeige_meldung(this, MeldungsArt::Information, u"Zurückgesetzt"_s,
        u"Der Notenspiegel wurde auf 0 gesetzt."_s);
}

void NotenGUI::_open_prozente()
{
    QPointer<NotenGUI> selbst(this);
    new ProzentDialog(root, schluessel, [selbst](const NotenSchluessel &s) {
        if (selbst)
            selbst->_update_schluessel(s);
    });
}

void NotenGUI::_update_schluessel(const NotenSchluessel &s)
{
    schluessel = s;
    lbl_info->setText(_format_info());
}

} // namespace zensomat
