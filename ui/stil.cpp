#include "ui/stil.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

const QColor hintergrund = QColor::fromString(HINTERGRUND);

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
    grundschrift();
    // Installing a style, the style sheet's own included, rebuilds the per-class
    // fonts from the platform; so Fusion and the sheet come first, once, and the
    // fonts after them. Once the sheet is in, the application's style is the
    // sheet's wrapper around Fusion, and it stays.
    const QString blatt = u"QPushButton { padding: 4px 8px; }"_s;
    if (qApp->styleSheet() != blatt) {
        if (QStyle *fusion = QStyleFactory::create(u"Fusion"_s))
            QApplication::setStyle(fusion);
        qApp->setStyleSheet(blatt);
    }

    QPalette palette = QApplication::palette();
    if (palette.color(QPalette::Window) != hintergrund) {
        palette.setColor(QPalette::Window, hintergrund);
        QApplication::setPalette(palette);
    }

    const QFont zehn = standard_schrift(10);
    for (const char *klasse : {"QLabel", "QAbstractButton"}) {
        if (QApplication::font(klasse) != zehn)
            QApplication::setFont(zehn, klasse);
    }
}

void setze_label_stil(QLabel *label, LabelStil stil)
{
    QFont schrift = standard_schrift(9);
    if (stil == LabelStil::CalcStatusBad) {
        schrift.setItalic(true);
        setze_textfarbe(label, HINWEISTEXT);
    } else {
        schrift.setBold(true);
        setze_textfarbe(label, u"#1a7f37"_s);
    }
    label->setFont(schrift);
}

void setze_textfarbe(QWidget *widget, QStringView farbe)
{
    QPalette palette = widget->palette();
    palette.setColor(widget->foregroundRole(), QColor::fromString(farbe));
    widget->setPalette(palette);
}

void setze_breite_in_zeichen(QLineEdit *feld, int zeichen)
{
    const QMargins raender = feld->textMargins() + feld->contentsMargins();
    // The frame and the cursor take a few pixels beside the text.
    feld->setFixedWidth(
        feld->fontMetrics().averageCharWidth() * zeichen + raender.left() + raender.right() + 8);
}

int titelbreite(const QString &titel)
{
    constexpr int symbol_und_knoepfe = 140;
    return QFontMetrics(standard_schrift(11, true)).horizontalAdvance(titel) + symbol_und_knoepfe;
}

} // namespace zensomat
