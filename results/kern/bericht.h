#pragma once

#include "results/kern/sortierung.h"
#include "results/kern/statistik.h"

#include <QString>

#include <vector>

namespace zensomat {

// Draws the overview report on A4 pages: one section per group with a table
// of its rows, then the statistics. The fonts lack the titles' emoji, so the
// titles are drawn without them. Writes the file through a temporary file
// renamed over `pfad`, so a failure leaves an earlier report as it was.
// Throws a Fehler.
void draw_gesamt_pdf(
    const std::vector<Gruppe> &gruppen, const Statistik &stats, const QString &pfad);

} // namespace zensomat
