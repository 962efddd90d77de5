#pragma once

#include "grading/tabellendatei.h"

#include <QString>
#include <QStringList>

namespace zensomat {

// Grade string -> highest error count that still earns it, in the table's own
// order: the order of the default or of the file. That order is what the
// dialog and the info line show, and it breaks ties in the lookup. A loaded
// table is not tested: any keys, values and order, and no rows at all, are
// accepted.
using DiktatGrenzen = TabellenZeilen;

extern const DiktatGrenzen DIKTAT_DEFAULT;

// The kinds of dictation a teacher chooses from, as the journal names them.
inline const QStringList DIKTAT_ARTEN = {
    QStringLiteral("klassisches Diktat"),
    QStringLiteral("Umdrehdiktat"),
    QStringLiteral("Schleichdiktat"),
    QStringLiteral("Hördiktat"),
    QStringLiteral("anderes"),
};

// Never fails: a missing, unreadable or malformed file gives the default
// table. A key given twice keeps its first place and its last value.
DiktatGrenzen lade_diktat_schluessel(const QString &pfad);
DiktatGrenzen lade_diktat_schluessel();

// Writes the table atomically in table order, creating the folder. Throws a
// Fehler.
void speichere_diktat_schluessel(const DiktatGrenzen &grenzen, const QString &pfad);
void speichere_diktat_schluessel(const DiktatGrenzen &grenzen);

// The grade of the lowest limit the count does not exceed; among equal limits
// the earlier row. "6" when the count exceeds every limit.
QString diktat_note_von_fehlern(double fehler, const DiktatGrenzen &grenzen);

} // namespace zensomat
