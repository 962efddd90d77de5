#pragma once

#include "results/uebersicht.h"

#include <QString>

#include <vector>

namespace zensomat {

// Writes the header and the rows as the overview CSV, through a temporary
// file renamed over `pfad`. Throws a Fehler.
void write_gesamt_csv(const std::vector<UnifiedRow> &zeilen, const QString &pfad);

} // namespace zensomat
