#pragma once

#include "update/update_pruefung.h"

#include <QWidget>

#include <chrono>

namespace zensomat {

// The modal notice that offers a newer (or simply other) version. It shows
// itself when built and returns at once; nothing is remembered about the
// answer. No button has the keyboard focus when it opens, so a blank or
// Return typed at that moment presses nothing; Escape closes it.
class UpdateHinweis : public QWidget
{
    Q_OBJECT

public:
    UpdateHinweis(QWidget *root, const UpdateDaten &daten);

    // "⬇️  Jetzt herunterladen": closes the notice and hands an http or https
    // address to the web browser; any other address is only logged.
    void open_download();

private:
    QString download_url;
};

// The update check of the running program, started once by the start-up
// timer: reads the update file without blocking the window and shows the
// notice over `root` when the file names another version, but only once no key
// has been pressed for `tippruhe`, so that keys meant for a field never land
// in the notice.
void pruefe_update(QWidget *root, const UpdateQuelle &quelle = standard_update_quelle(),
    std::chrono::milliseconds tippruhe = std::chrono::milliseconds(1500));

} // namespace zensomat
