#pragma once

#include "results/sortierung.h"
#include "results/statistik.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace zensomat {

// Draws the overview report on A4 pages: one section per group with a table
// of its rows, then the statistics. The fonts lack the titles' emoji, so the
// titles are drawn without them. Writes the file through a temporary file
// renamed over `pfad`, so a failure leaves an earlier report as it was.
// Each page header's date stamp is read from `uhr` as that page is drawn, so a
// report drawn across a minute's change shows when each page was made; the
// stamps show local time, whether `uhr` gives UTC or local time. The default reads
// UTC: the local clock asks the system's time zone file each time, once per
// page. `vor_dem_ersetzen` runs once the report is whole, just before it
// replaces `pfad`; what it throws leaves `pfad` as it was. Throws a Fehler.
using Uhr = std::function<QDateTime()>;
void draw_gesamt_pdf(const std::vector<Gruppe> &gruppen, const Statistik &stats,
    const QString &pfad, const Uhr &uhr = &QDateTime::currentDateTimeUtc,
    const std::function<void()> &vor_dem_ersetzen = {});

} // namespace zensomat
