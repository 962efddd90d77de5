#pragma once

#include "update/update_pruefung.h"

#include <QFrame>

#include <chrono>

class QLabel;

namespace zensomat {

// The notice that offers a newer (or simply other) version: a bar above the
// screen in the main window's area named "hinweise" (in `root` itself when it
// has none). It opens by itself while the teacher may be typing, so it never
// takes the keyboard: no focus, no grab, no modality. Its buttons take the
// mouse, and the keyboard only when the teacher tabs to them. It shows itself
// when built; nothing is remembered about the answer.
class UpdateHinweis : public QFrame
{
    Q_OBJECT

public:
    UpdateHinweis(QWidget *root, const UpdateDaten &daten);

    // "⬇️  Jetzt herunterladen": closes the notice and hands an http or https
    // address to the web browser; any other address is only logged.
    void open_download();

    // Takes the bar away; the window shrinks back.
    void schliesse();

private:
    QLabel *zeile(const QString &text);

    QString download_url;
};

// The update check of the running program, started once by the start-up
// timer: reads the update file without blocking the window and shows the
// notice in `root` when the file names another version, but only once no key
// has been pressed for `tippruhe`, so that the screen does not move under the
// teacher's typing.
void pruefe_update(QWidget *root, const UpdateQuelle &quelle = standard_update_quelle(),
    std::chrono::milliseconds tippruhe = std::chrono::milliseconds(1500));

} // namespace zensomat
