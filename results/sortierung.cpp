#include "results/sortierung.h"

#include "common/datum.h"
#include "common/speicher.h"
#include "common/unicode.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace zensomat {

namespace {

void vorladen(const void *adresse)
{
#if defined(__GNUC__)
    __builtin_prefetch(adresse);
#else
    Q_UNUSED(adresse);
#endif
}

// Numbers the distinct names in the order they first appear. An open
// addressing table of our own: hashing the names with QHash cost more than
// the whole sort, and a name's bytes are compared only on equal hashes.
class Namensnummern
{
public:
    explicit Namensnummern(std::size_t erwartet)
    {
        std::size_t groesse = 64;
        while (groesse < 2 * erwartet && groesse < (std::size_t(1) << 24))
            groesse *= 2;
        m_plaetze.assign(groesse, Platz {});
    }

    // The name's number; a new name gets the next one.
    std::uint32_t nummer(QByteArrayView name)
    {
        const std::uint64_t streuwert = streuen(name);
        std::size_t i = std::size_t(streuwert) & (m_plaetze.size() - 1);
        while (true) {
            Platz &platz = m_plaetze[i];
            if (platz.belegt == 0) {
                platz = {streuwert, std::uint32_t(m_namen.size()), 1};
                m_namen.push_back(name);
                if (2 * m_namen.size() > m_plaetze.size())
                    wachsen();
                return std::uint32_t(m_namen.size() - 1);
            }
            if (platz.streuwert == streuwert && m_namen[platz.nummer] == name)
                return platz.nummer;
            i = (i + 1) & (m_plaetze.size() - 1);
        }
    }

    const std::vector<QByteArrayView> &namen() const { return m_namen; }

private:
    struct Platz
    {
        std::uint64_t streuwert = 0;
        std::uint32_t nummer = 0;
        std::uint32_t belegt = 0;
    };

    // FNV-1a over the bytes, then mixed so the low bits depend on all of them.
    static std::uint64_t streuen(QByteArrayView name)
    {
        std::uint64_t wert = 14695981039346656037ull;
        for (const char byte : name)
            wert = (wert ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
        wert ^= wert >> 29;
        wert *= 0xBF58476D1CE4E5B9ull;
        return wert ^ (wert >> 32);
    }

    void wachsen()
    {
        std::vector<Platz> alt(2 * m_plaetze.size());
        alt.swap(m_plaetze);
        for (const Platz &platz : alt) {
            if (platz.belegt == 0)
                continue;
            std::size_t i = std::size_t(platz.streuwert) & (m_plaetze.size() - 1);
            while (m_plaetze[i].belegt != 0)
                i = (i + 1) & (m_plaetze.size() - 1);
            m_plaetze[i] = platz;
        }
    }

    std::vector<Platz> m_plaetze;
    std::vector<QByteArrayView> m_namen;
};

} // namespace

QByteArray sortier_name(QByteArrayView name)
{
    return klein_utf8(name);
}

void sortiere_zeilen(std::vector<UnifiedRow> &zeilen)
{
    // Each distinct name is lower-cased once and ranked; the rows then sort
    // by whole numbers.
    Namensnummern namen(1024);
    struct Schluessel
    {
        std::uint32_t rang; // first the name's number, then its rank
        std::uint32_t index;
        std::int64_t datum;
    };
    std::vector<Schluessel> schluessel;
    schluessel.reserve(zeilen.size());
    speicher_vorbereiten(schluessel.data(), zeilen.size() * sizeof(Schluessel));
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        schluessel.push_back(
            {namen.nummer(zeilen[i].name()), std::uint32_t(i), parse_date_safe(zeilen[i].datum())});
    const std::vector<QByteArrayView> &namensliste = namen.namen();
    std::vector<QByteArray> klein;
    klein.reserve(namensliste.size());
    for (QByteArrayView name : namensliste)
        klein.push_back(sortier_name(name));
    std::vector<std::uint32_t> folge(namensliste.size());
    for (std::uint32_t n = 0; n < folge.size(); ++n)
        folge[n] = n;
    std::sort(folge.begin(), folge.end(),
        [&](std::uint32_t a, std::uint32_t b) { return klein[a] < klein[b]; });
    // Names equal after lower-casing share a rank.
    std::vector<std::uint32_t> rang(folge.size());
    for (std::size_t k = 0; k < folge.size(); ++k)
        rang[folge[k]] = k > 0 && klein[folge[k]] == klein[folge[k - 1]] ? rang[folge[k - 1]]
                                                                         : std::uint32_t(k);
    for (Schluessel &s : schluessel)
        s.rang = rang[s.rang];
    std::sort(schluessel.begin(), schluessel.end(), [](const Schluessel &a, const Schluessel &b) {
        return std::tie(a.rang, a.datum, a.index) < std::tie(b.rang, b.datum, b.index);
    });

    // Gathers the rows in their new order, fetching each a few places ahead.
    std::vector<UnifiedRow> sortiert;
    sortiert.reserve(zeilen.size());
    speicher_vorbereiten(sortiert.data(), zeilen.size() * sizeof(UnifiedRow));
    for (std::size_t k = 0; k < schluessel.size(); ++k) {
        if (k + VORLAUF < schluessel.size())
            vorladen(&zeilen[schluessel[k + VORLAUF].index]);
        sortiert.push_back(zeilen[schluessel[k].index]);
    }
    zeilen.swap(sortiert);
}

std::vector<Gruppe> gruppiere(const std::vector<UnifiedRow> &sortiert)
{
    // The sort already ordered the names by lower case, and names equal in
    // lower case by their first row, so the groups arise in their order.
    // Each row's group first, so each group's list is made once at its size.
    Namensnummern nummern(1024);
    std::vector<std::uint32_t> gruppe_der_zeile;
    gruppe_der_zeile.reserve(sortiert.size());
    speicher_vorbereiten(gruppe_der_zeile.data(), sortiert.size() * sizeof(std::uint32_t));
    std::vector<std::size_t> groessen;
    std::uint32_t letzte = 0;
    for (std::size_t i = 0; i < sortiert.size(); ++i) {
        if (i + VORLAUF < sortiert.size())
            sortiert[i + VORLAUF].vorladen();
        // A name's rows mostly follow each other.
        const QByteArrayView name = sortiert[i].name();
        if (i == 0 || sortiert[i - 1].name() != name) {
            letzte = nummern.nummer(name);
            if (letzte == groessen.size())
                groessen.push_back(0);
        }
        ++groessen[letzte];
        gruppe_der_zeile.push_back(letzte);
    }
    std::vector<Gruppe> gruppen(groessen.size());
    for (std::size_t k = 0; k < gruppen.size(); ++k) {
        gruppen[k].name = nummern.namen()[k];
        gruppen[k].zeilen.reserve(groessen[k]);
    }
    for (std::size_t i = 0; i < sortiert.size(); ++i)
        gruppen[gruppe_der_zeile[i]].zeilen.push_back(&sortiert[i]);
    return gruppen;
}

} // namespace zensomat
