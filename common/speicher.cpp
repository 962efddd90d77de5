#include "common/speicher.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace zensomat {

void grosse_seiten([[maybe_unused]] void *anfang, [[maybe_unused]] std::size_t laenge)
{
#ifdef __linux__
    constexpr std::size_t GROSSE_SEITE = std::size_t(2) * 1024 * 1024;
    const std::size_t bis_zur_grenze
        = (GROSSE_SEITE - reinterpret_cast<std::uintptr_t>(anfang) % GROSSE_SEITE) % GROSSE_SEITE;
    if (laenge < bis_zur_grenze + GROSSE_SEITE)
        return;
    // Only advice: a system without huge pages refuses it, and nothing changes.
    madvise(static_cast<char *>(anfang) + bis_zur_grenze,
        (laenge - bis_zur_grenze) / GROSSE_SEITE * GROSSE_SEITE, MADV_HUGEPAGE);
#endif
}

} // namespace zensomat
