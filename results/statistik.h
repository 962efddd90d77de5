#pragma once

#include "results/uebersicht.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zensomat {

// Counts the rows whose grade, white space removed, begins with a digit 1 to 6.
struct Statistik
{
    std::int64_t count = 0;
    double avg = 0.0; // 0 when count is 0
    std::array<std::int64_t, 6> spiegel {}; // spiegel[g - 1]: rows of grade g
};
Statistik calc_stats(const std::vector<UnifiedRow> &zeilen);

} // namespace zensomat
