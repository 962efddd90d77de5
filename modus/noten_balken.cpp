#include "modus/noten_balken.h"

#include "ui/ergebnis_rahmen.h"

#include <QPainter>

namespace zensomat {

namespace {

constexpr int BREITE = 160;
// Space above and below the bar within its row.
constexpr int RAND = 2;

} // namespace

NotenBalken::NotenBalken(int note, int anzahl, int hoechste, int hoehe, QWidget *eltern)
    : QWidget(eltern)
    , m_anzahl(anzahl)
    , m_hoechste(hoechste)
    , m_farbe(farbe_fuer_grundnote(note))
{
    setFixedSize(BREITE, hoehe);
}

int NotenBalken::laenge() const
{
    if (m_hoechste <= 0)
        return 0;
    // Rounded up, so a count of one among thousands still leaves a mark.
    const long long breite = width();
    return static_cast<int>((breite * m_anzahl + m_hoechste - 1) / m_hoechste);
}

void NotenBalken::paintEvent(QPaintEvent * /*ereignis*/)
{
    QPainter maler(this);
    maler.fillRect(0, RAND, laenge(), height() - 2 * RAND, m_farbe);
}

} // namespace zensomat
