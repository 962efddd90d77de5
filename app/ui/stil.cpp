/*
 * Gives the application one look: Fusion style, a light window background, ten-point labels and
 * buttons, padded push buttons. Further helpers adjust single labels and fields. The fonts set
 * here are copies of one base font, which is kept from its first use.
 */
#include "app/ui/stil.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

const QColor hintergrund(u"#f9f9f9"_s);

// The family the application had before the style set per-class fonts.
QFont grundschrift()
{
    static const QFont schrift = QApplication::font();
    return schrift;
}

} // namespace

QFont standard_schrift(int punkte, bool fett)
{
    QFont schrift = grundschrift();
    schrift.setPointSize(punkte);
    schrift.setBold(fett);
    return schrift;
}

void wende_stil_an()
{
    // The result is dropped: the call makes sure the base font is stored before the steps below
    // change the application.
    grundschrift();
    if (QApplication::style()->name() != u"fusion"_s) {
        if (QStyle *fusion = QStyleFactory::create(u"Fusion"_s))
            QApplication::setStyle(fusion);
    }

    QPalette palette = QApplication::palette();
    if (palette.color(QPalette::Window) != hintergrund) {
        palette.setColor(QPalette::Window, hintergrund);
        QApplication::setPalette(palette);
    }

    const QFont zehn = standard_schrift(10);
    for (const char *klasse : {"QLabel", "QAbstractButton"})
        QApplication::setFont(zehn, klasse);

    const QString blatt = u"QPushButton { padding: 4px 8px; }"_s;
    if (qApp->styleSheet() != blatt)
        qApp->setStyleSheet(blatt);
}

void setze_label_stil(QLabel *label, LabelStil stil)
{
    QFont schrift = standard_schrift(9);
    // Any value other than CalcStatusBad gets the bold green look.
    if (stil == LabelStil::CalcStatusBad) {
        schrift.setItalic(true);
        setze_textfarbe(label, u"#777"_s);
    } else {
        schrift.setBold(true);
        setze_textfarbe(label, u"#1a7f37"_s);
    }
    label->setFont(schrift);
}

void setze_textfarbe(QWidget *widget, const QString &farbe)
{
    // Changes a copy of the widget's palette, so its other colours stay.
    QPalette palette = widget->palette();
    palette.setColor(widget->foregroundRole(), QColor(farbe));
    widget->setPalette(palette);
}

// Measures the font the field has now; a later font change leaves the width as it was. With 7
// pixels per character, 10 characters and no margins it is 70 + 8 = 78.
void setze_breite_in_zeichen(QLineEdit *feld, int zeichen)
{
    const QMargins raender = feld->textMargins() + feld->contentsMargins();
    // The frame and the cursor take a few pixels beside the text.
    feld->setFixedWidth(
        feld->fontMetrics().averageCharWidth() * zeichen + raender.left() + raender.right() + 8);
}

} // namespace zensomat
