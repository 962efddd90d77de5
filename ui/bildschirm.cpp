#include "ui/bildschirm.h"

#include "ui/ergebnis_rahmen.h"
#include "ui/stil.h"
#include "ui/zugang.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// A label that wraps at a width of its own and asks for exactly the height
// its lines need there, also in a window whose size follows its content
// (where a word-wrapped QLabel guesses a width and is cut off). Lines break
// only at blanks: a limit such as "2-≤2.5" stays whole. The text itself is
// left as it is, for the screen reader too.
class Umbruchzeile : public QLabel
{
public:
    Umbruchzeile(const QString &text, int breite, QWidget *eltern)
        : QLabel(text, eltern)
        , breite(breite)
    { }

    QSize sizeHint() const override
    {
        const QMargins rand = contentsMargins();
        const int einzeilig
            = fontMetrics().horizontalAdvance(anzeige()) + rand.left() + rand.right();
        const int b = std::min(breite, einzeilig + 1);
        return {b, heightForWidth(b)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int b) const override
    {
        const QMargins rand = contentsMargins();
        const QRect flaeche(0, 0, b - rand.left() - rand.right(), 100000);
        return fontMetrics().boundingRect(flaeche, Qt::TextWordWrap, anzeige()).height()
            + rand.top() + rand.bottom();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter maler(this);
        maler.setPen(palette().color(foregroundRole()));
        maler.drawText(contentsRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, anzeige());
    }

private:
    // A hyphen that does not break (U+2011) in place of each "-".
    QString anzeige() const { return text().replace(u'-', QChar(0x2011)); }

    int breite;
};

// The captioned fields, one a row.
QGroupBox *baue_eingaben(
    QFrame *bildschirm, const QString &titel, const std::vector<EingabeZeile> &zeilen)
{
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
        benenne_nach_beschriftung(z.feld, z.beschriftung);
        raster->addWidget(beschriftung, zeile, 0, Qt::AlignRight);
        raster->addWidget(z.feld, zeile, 1, Qt::AlignLeft);
        ++zeile;
    }
    // Captions and fields keep their natural width at the frame's left, also
    // when a long info line widens the screen.
    raster->setColumnStretch(2, 1);
    return eingaben;
}

// The buttons in a row, in the order given.
QFrame *baue_knopfzeile(QFrame *bildschirm, const std::vector<QPushButton *> &knoepfe)
{
    auto *knopfzeile = new QFrame(bildschirm);
    auto *reihe = new QHBoxLayout(knopfzeile);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(14); // 4 px either side of each button plus 6 px per column
    for (QPushButton *knopf : knoepfe) {
        // A click leaves the keyboard focus in the field, so it edits nothing.
        knopf->setFocusPolicy(Qt::TabFocus);
        reihe->addWidget(knopf);
    }
    return knopfzeile;
}

} // namespace

Bildschirmteile baue_bildschirm(QFrame *bildschirm, QWidget *root, const QString &titel,
    const std::vector<EingabeZeile> &zeilen, const std::vector<QPushButton *> &knoepfe,
    const QString &info)
{
    auto *spalte = new QVBoxLayout(bildschirm);
    // The main window's own margin lies below the screen: none of its own there.
    spalte->setContentsMargins(16, 16, 16, 0);
    spalte->setSpacing(0);

    QGroupBox *eingaben = baue_eingaben(bildschirm, titel, zeilen);
    spalte->addWidget(eingaben);
    spalte->addSpacing(12);

    QFrame *knopfzeile = baue_knopfzeile(bildschirm, knoepfe);
    spalte->addWidget(knopfzeile, 0, Qt::AlignLeft);
    spalte->addSpacing(10);

    // A long info line (the dictation's fifteen limits) wraps at the width of
    // the fields and buttons above it, so the screen keeps its width.
    auto *lbl_info = new Umbruchzeile(
        info, std::max(eingaben->sizeHint().width(), knopfzeile->sizeHint().width()), bildschirm);
    lbl_info->setObjectName(u"lbl_info"_s);
    lbl_info->setTextFormat(Qt::PlainText);
    setze_textfarbe(lbl_info, NEBENTEXT);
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
