#pragma once

#include "grading/diktat.h"

#include <QWidget>

#include <functional>
#include <optional>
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
    // "Pro 100 Wörter…" and "Als PDF speichern…", above the two buttons.
    QWidget *_baue_extras();
    void _pro_100_woerter();
    void _als_pdf();
    // The fields as a table, or nothing after an error box: a field that is
    // no number, or limits that fall in table order.
    std::optional<DiktatGrenzen> _gelesene_grenzen();
    void _save();

    Rueckruf on_save;
    QStringList _ordered_keys;
    std::vector<QLineEdit *> entries;
};

} // namespace zensomat
