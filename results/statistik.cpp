/*
 * Counts the grades and averages them in one pass, skipping leading white space directly in the
 * row's UTF-8 text instead of building a trimmed copy.
 */
#include "results/statistik.h"

#include "common/leerraum.h"
#include "common/utf8.h"

namespace zensomat {

Statistik calc_stats(const std::vector<UnifiedRow> &zeilen)
{
    Statistik stats;
    std::int64_t summe = 0;
    for (const UnifiedRow &z : zeilen) {
        const QByteArrayView text = z.note();
        const char *p = text.data();
        const char *const ende = p + text.size();
        Utf8Zeichen erstes = utf8_zeichen_bei(p, ende);
        while (erstes.wert != UTF8_ENDE && ist_leerraum(erstes.wert)) {
            p += erstes.laenge;
            erstes = utf8_zeichen_bei(p, ende);
        }
        // The first character alone decides: "2-" counts as 2 in spiegel[1]. A row skipped here
        // stays out of the average as well.
        if (erstes.wert < '1' || erstes.wert > '6')
            continue;
        const int note = int(erstes.wert - '0');
        ++stats.count;
        summe += note;
        ++stats.spiegel[std::size_t(note - 1)];
    }
    if (stats.count > 0)
        stats.avg = double(summe) / double(stats.count);
    return stats;
}

} // namespace zensomat
