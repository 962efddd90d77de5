#include "points/journal.h"

#include "app/kern/einstellungen.h"
#include "common/csv.h"
#include "common/dateien.h"
#include "common/text.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace zensomat {

void schreibe_csv_zeile(const QString &pfad, const QString &name, const QString &fach,
    double punkte, const QString &note, const QString &beschreibung)
{
    const bool neu = !QFileInfo::exists(pfad);
    const QString stempel = datum_stempel();
    QByteArray zeilen;
    if (neu)
        zeilen = csv_zeile(
            {u"Datum"_s, u"Name"_s, u"Fach"_s, u"Punkte"_s, u"Note"_s, u"Beschreibung"_s});
    zeilen += csv_zeile({stempel, name, fach, zahl_text(punkte), note, beschreibung});
    // Header and line go in one write, so a failure leaves no half file.
    haenge_an(pfad, zeilen);
}

void schreibe_csv_zeile(const QString &name, const QString &fach, double punkte,
    const QString &note, const QString &beschreibung)
{
    schreibe_csv_zeile(get_noten_export_file(), name, fach, punkte, note, beschreibung);
}

} // namespace zensomat
