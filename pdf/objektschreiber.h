#pragma once

#include "pdf/eingebettete_schrift.h"
#include "pdf/puffer.h"

#include <QSaveFile>
#include <QString>

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

struct libdeflate_compressor;

namespace zensomat::pdf {

// Writes a PDF file object by object: it notes where each object begins, for
// the cross-reference table at the end, packs streams, and gathers bytes in
// memory before they go to a temporary file beside the target. Every failure
// leaves no new file and throws a Fehler naming the target.
class Objektschreiber
{
public:
    // Opens the temporary file and writes the header; the objects below
    // `erste_freie_nummer` are reserved for the caller. Throws a Fehler.
    Objektschreiber(const QString &pfad, int erste_freie_nummer);
    ~Objektschreiber();
    Objektschreiber(const Objektschreiber &) = delete;
    Objektschreiber &operator=(const Objektschreiber &) = delete;

    [[noreturn]] void fehler(const QString &grund);

    // The bytes not yet in the file; write to it after objekt_beginnen().
    Puffer &aus() { return m_aus; }
    // Writes the gathered bytes once there are enough of them.
    void leeren_wenn_voll();

    // "N 0 obj"; the body follows in aus(), then "endobj".
    void objekt_beginnen(int nummer);
    void objekt(int nummer, std::string_view koerper);
    // A packed stream object with the given dictionary entries before /Filter.
    void strom(int nummer, std::string_view eintraege, const char *daten, std::size_t laenge);
    int naechste_nummer() const { return int(m_versatz.size()); }

    // An A4 page object `nummer` under the page tree `eltern` with the
    // resources `ressourcen`, and its packed content stream as `nummer + 1`;
    // with `fuss` also the foot's stream `nummer + 2`, written later.
    void seite(int nummer, int eltern, int ressourcen, bool fuss, std::string_view gepackt);
    // The five objects of an embedded font from `nummer` on: the composite
    // font, its CID font, the descriptor, the font file and the ToUnicode map.
    void schrift(const EingebetteteSchrift &cid, int nummer);

    // For packing on this thread.
    libdeflate_compressor *packer() const { return m_packer; }

    // Writes the cross-reference table and the trailer, runs
    // `vor_dem_ersetzen` and replaces the target. Throws a Fehler.
    void abschliessen(int katalog, int info, const std::function<void()> &vor_dem_ersetzen);

private:
    void leeren();

    QString m_pfad;
    QSaveFile m_datei;
    libdeflate_compressor *m_packer = nullptr;
    std::vector<char> m_gepackt; // a stream, compressed
    Puffer m_aus;
    qint64 m_geschrieben = 0; // bytes already in the file
    std::vector<qint64> m_versatz; // by object number
};

} // namespace zensomat::pdf
