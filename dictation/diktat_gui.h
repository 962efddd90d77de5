#pragma once

#include "grading/diktat.h"
#include "modus/modus_bildschirm.h"

#include <QStringList>

class QComboBox;
class QLineEdit;

namespace zensomat {

// The dictation screen: name, topic, kind and error count in, a grade out,
// shown with the error count and appended to the dictation journal. It keeps
// no distribution of its own: its distribution window counts the journal, and
// its reset deletes the journal. It lives in the main window's content area
// until the next mode switch, and every window it opens is owned by that area.
class DiktatGUI : public ModusBildschirm
{
    Q_OBJECT

public:
    static inline const QStringList &ARTEN = DIKTAT_ARTEN;

    explicit DiktatGUI(QWidget *root);

private:
    std::optional<Bewertung> _bewerte() override;
    void _zeige_spiegel() override;
    void _reset_spiegel() override;
    QString _format_info() const override;
    void _open_grenzen();
    // The journal's path when it exists; otherwise says so in a box titled
    // `titel` and gives nothing. Throws a Fehler when its folder fails.
    std::optional<QString> _vorhandenes_journal(const QString &titel);

    DiktatGrenzen grenzen;
    QLineEdit *e_thema;
    QComboBox *cmb_art;
    QLineEdit *e_fehler;
};

} // namespace zensomat
