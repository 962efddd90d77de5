#include "ui/ergebnis_rahmen.h"

#include "config/konstanten.h"
#include "ui/stil.h"
#include "ui/zugang.h"

#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

constexpr std::array<int, 9> animationsgroessen = {22, 24, 26, 28, 30, 28, 26, 24, 22};
constexpr int animationstakt_ms = 80;

void animationsschritt(const QPointer<QLabel> &ziel, const QString &farbe, const QFont &ruheschrift,
    std::size_t schritt)
{
    // A display destroyed with its screen ends the run here.
    if (!ziel)
        return;
    if (schritt == animationsgroessen.size()) {
        ziel->setFont(ruheschrift);
        setze_textfarbe(ziel, farbe);
        return;
    }
    ziel->setFont(standard_schrift(animationsgroessen.at(schritt), true));
    setze_textfarbe(ziel, farbe);
    QTimer::singleShot(animationstakt_ms, ziel, [ziel, farbe, ruheschrift, schritt] {
        animationsschritt(ziel, farbe, ruheschrift, schritt + 1);
    });
}

} // namespace

QString farbe_fuer_grundnote(int grundnote)
{
    const std::size_t stufe = grundnote <= 2 ? 0 : grundnote <= 4 ? 1 : 2;
    return QColor(QRgb(NOTENFARBEN[stufe])).name();
}

ErgebnisRahmen::ErgebnisRahmen(QWidget *eltern)
    : QGroupBox(u"Ergebnis"_s, eltern)
    , lbl_note(new QLabel(u"–"_s, this))
    , lbl_calc_status(new QLabel(this))
    , lbl_wer(new QLabel(this))
    , note_base_font(standard_schrift(22, true))
{
    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(12, 12, 12, 12);

    lbl_note->setObjectName(u"lbl_note"_s);
    // A dictation grade is a key of the error-limits file, as it stands.
    lbl_note->setTextFormat(Qt::PlainText);
    lbl_note->setFont(note_base_font);
    lbl_note->setAlignment(Qt::AlignCenter);
    lbl_note->setContentsMargins(0, 8, 0, 8);
    // As high as the largest step of the animation, so the frame and the window
    // keep their height while it runs.
    const int groesste = *std::max_element(animationsgroessen.begin(), animationsgroessen.end());
    lbl_note->setMinimumHeight(QFontMetrics(standard_schrift(groesste, true)).height() + 16);
    lbl_note->setAccessibleDescription(u"Note"_s);
    raster->addWidget(lbl_note, 0, 0, 1, 2);

    lbl_calc_status->setObjectName(u"lbl_calc_status"_s);
    lbl_calc_status->setAlignment(Qt::AlignCenter);
    lbl_calc_status->setContentsMargins(0, 0, 0, 4);
    raster->addWidget(lbl_calc_status, 1, 0, 1, 2);
    setze_calc_status(false);

    // The line keeps its height while empty, so the window does not jump.
    lbl_wer->setObjectName(u"lbl_wer"_s);
    lbl_wer->setTextFormat(Qt::PlainText);
    lbl_wer->setAlignment(Qt::AlignCenter);
    lbl_wer->setMinimumHeight(lbl_wer->fontMetrics().height());
    setze_textfarbe(lbl_wer, NEBENTEXT);
    raster->addWidget(lbl_wer, 2, 0, 1, 2);
}

void ErgebnisRahmen::zeige_text(const QString &text, const QString &name)
{
    lbl_note->setText(text);
    lbl_wer->setText(name == u"-" ? u"Ergebnis ohne Namen"_s : u"Ergebnis für %1"_s.arg(name));
    melde_neuen_text(lbl_note);
}

void ErgebnisRahmen::setze_calc_status(bool done)
{
    lbl_calc_status->setText(done ? u"Note berechnet"_s : u"Noch nicht berechnet"_s);
    setze_label_stil(lbl_calc_status, done ? LabelStil::CalcStatusGood : LabelStil::CalcStatusBad);
}

void ErgebnisRahmen::animiere(int grundnote)
{
    animationsschritt(lbl_note, farbe_fuer_grundnote(grundnote), note_base_font, 0);
}

} // namespace zensomat
