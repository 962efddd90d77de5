#pragma once

#include "grading/schluessel.h"

#include <QGroupBox>
#include <QMap>

class QLabel;

namespace zensomat {

// The points key in a small window of its own beside the main window, so the
// main window fits a laptop's screen: for each of the 15 grade strings the
// lowest points that earn it at the maximum as typed, one row per base grade.
// It is shown without taking the keyboard, so the teacher types on in the
// field. "Als PDF speichern…" asks the screen for a page to print.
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
    // Closed from its title bar.
    void geschlossen();

protected:
    void closeEvent(QCloseEvent *ereignis) override;
    void showEvent(QShowEvent *ereignis) override;

private:
    QLabel *m_kopf;
    QLabel *m_fussnote;
    QMap<QString, QLabel *> m_zellen;
    bool m_platziert = false;
};

} // namespace zensomat
