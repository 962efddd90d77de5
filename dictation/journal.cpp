/*
 * Connects the dictation screen to the shared journal code: grades are appended at the configured
 * path, and the distribution is counted afresh from the whole file on each call.
 */
#include "dictation/journal.h"

#include "config/orte.h"
#include "grading/noten.h"

namespace zensomat {

Quittung diktat_csv_zeile(const QString &name, const QString &thema, const QString &art,
    double fehler, const QString &note, const QString &beschreibung)
{
    return diktat_csv_zeile(get_diktat_export_file(), name, thema, art, fehler, note, beschreibung);
}

DiktatSpiegel zaehle_diktat_noten(const QString &pfad)
{
    const auto note_feld = static_cast<std::size_t>(spalten(Journal::Diktat).note);
    const QByteArray bytes = lies_journal(pfad);
    DiktatSpiegel spiegel;
    // The fields are views that own no bytes, so the buffer must outlive the loop.
    Journalzeilen zeilen(bytes);
    std::vector<QByteArrayView> felder;
    while (zeilen.naechste(felder)) {
        // Guards the index below: with the grade in the sixth field, a row of five is skipped and
        // does not raise the total.
        if (felder.size() <= note_feld)
            continue;
        const int note = grundnote(felder[note_feld]);
        ++spiegel.gesamt;
        if (note >= 1 && note <= 6)
            ++spiegel.anzahl[static_cast<std::size_t>(note - 1)];
    }
    return spiegel;
}

} // namespace zensomat
