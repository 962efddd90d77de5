#pragma once

#include "grading/schluessel.h"

#include <QGroupBox>
#include <QMap>

class QLabel;

namespace zensomat {

// The points key beside the points screen's inputs: for each of the 15 grade
// strings the lowest points that earn it at the maximum as typed, one row per
// base grade. "Als PDF speichern…" asks the screen for a page to print.
class PunkteschluesselTafel : public QGroupBox
{
    Q_OBJECT

public:
    explicit PunkteschluesselTafel(QWidget *eltern);

    // Shows the key for the maximum as typed; a maximum that does not read,
    // or gives no key, shows why in place of the values.
    void zeige(const QString &max_text, const NotenSchluessel &schluessel);

signals:
    void pdf_gewuenscht();

private:
    QLabel *m_kopf;
    QLabel *m_fussnote;
    QMap<QString, QLabel *> m_zellen;
};

} // namespace zensomat
