#include "grading/schluessel.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/zahlen.h"
#include "config/orte.h"
#include "grading/tabellendatei.h"

#include <QFileInfo>

#include <limits>

using namespace Qt::StringLiterals;

namespace zensomat {

bool ist_monoton_absteigend(const NotenSchluessel &schluessel)
{
    for (int g = 1; g <= 6; ++g) {
        if (!schluessel.contains(g))
            return false;
    }
    for (int g = 1; g <= 5; ++g) {
        if (!(schluessel.at(g) > schluessel.at(g + 1)))
            return false;
    }
    return true;
}

namespace {

NotenSchluessel lies_schluessel_datei(const QString &pfad)
{
    NotenSchluessel schluessel;
    // The later of two members for the same grade wins, also where they spell
    // it differently ("1", "01").
    for (const auto &[schl, wert] : lies_tabellen_mitglieder(lies_kleine_datei(pfad))) {
        const auto note = lies_ganzzahl(schl);
        if (note && *note >= std::numeric_limits<int>::min()
            && *note <= std::numeric_limits<int>::max()) {
            schluessel[static_cast<int>(*note)] = wert;
        } else if (!ist_ganzzahlform(schl)) {
            throw Fehler(u"Keine ganze Zahl"_s);
        }
        // A whole number too large for any grade plays no part: it is left out.
    }
    return schluessel;
}

} // namespace

NotenSchluessel lade_schluessel(const QString &pfad)
{
    if (!QFileInfo::exists(pfad))
        return DEFAULT_SCHLUESSEL;
    try {
        NotenSchluessel schluessel = lies_schluessel_datei(pfad);
        if (ist_monoton_absteigend(schluessel))
            return schluessel;
    } catch (const std::exception &) {
        // Whatever is wrong with the file, grading goes on with the built-in table.
    }
    return DEFAULT_SCHLUESSEL;
}

NotenSchluessel lade_schluessel()
{
    return lade_schluessel(CONFIG_FILE());
}

QByteArray schluessel_text(const NotenSchluessel &schluessel, const QByteArray &zeilenende)
{
    TabellenZeilen zeilen;
    for (const auto &[note, wert] : schluessel)
        zeilen.emplace_back(QString::number(note), wert);
    return tabellen_text(zeilen, zeilenende);
}

void speichere_schluessel(const NotenSchluessel &schluessel, const QString &pfad)
{
    lege_ordner_an(QFileInfo(pfad).absolutePath());
    schreibe_atomar(pfad, schluessel_text(schluessel, zeilenende()));
}

void speichere_schluessel(const NotenSchluessel &schluessel)
{
    speichere_schluessel(schluessel, CONFIG_FILE());
}

} // namespace zensomat
