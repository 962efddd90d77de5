#include "grading/diktat.h"

#include "common/dateien.h"
#include "config/orte.h"

#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace zensomat {

const DiktatGrenzen DIKTAT_DEFAULT {
    {u"1"_s, 0.0},
    {u"1-"_s, 0.5},
    {u"2+"_s, 1.0},
    {u"2"_s, 2.0},
    {u"2-"_s, 2.5},
    {u"3+"_s, 3.0},
    {u"3"_s, 5.5},
    {u"3-"_s, 6.5},
    {u"4+"_s, 7.0},
    {u"4"_s, 9.5},
    {u"4-"_s, 10.5},
    {u"5+"_s, 11.5},
    {u"5"_s, 14.5},
    {u"5-"_s, 15.5},
    {u"6"_s, 16.0},
};

DiktatGrenzen lade_diktat_schluessel(const QString &pfad)
{
    if (!QFileInfo::exists(pfad))
        return DIKTAT_DEFAULT;
    try {
        DiktatGrenzen grenzen;
        QHash<QString, std::size_t> stelle;
        for (auto &[note, wert] : lies_tabellen_mitglieder(lies_kleine_datei(pfad))) {
            const auto it = stelle.constFind(note);
            if (it != stelle.cend()) {
                grenzen[*it].second = wert;
            } else {
                stelle.insert(note, grenzen.size());
                grenzen.emplace_back(std::move(note), wert);
            }
        }
        return grenzen;
    } catch (const std::exception &) {
        // Whatever is wrong with the file, grading goes on with the built-in table.
        return DIKTAT_DEFAULT;
    }
}

DiktatGrenzen lade_diktat_schluessel()
{
    return lade_diktat_schluessel(DIKTAT_CONFIG_FILE());
}

void speichere_diktat_schluessel(const DiktatGrenzen &grenzen, const QString &pfad)
{
    lege_ordner_an(QFileInfo(pfad).absolutePath());
    schreibe_atomar(pfad, tabellen_text(grenzen, zeilenende()));
}

void speichere_diktat_schluessel(const DiktatGrenzen &grenzen)
{
    speichere_diktat_schluessel(grenzen, DIKTAT_CONFIG_FILE());
}

QString diktat_note_von_fehlern(double fehler, const DiktatGrenzen &grenzen)
{
    // The same as walking the rows stably sorted by limit and taking the first
    // that the count does not exceed, without a sort that a NaN limit would
    // upset.
    const std::pair<QString, double> *beste = nullptr;
    for (const auto &zeile : grenzen) {
        if (fehler <= zeile.second && (!beste || zeile.second < beste->second))
            beste = &zeile;
    }
    return beste ? beste->first : u"6"_s;
}

} // namespace zensomat
