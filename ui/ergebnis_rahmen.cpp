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
#include <functional>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

constexpr std::array<int, 9> animationsgroessen = {22, 24, 26, 28, 30, 28, 26, 24, 22};
constexpr int animationstakt_ms = 80;

// The grey of a stale grade, the status line's; large text needs 3:1.
constexpr QStringView grau_veraltet = u"#777";

void animationsschritt(const QPointer<QLabel> &ziel, const std::function<void()> &faerbe,
    const QFont &ruheschrift, std::size_t schritt)
{
    // A display destroyed with its screen ends the run here.
    if (!ziel)
        return;
    if (schritt == animationsgroessen.size()) {
        ziel->setFont(ruheschrift);
        faerbe();
        return;
    }
    ziel->setFont(standard_schrift(animationsgroessen.at(schritt), true));
    faerbe();
    QTimer::singleShot(animationstakt_ms, ziel, [ziel, faerbe, ruheschrift, schritt] {
        animationsschritt(ziel, faerbe, ruheschrift, schritt + 1);
    });
}

// An empty line keeps its place but is no label for a screen reader.
QLabel *nebenzeile(QWidget *eltern, const QString &name)
{
    auto *zeile = new QLabel(eltern);
    zeile->setObjectName(name);
    zeile->setTextFormat(Qt::PlainText);
    zeile->setAlignment(Qt::AlignCenter);
    // As high as a line of text, measured as the label lays one out.
    zeile->setText(u"Ergebnis"_s);
    zeile->setFixedHeight(zeile->sizeHint().height());
    zeile->clear();
    QSizePolicy platz = zeile->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    zeile->setSizePolicy(platz);
    zeile->hide();
    setze_textfarbe(zeile, NEBENTEXT);
    return zeile;
}

void zeige_zeile(QLabel *zeile, const QString &text)
{
    zeile->setText(text);
    zeile->setVisible(!text.isEmpty());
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
    , lbl_wer(nebenzeile(this, u"lbl_wer"_s))
    , lbl_grundlage(nebenzeile(this, u"lbl_grundlage"_s))
    , note_base_font(standard_schrift(22, true))
{
    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(12, 12, 12, 12);

    lbl_note->setObjectName(u"lbl_note"_s);
    // A dictation grade is a key of the error-limits file, as it stands.
    lbl_note->setTextFormat(Qt::PlainText);
    lbl_note->setFont(note_base_font);
    lbl_note->setAlignment(Qt::AlignCenter);
    lbl_note->setContentsMargins(0, 4, 0, 4);
    // As high as the largest step of the animation and as wide as the frame
    // gives it, so the frame and the window keep their size while it runs.
    const int groesste = *std::max_element(animationsgroessen.begin(), animationsgroessen.end());
    lbl_note->setFixedHeight(QFontMetrics(standard_schrift(groesste, true)).height() + 8);
    lbl_note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    lbl_note->setAccessibleDescription(u"Note"_s);
    raster->addWidget(lbl_note, 0, 0, 1, 2);

    lbl_calc_status->setObjectName(u"lbl_calc_status"_s);
    lbl_calc_status->setAlignment(Qt::AlignCenter);
    lbl_calc_status->setContentsMargins(0, 0, 0, 4);
    raster->addWidget(lbl_calc_status, 1, 0, 1, 2);
    // Bold and italic lines differ in height in some fonts: the line keeps
    // the taller one's.
    setze_calc_status(true);
    const int hoehe = lbl_calc_status->sizeHint().height();
    setze_calc_status(false);
    lbl_calc_status->setFixedHeight(std::max(hoehe, lbl_calc_status->sizeHint().height()));

    // The lines keep their height while empty, so the window does not jump.
    raster->addWidget(lbl_wer, 2, 0, 1, 2);
    raster->addWidget(lbl_grundlage, 3, 0, 1, 2);
}

void ErgebnisRahmen::zeige_text(const QString &text, const QString &name, const QString &grundlage)
{
    lbl_note->setText(text);
    zeige_zeile(lbl_wer, name == u"-" ? u"Ergebnis ohne Namen"_s : u"Ergebnis für %1"_s.arg(name));
    zeige_zeile(lbl_grundlage, grundlage);
    melde_neuen_text(lbl_note);
}

void ErgebnisRahmen::leere()
{
    lbl_note->setText(u"–"_s);
    lbl_note->setFont(note_base_font);
    farbe.clear();
    zeige_zeile(lbl_wer, {});
    zeige_zeile(lbl_grundlage, {});
    setze_calc_status(false);
}

void ErgebnisRahmen::setze_calc_status(bool done)
{
    lbl_calc_status->setText(done ? u"Note berechnet"_s : u"Noch nicht berechnet"_s);
    setze_label_stil(lbl_calc_status, done ? LabelStil::CalcStatusGood : LabelStil::CalcStatusBad);
    veraltet = !done;
    faerbe();
}

void ErgebnisRahmen::faerbe()
{
    if (farbe.isEmpty())
        lbl_note->setPalette(QPalette());
    else
        setze_textfarbe(lbl_note, veraltet ? grau_veraltet.toString() : farbe);
}

void ErgebnisRahmen::animiere(int grundnote)
{
    farbe = farbe_fuer_grundnote(grundnote);
    animationsschritt(
        lbl_note,
        [selbst = QPointer<ErgebnisRahmen>(this)] {
            if (selbst)
                selbst->faerbe();
        },
        note_base_font, 0);
}

} // namespace zensomat
