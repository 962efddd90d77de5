#pragma once

#include "pdf/puffer.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

struct libdeflate_compressor;

namespace zensomat::pdf {

// A page's content is a few kilobytes of repeated moves and short texts:
// the fastest level packs it nearly as small as the higher ones.
inline constexpr int KOMPRESSIONSSTUFE = 1;

// Finished pages' content streams, one after the other, and once packed
// their compressed forms.
struct Stapel
{
    int erste_seite = 0;
    Puffer roh;
    std::vector<std::size_t> roh_enden;
    std::vector<char> gepackt;
    std::vector<std::size_t> gepackt_enden;
    bool fehlgeschlagen = false;

    void leeren();
    // Packs every page; on failure (no memory, or the compressor gave up)
    // sets `fehlgeschlagen`.
    void packen(libdeflate_compressor *packer) noexcept;
};

// Compresses batches of pages on a thread of its own while the next pages
// are drawn: in a long report compression takes about half as long as drawing.
class Seitenpacker
{
public:
    // Throws std::bad_alloc or std::system_error when it cannot start.
    Seitenpacker();
    ~Seitenpacker();
    Seitenpacker(const Seitenpacker &) = delete;
    Seitenpacker &operator=(const Seitenpacker &) = delete;

    // Waits until the batch given before is packed, leaves it in the place
    // of `stapel`, and starts on `stapel` unless it is empty.
    void tauschen(Stapel &stapel);

private:
    void arbeiten();

    libdeflate_compressor *m_packer;
    std::mutex m_mutex;
    std::condition_variable m_signal;
    Stapel m_arbeit; // the packing thread's while m_auftrag holds
    bool m_auftrag = false;
    bool m_ende = false;
    std::thread m_thread;
};

} // namespace zensomat::pdf
