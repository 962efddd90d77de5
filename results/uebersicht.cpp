#include "results/uebersicht.h"

#include "common/csv.h"
#include "common/dateien.h"
#include "common/fehler.h"
#include "common/speicher.h"
#include "config/orte.h"
#include "journal/journal.h"
#include "results/bericht.h"
#include "results/gesamt_csv.h"
#include "results/sortierung.h"
#include "results/statistik.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <deque>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

using namespace Qt::StringLiterals;

namespace zensomat {

struct Journaldaten::Speicher
{
    // The journals, read whole: the rows view their fields where they stand.
    std::vector<QByteArray> journale;
    // Rows with a quoted field, copied into blocks that never move; each
    // block twice the size of the one before, up to 4 MiB.
    std::vector<std::unique_ptr<char[]>> bloecke;
    char *frei = nullptr;
    qsizetype rest = 0;
    qsizetype blockgroesse = qsizetype {64} * 1024;
    // The fields of rows too long for the compact form.
    std::deque<std::array<QByteArrayView, 7>> einzelfelder;

    char *platz(qsizetype bytes)
    {
        if (bytes > rest) {
            rest = std::max(blockgroesse, bytes);
            blockgroesse = std::min(2 * blockgroesse, qsizetype {4} * 1024 * 1024);
            bloecke.push_back(std::make_unique_for_overwrite<char[]>(std::size_t(rest)));
            frei = bloecke.back().get();
            speicher_vorbereiten(frei, std::size_t(rest));
        }
        char *const anfang = frei;
        frei += bytes;
        rest -= bytes;
        return anfang;
    }

    QByteArrayView lade(const QString &pfad)
    {
        if (!QFileInfo::exists(pfad))
            return {};
        journale.push_back(lies_journal(pfad));
        return journale.back();
    }
};

Journaldaten::Journaldaten()
    : speicher(std::make_unique<Speicher>())
{ }

Journaldaten::~Journaldaten() = default;

// A million rows are held at once: a third flag once grew the row to 32
// bytes, 15 MiB more at a million rows.
static_assert(sizeof(UnifiedRow) == 24);

// Builds the rows; a friend of UnifiedRow.
struct JournalLeser
{
    static void lies(QByteArrayView bytes, bool diktat, Journaldaten &ziel)
    {
        const auto anzahl = static_cast<std::size_t>(
            spalten(diktat ? Journal::Diktat : Journal::Punkte).kopf.size());
        Journalzeilen leser(bytes);
        std::vector<QByteArrayView> felder;
        while (leser.naechste(felder)) {
            if (felder.size() < anzahl)
                continue;
            UnifiedRow zeile;
            zeile.m_diktat = diktat;
            if (!an_ort_und_stelle(bytes, felder, anzahl, zeile))
                kopiere(felder, anzahl, zeile, *ziel.speicher);
            ziel.zeilen.push_back(zeile);
        }
    }

    // The common case: the fields stand one after the other in the journal.
    static bool an_ort_und_stelle(QByteArrayView bytes, const std::vector<QByteArrayView> &felder,
        std::size_t anzahl, UnifiedRow &zeile)
    {
        const char *const text = felder[0].data();
        for (std::size_t i = 0; i < anzahl; ++i) {
            const QByteArrayView feld = felder[i];
            // A quoted field lies in the reader's buffer, not in the journal.
            if (feld.data() < bytes.data() || feld.data() > bytes.data() + bytes.size()
                || (i > 0 && feld.data() != felder[i - 1].data() + felder[i - 1].size() + 1))
                return false;
            const qsizetype ende = feld.data() + feld.size() - text;
            if (ende > 0xFFFF)
                return false;
            zeile.m_ende[i] = std::uint16_t(ende);
        }
        zeile.m_text = text;
        return true;
    }

    static void kopiere(const std::vector<QByteArrayView> &felder, std::size_t anzahl,
        UnifiedRow &zeile, Journaldaten::Speicher &speicher)
    {
        qsizetype laenge = 0;
        for (std::size_t i = 0; i < anzahl; ++i)
            laenge += felder[i].size() + 1;
        if (laenge - 1 <= 0xFFFF) {
            char *const text = speicher.platz(laenge);
            char *p = text;
            for (std::size_t i = 0; i < anzahl; ++i) {
                std::memcpy(p, felder[i].data(), std::size_t(felder[i].size()));
                p += felder[i].size();
                zeile.m_ende[i] = std::uint16_t(p - text);
                *p++ = ';';
            }
            zeile.m_text = text;
            return;
        }
        std::array<QByteArrayView, 7> &einzeln = speicher.einzelfelder.emplace_back();
        for (std::size_t i = 0; i < anzahl; ++i) {
            char *const kopie = speicher.platz(felder[i].size());
            std::memcpy(kopie, felder[i].data(), std::size_t(felder[i].size()));
            einzeln[i] = QByteArrayView(kopie, felder[i].size());
        }
        zeile.m_text = reinterpret_cast<const char *>(einzeln.data());
        zeile.m_einzeln = true;
    }
};

namespace {

// Room for every row of the journal: at most one per line end.
std::size_t zeilen_hoechstens(QByteArrayView bytes)
{
    const auto lf = std::count(bytes.begin(), bytes.end(), '\n');
    return std::size_t(lf > 0 ? lf : std::count(bytes.begin(), bytes.end(), '\r')) + 1;
}

void platz_fuer(std::vector<UnifiedRow> &zeilen, std::size_t anzahl)
{
    zeilen.reserve(zeilen.size() + anzahl);
    speicher_vorbereiten(zeilen.data() + zeilen.size(), anzahl * sizeof(UnifiedRow));
}

// Writes the overview CSV on a thread of its own while the report is drawn.
class CsvSchreiber
{
public:
    CsvSchreiber(const std::vector<UnifiedRow> &zeilen, const QString &pfad)
    {
        try {
            m_thread = std::thread([this, &zeilen, pfad] { schreiben(zeilen, pfad); });
        } catch (const std::system_error &) { // no thread to be had: at once
            schreiben(zeilen, pfad);
        }
    }
    ~CsvSchreiber()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    CsvSchreiber(const CsvSchreiber &) = delete;
    CsvSchreiber &operator=(const CsvSchreiber &) = delete;

    // Waits for the file; throws what writing it threw, once.
    void warten()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_fehler)
            std::rethrow_exception(std::exchange(m_fehler, nullptr));
    }

private:
    void schreiben(const std::vector<UnifiedRow> &zeilen, const QString &pfad) noexcept
    {
        try {
            write_gesamt_csv(zeilen, pfad);
        } catch (...) {
            m_fehler = std::current_exception();
        }
    }

    std::exception_ptr m_fehler;
    std::thread m_thread;
};

} // namespace

void lies_journale(const QString &noten_pfad, const QString &diktat_pfad, Journaldaten &ziel)
{
    const QByteArrayView noten = ziel.speicher->lade(noten_pfad);
    const QByteArrayView diktat = ziel.speicher->lade(diktat_pfad);
    platz_fuer(ziel.zeilen, zeilen_hoechstens(noten) + zeilen_hoechstens(diktat));
    JournalLeser::lies(noten, false, ziel);
    JournalLeser::lies(diktat, true, ziel);
}

Uebersichtsergebnis erstelle_gesamtuebersicht(const QString &noten_pfad, const QString &diktat_pfad,
    const std::function<QString()> &gesamt_csv_ort, const std::function<QString()> &gesamt_pdf_ort,
    const std::function<QDateTime()> &uhr)
{
    Journaldaten daten;
    lies_journale(noten_pfad, diktat_pfad, daten);
    if (daten.zeilen.empty())
        return {Uebersichtsergebnis::Art::KeineDaten, {}};
    // The statistics do not depend on the order; in file order the rows
    // are read from memory one after the other.
    const Statistik stats = calc_stats(daten.zeilen);
    sortiere_zeilen(daten.zeilen);
    // The CSV is written beside the drawing of the report, and the report
    // replaces the earlier one only once the CSV stands. A failed CSV is
    // told before anything that failed in the report.
    CsvSchreiber csv(daten.zeilen, gesamt_csv_ort());
    try {
        const QString pdf_pfad = gesamt_pdf_ort();
        draw_gesamt_pdf(gruppiere(daten.zeilen), stats, pdf_pfad, uhr, [&csv] { csv.warten(); });
        return {Uebersichtsergebnis::Art::Fertig, pdf_pfad};
    } catch (...) {
        csv.warten();
        throw;
    }
}

Uebersichtsergebnis combine_csvs_and_export_pdf_grouped_by_student()
{
    return erstelle_gesamtuebersicht(get_noten_export_file(), get_diktat_export_file(),
        get_gesamt_csv_file, get_gesamt_pdf_file);
}

} // namespace zensomat
