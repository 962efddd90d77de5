#pragma once

#include "config/einstellungen.h"

#include <QString>

namespace zensomat {

// Stores the two folder texts in section "paths" of `cfg`, trimmed; an empty
// or blank text stores the application folder instead.
void setze_speicherorte(
    Einstellungen &cfg, const QString &csv_dir, const QString &pdf_dir, const QString &app_ordner);

} // namespace zensomat
