/*
 * On Linux it first asks for huge pages and then has the pages populated, in this order so that
 * populating can already fill huge ones; elsewhere it does nothing.
 */
#include "common/speicher.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace zensomat {

void speicher_vorbereiten([[maybe_unused]] void *anfang, [[maybe_unused]] std::size_t laenge)
{
#ifdef __linux__
    // Distance to the next page boundary, 0 if the buffer starts on one: with 4096-byte pages, an
    // address 4000 bytes into a page gives 96.
    const auto ab = [anfang](std::size_t seite) {
        return (seite - reinterpret_cast<std::uintptr_t>(anfang) % seite) % seite;
    };
    // Only advice: a system without huge pages or without populating
    // refuses it, and nothing changes.
    constexpr std::size_t GROSSE_SEITE = std::size_t(2) * 1024 * 1024;
    const std::size_t gross_ab = ab(GROSSE_SEITE);
    if (laenge >= gross_ab + GROSSE_SEITE)
        madvise(static_cast<char *>(anfang) + gross_ab,
            (laenge - gross_ab) / GROSSE_SEITE * GROSSE_SEITE, MADV_HUGEPAGE);
    constexpr std::size_t SEITE = 4096;
    const std::size_t klein_ab = ab(SEITE);
    // Rounds down to whole pages inside the buffer, so edge pages shared with other data are left
    // alone.
    if (laenge >= klein_ab + SEITE)
        madvise(static_cast<char *>(anfang) + klein_ab, (laenge - klein_ab) / SEITE * SEITE,
            MADV_POPULATE_WRITE);
#endif
}

} // namespace zensomat
