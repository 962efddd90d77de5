#pragma once

#include "grading/diktat.h"

#include <QFrame>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zensomat {

class ErgebnisRahmen;
struct ErgebnisAktionen;

// The dictation screen: name, topic, kind and error count in, a grade out,
// shown with the error count and appended to the dictation journal. It keeps
// no distribution of its own: its distribution window counts the journal, and
// its reset deletes the journal. It lives in the main window's content area
// until the next mode switch, and every window it opens is owned by that area.
class DiktatGUI : public QFrame
{
    Q_OBJECT

public:
    static inline const QStringList ARTEN = {
        QStringLiteral("klassisches Diktat"),
        QStringLiteral("Umdrehdiktat"),
        QStringLiteral("Schleichdiktat"),
        QStringLiteral("Hördiktat"),
        QStringLiteral("anderes"),
    };

    explicit DiktatGUI(QWidget *root);

private:
    void _berechnen();
    void _zeige_spiegel();
    void _reset_spiegel();
    void _set_calc_status(bool done);
    void _mark_dirty();
    QString _format_info() const;
    void _animate_note(int grundnote);
    void _open_grenzen();
    void _update_grenzen(const DiktatGrenzen &s);
    void _zeige_changelog();
    void _zeige_feedback_dialog();
    void _oeffne_csv();
    void _gesamtuebersicht();
    void _csv_loeschen();
    void _gesamtuebersicht_loeschen();
    void _style();

    template<typename Bildschirm> friend ErgebnisAktionen ergebnis_aktionen(Bildschirm *b);

    QWidget *root;
    DiktatGrenzen grenzen;
    QLineEdit *e_name;
    QLineEdit *e_thema;
    QComboBox *cmb_art;
    QLineEdit *e_fehler;
    QLabel *lbl_info;
    ErgebnisRahmen *ergebnis;
};

} // namespace zensomat
