#pragma once

#include <QColor>
#include <QWidget>

namespace zensomat {

// One grade's horizontal bar in a distribution window, as high as a table
// row: `anzahl` of the largest count `hoechste` fills the full width, in the
// colour of the grade display for that grade.
class NotenBalken : public QWidget
{
    Q_OBJECT

public:
    NotenBalken(int note, int anzahl, int hoechste, int hoehe, QWidget *eltern);

    // The painted length in pixels.
    int laenge() const;
    QColor farbe() const { return m_farbe; }

protected:
    void paintEvent(QPaintEvent *ereignis) override;

private:
    int m_anzahl;
    int m_hoechste;
    QColor m_farbe;
};

} // namespace zensomat
