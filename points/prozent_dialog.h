#pragma once

#include "grading/schluessel.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QLineEdit;

namespace zensomat {

// The modal window in which the teacher changes the six percentage
// thresholds. It shows itself when built and returns at once; a saved table
// goes to the file and then to `on_save`.
class ProzentDialog : public QWidget
{
    Q_OBJECT

public:
    using Rueckruf = std::function<void(const NotenSchluessel &)>;

    ProzentDialog(QWidget *master, const NotenSchluessel &schluessel, Rueckruf on_save);

private:
    // The "Vorlage:" row above the fields; a chosen preset fills them.
    QWidget *_baue_vorlagen();
    void _fuelle_vorlage(const QString &name);
    // The fields as a table, or nothing after telling what is wrong.
    std::optional<NotenSchluessel> _gelesene_grenzen();
    void _save();

    Rueckruf on_save;
    std::map<int, QLineEdit *> entries;
};

} // namespace zensomat
