#pragma once

#include <QImage>
#include <QString>

namespace zensomat {

// Reads the logo image and scales it with Lanczos to a kante × kante square.
// Throws a Fehler with a one-line German message when the file cannot be read.
QImage lade_logo(const QString &pfad, int kante);

} // namespace zensomat
