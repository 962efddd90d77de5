#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zensomat {

// How many rows ahead a loop over sorted rows fetches them (vorladen).
inline constexpr std::size_t VORLAUF = 16;

// One row of the combined overview: seven texts in UTF-8, as read from a
// journal. A row is small (a million of them are read at once): it points at
// its journal fields, which lie one after the other in the Journaldaten that
// read them, and knows which journal they came from.
class UnifiedRow
{
public:
    QByteArrayView datum() const { return journalfeld(0); }
    QByteArrayView name() const { return journalfeld(1); }
    QByteArrayView fach() const { return oder(journalfeld(2), "-"); }
    QByteArrayView art() const
    {
        return m_diktat ? oder(journalfeld(3), "Diktat") : QByteArrayView("Lernzielkontrolle");
    }
    QByteArrayView punkte() const { return journalfeld(m_diktat ? 4 : 3); }
    QByteArrayView note() const { return journalfeld(m_diktat ? 5 : 4); }
    QByteArrayView beschreibung() const { return journalfeld(m_diktat ? 6 : 5); }

    // Asks the processor to fetch the row's text ahead of its use, VORLAUF
    // rows before it: sorted rows lie scattered over the journals, and
    // waiting for each one in turn takes longer than the work on it.
    void vorladen() const
    {
#if defined(__GNUC__)
        __builtin_prefetch(m_text);
#endif
    }

private:
    // Only the reader makes rows.
    friend struct JournalLeser;
    UnifiedRow() = default;

    static QByteArrayView oder(QByteArrayView feld, QByteArrayView ersatz)
    {
        return feld.isEmpty() ? ersatz : feld;
    }

    // Field i runs from one byte after the end of field i - 1 to m_ende[i];
    // a row too long for that keeps its fields as views elsewhere.
    QByteArrayView journalfeld(int i) const
    {
        if (m_einzeln)
            return reinterpret_cast<const QByteArrayView *>(m_text)[i];
        const int anfang = i == 0 ? 0 : m_ende[std::size_t(i) - 1] + 1;
        return QByteArrayView(m_text + anfang, m_ende[std::size_t(i)] - anfang);
    }

    const char *m_text = nullptr;
    std::array<std::uint16_t, 7> m_ende {};
    bool m_diktat = false;
    bool m_einzeln = false;
};

// The rows of both journals and the bytes their texts view. The journals are
// read whole, and a field is viewed where it stands; only rows with a
// quoted field, whose text differs from its bytes, are copied. Not copyable:
// the rows point into it.
struct Journaldaten
{
    Journaldaten();
    ~Journaldaten();
    Journaldaten(const Journaldaten &) = delete;
    Journaldaten &operator=(const Journaldaten &) = delete;

    std::vector<UnifiedRow> zeilen;

    // The journals and the copied fields; only the reader looks inside.
    struct Speicher;
    std::unique_ptr<Speicher> speicher;
};

// Appends the rows of both journals in file order, the points rows first;
// room for all rows is taken at once. A points row has at least 6 fields
// (date, name, subject, points, grade, description), a dictation row at
// least 7 (date, name, topic, kind, errors, grade, description). Each
// journal's first row is skipped whatever it holds, shorter rows too; an
// empty subject becomes "-", an empty kind "Diktat". A missing file adds
// nothing. Throws a Fehler when a file cannot be read or is not UTF-8.
void lies_journale(const QString &noten_pfad, const QString &diktat_pfad, Journaldaten &ziel);

struct Uebersichtsergebnis
{
    enum class Art { KeineDaten, Fertig };
    Art art;
    QString pdf_pfad; // when Fertig
};

// The whole overview: reads both journals, and unless they hold no row, sorts,
// writes the overview CSV, groups, counts and writes the report, the CSV on a
// second thread while the report is drawn. The output locations are asked
// for, the CSV's first, only once the journals hold rows (asking may create a
// folder). The report's date stamps come from `uhr`. Throws a Fehler, the
// CSV's first; a failure in the report leaves the CSV written, and a failed
// CSV leaves the earlier report.
Uebersichtsergebnis erstelle_gesamtuebersicht(const QString &noten_pfad, const QString &diktat_pfad,
    const std::function<QString()> &gesamt_csv_ort, const std::function<QString()> &gesamt_pdf_ort,
    const std::function<QDateTime()> &uhr = &QDateTime::currentDateTimeUtc);

// The same with the journals and outputs in the configured folders.
Uebersichtsergebnis combine_csvs_and_export_pdf_grouped_by_student();

} // namespace zensomat
