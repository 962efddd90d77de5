/*
 * Compresses finished pages, each as a zlib stream of its own, on one thread that trades batches
 * with its caller by swapping. m_auftrag, guarded by m_mutex, says whose m_arbeit is: tauschen()
 * sets it and arbeiten() clears it once the batch is packed. A batch handed over therefore comes
 * back at the next call.
 */
#include "pdf/seitenpacker.h"

#include <libdeflate.h>

#include <algorithm>
#include <new>

namespace zensomat::pdf {

void Stapel::leeren()
{
    // gepackt keeps its size as room for later batches; gepackt_enden alone tells how much of it
    // counts.
    roh.leeren();
    roh_enden.clear();
    gepackt_enden.clear();
    fehlgeschlagen = false;
}

void Stapel::packen(libdeflate_compressor *packer) noexcept
{
    try {
        std::size_t anfang = 0;
        for (const std::size_t ende : roh_enden) {
            const std::size_t grenze = libdeflate_zlib_compress_bound(packer, ende - anfang);
            // Ends are cumulative: pages packed to 300 and 200 bytes give 300 and 500, and the
            // next starts at 500.
            const std::size_t davor = gepackt_enden.empty() ? 0 : gepackt_enden.back();
            if (gepackt.size() < davor + grenze)
                gepackt.resize(std::max(2 * gepackt.size(), davor + grenze));
            const std::size_t laenge = libdeflate_zlib_compress(
                packer, roh.daten() + anfang, ende - anfang, gepackt.data() + davor, grenze);
            if (laenge == 0) {
                fehlgeschlagen = true;
                return;
            }
            gepackt_enden.push_back(davor + laenge);
            anfang = ende;
        }
    } catch (const std::bad_alloc &) {
        fehlgeschlagen = true;
    }
}

Seitenpacker::Seitenpacker()
    : m_packer(libdeflate_alloc_compressor(KOMPRESSIONSSTUFE))
{
    if (m_packer == nullptr)
        throw std::bad_alloc();
    try {
        m_thread = std::thread([this] { arbeiten(); });
    } catch (...) {
        // The destructor does not run when a constructor throws.
        libdeflate_free_compressor(m_packer);
        throw;
    }
}

Seitenpacker::~Seitenpacker()
{
    {
        const std::lock_guard sperre(m_mutex);
        m_ende = true;
    }
    m_signal.notify_all();
    m_thread.join();
    libdeflate_free_compressor(m_packer);
}

void Seitenpacker::tauschen(Stapel &stapel)
{
    bool gestartet = false;
    {
        std::unique_lock sperre(m_mutex);
        m_signal.wait(sperre, [this] { return !m_auftrag; });
        std::swap(stapel, m_arbeit);
        gestartet = m_auftrag = !m_arbeit.roh_enden.empty();
    }
    if (gestartet)
        m_signal.notify_all();
}

void Seitenpacker::arbeiten()
{
    std::unique_lock sperre(m_mutex);
    for (;;) {
        m_signal.wait(sperre, [this] { return m_auftrag || m_ende; });
        // A pending batch is still packed before m_ende stops the thread.
        if (!m_auftrag)
            return;
        sperre.unlock();
        m_arbeit.packen(m_packer);
        sperre.lock();
        m_auftrag = false;
        m_signal.notify_all();
    }
}

} // namespace zensomat::pdf
