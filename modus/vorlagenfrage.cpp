/*
 * Looks up a preset of grade limits by name, or computes the linear one from a percentage the
 * teacher types in.
 */
#include "modus/vorlagenfrage.h"

#include "common/fehler.h"
#include "common/zahlen.h"
#include "grading/punkteschluessel.h"
#include "ui/meldungen.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace zensomat {

std::optional<NotenSchluessel> frage_vorlage(QWidget *eltern, const QString &name)
{
    // A number that does not read surfaces as a Fehler, so the try spans question and computation,
    // and the caller sees only nullopt.
    try {
        if (name != VORLAGE_LINEAR)
            return vorlage(name);
        const auto eingabe = frage_eingabe(eltern, u"Linear"_s,
            u"Ab wie viel Prozent gibt es die Note 4? Die Noten 1 bis 4 liegen dann "
            "gleichmäßig bis 100 %, die 5 beginnt bei der Hälfte."_s);
        if (!eingabe)
            return std::nullopt;
        return lineare_vorlage(lies_dezimal(*eingabe));
    } catch (const Fehler &fehler) {
        zeige_fehler(eltern, fehler.text());
        return std::nullopt;
    }
}

} // namespace zensomat
