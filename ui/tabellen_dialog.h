#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
class QWidget;

namespace zensomat {

// The layout both grading-table dialogs share, built into `dialog`: a modal
// window of fixed size that deletes itself when closed, binds no Return and
// closes with Escape as "Abbrechen" would; a heading, `oben` across both columns when
// given, one "caption: field" row per table row, a hint row (empty when
// `hinweis` is), `unten` across both columns when given, and "Abbrechen"
// (closes) and "Speichern" (runs `speichern`). Shows the window and gives its
// fields in row order.
struct TabellenZeile
{
    QString beschriftung;
    QString wert;
};

std::vector<QLineEdit *> baue_tabellen_dialog(QWidget *dialog, const QString &titel,
    const QString &ueberschrift, const std::vector<TabellenZeile> &zeilen, Qt::Alignment feldtext,
    const QString &hinweis, std::function<void()> speichern, QWidget *oben = nullptr,
    QWidget *unten = nullptr);

// "Speichern" once the fields are read and checked: runs `speichern`, which
// writes the file. A Fehler is shown as `misslungen` with its text in place of
// %1, and the dialog stays open; otherwise `gespeichert` runs and the dialog
// closes.
void speichere_und_schliesse(QWidget *dialog, const std::function<void()> &speichern,
    const QString &misslungen, const std::function<void()> &gespeichert);

} // namespace zensomat
