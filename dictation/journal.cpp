#include "dictation/journal.h"

#include "app/kern/einstellungen.h"
#include "common/csv.h"
#include "common/dateien.h"
#include "common/fehler.h"
#include "common/text.h"
#include "grading/noten.h"

#include <QDir>

#include <vector>

using namespace Qt::StringLiterals;

namespace zensomat {

void diktat_csv_zeile(const QString &pfad, const QString &name, const QString &thema,
    const QString &art, double fehler, const QString &note, const QString &beschreibung)
{
    haenge_journal_zeile_an(pfad,
        {u"Datum"_s, u"Name"_s, u"Diktat-Thema"_s, u"Art"_s, u"Fehler"_s, u"Note"_s,
            u"Beschreibung"_s},
        {datum_stempel(), name, thema, art, zahl_text(fehler), note, beschreibung});
}

void diktat_csv_zeile(const QString &name, const QString &thema, const QString &art, double fehler,
    const QString &note, const QString &beschreibung)
{
    diktat_csv_zeile(get_diktat_export_file(), name, thema, art, fehler, note, beschreibung);
}

DiktatSpiegel zaehle_diktat_noten(const QString &pfad)
{
    const QByteArray daten = lies_datei(pfad);
    if (!ist_utf8(daten))
        throw Fehler(u"Die Datei „%1“ ist nicht in UTF-8 geschrieben."_s.arg(
            QDir::toNativeSeparators(pfad)));

    DiktatSpiegel spiegel;
    CsvLeser leser(daten);
    // Fields are looked at where they stand: a journal may hold a million rows.
    std::vector<QByteArrayView> felder;
    leser.naechste(felder); // the header line, whatever it holds
    while (leser.naechste(felder)) {
        if (felder.size() < 6)
            continue;
        const int note = grundnote(felder[5]);
        ++spiegel.gesamt;
        if (note >= 1 && note <= 6)
            ++spiegel.anzahl[static_cast<std::size_t>(note - 1)];
    }
    return spiegel;
}

} // namespace zensomat
