#pragma once

#include "grading/diktat.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;

namespace zensomat {

// The modal window in which the teacher changes the error limits, one row
// per grade of the table in its own order. It shows itself when built and
// returns at once; a saved table goes to the file and then to `on_save`.
// An empty table (only a hand-edited file gives one) shows no rows, and
// "Speichern" saves it empty.
class DiktatGrenzenDialog : public QWidget
{
    Q_OBJECT

public:
    using Rueckruf = std::function<void(const DiktatGrenzen &)>;

    DiktatGrenzenDialog(QWidget *master, const DiktatGrenzen &grenzen, Rueckruf on_save);

private:
    void _save();

    Rueckruf on_save;
    QStringList _ordered_keys;
    std::vector<QLineEdit *> entries;
};

} // namespace zensomat
