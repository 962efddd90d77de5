#pragma once

#include "results/uebersicht.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace zensomat {

// The name's sort key: its Unicode lower case in UTF-8 (klein_utf8).
QByteArray sortier_name(QByteArrayView name);

// Sorts by sortier_name, then by parse_date_safe of the date; stable.
void sortiere_zeilen(std::vector<UnifiedRow> &zeilen);

// The rows of one exact name, in sorted order.
struct Gruppe
{
    QByteArrayView name;
    std::vector<const UnifiedRow *> zeilen;
};

// Groups sorted rows by their exact name. Names equal but for case form
// separate groups, in the order of their first rows.
std::vector<Gruppe> gruppiere(const std::vector<UnifiedRow> &sortiert);

} // namespace zensomat
