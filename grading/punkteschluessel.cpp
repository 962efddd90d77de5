/*
 * Derives printable tables from the grading rules: the lowest points for each grade, ready-made
 * percentage tables, and error limits scaled to a word count. The points table is not worked out
 * by inverting the percentages; it searches a grid of points and asks the calculator for the grade
 * at each point it tries.
 */
#include "grading/punkteschluessel.h"

#include "common/fehler.h"
#include "grading/zensomat.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace zensomat {

// The order carries meaning: the position in this list is the rank by which punkteschluessel()
// compares grades, a smaller index being better.
const QStringList NOTEN_MIT_TENDENZ = {u"1"_s, u"1-"_s, u"2+"_s, u"2"_s, u"2-"_s, u"3+"_s, u"3"_s,
    u"3-"_s, u"4+"_s, u"4"_s, u"4-"_s, u"5+"_s, u"5"_s, u"5-"_s, u"6"_s};

// The last entry is offered by name but has no fixed table: vorlage() throws for it, since
// lineare_vorlage() needs a pass mark.
const QStringList VORLAGEN = {u"Standard"_s, u"IHK"_s, u"4 ab 50 %"_s, VORLAGE_LINEAR};

namespace {

// Beyond this the grid would no longer hold exact half points.
constexpr double GROESSTES_MAXIMUM = 1e12;

} // namespace

double punkteschritt(double max_p)
{
    return max_p >= 60.0 ? 1.0 : 0.5;
}

std::vector<PunkteZeile> punkteschluessel(double max_p, const NotenSchluessel &schluessel)
{
    // Written as a negation so that NaN is refused too; the next test likewise stops infinity.
    if (!(max_p > 0.0))
        throw Fehler(u"Die Maximalpunkte müssen größer als 0 sein."_s);
    if (!(max_p <= GROESSTES_MAXIMUM))
        throw Fehler(u"Die Maximalpunkte sind zu groß für einen Punkteschlüssel."_s);

    const double schritt = punkteschritt(max_p);
    // A maximum of 22.3 has a step of 0.5 and 44 as its last step, which is 22.0. As that is below
    // 22.3, the maximum is added as candidate 45, making 46 candidates with 0.
    const auto letzter_schritt = static_cast<qint64>(std::floor(max_p / schritt));
    // The maximum itself is a candidate too when it lies between two steps.
    const bool maximum_extra = static_cast<double>(letzter_schritt) * schritt < max_p;
    const qint64 anzahl = letzter_schritt + 1 + (maximum_extra ? 1 : 0);
    const auto punkte
        = [&](qint64 k) { return k <= letzter_schritt ? static_cast<double>(k) * schritt : max_p; };

    const Zensomat rechner(max_p, schluessel);
    const auto rang
        = [&](qint64 k) { return NOTEN_MIT_TENDENZ.indexOf(rechner.berechne(punkte(k))); };

    // More points never give a worse grade, so for each grade the first
    // candidate that earns it or better is found by halving.
    std::vector<PunkteZeile> zeilen;
    for (qsizetype i = 0; i < NOTEN_MIT_TENDENZ.size(); ++i) {
        // Candidates before unten are worse than grade i, those from oben on earn it or better.
        // The loop ends where the two meet.
        qint64 unten = 0;
        qint64 oben = anzahl; // no candidate reaches grade i or better
        while (unten < oben) {
            const qint64 mitte = unten + (oben - unten) / 2;
            if (rang(mitte) <= i)
                oben = mitte;
            else
                unten = mitte + 1;
        }
        PunkteZeile zeile {NOTEN_MIT_TENDENZ.at(i), std::nullopt};
        // The candidate found may already earn a better grade, and then row i stays without
        // points. A maximum of 1 has just the candidates 0, 0.5 and 1, so at least 12 of the 15
        // rows stay empty.
        if (unten < anzahl && rang(unten) == i)
            zeile.ab_punkte = punkte(unten);
        zeilen.push_back(zeile);
    }
    return zeilen;
}

NotenSchluessel vorlage(const QString &name)
{
    if (name == u"Standard"_s)
        return DEFAULT_SCHLUESSEL;
    if (name == u"IHK"_s)
        return {{1, 92.0}, {2, 81.0}, {3, 67.0}, {4, 50.0}, {5, 30.0}, {6, 0.0}};
    if (name == u"4 ab 50 %"_s)
        return lineare_vorlage(50.0);
    throw Fehler(u"Unbekannte Vorlage „%1“."_s.arg(name));
}

NotenSchluessel lineare_vorlage(double bestehensgrenze)
{
    // Both ends are excluded because limits would coincide: 100 would put grades 1 to 4 on one
    // value, 0 would do so for grades 4 to 6.
    if (!(bestehensgrenze > 0.0 && bestehensgrenze < 100.0))
        throw Fehler(u"Die Grenze für die Note 4 muss zwischen 0 und 100 % liegen."_s);
    // A pass mark of 60 gives a spacing of 10 and the limits 90, 80, 70, 60, 30 and 0.
    const double abstand = (100.0 - bestehensgrenze) / 4.0;
    return {
        {1, bestehensgrenze + 3.0 * abstand},
        {2, bestehensgrenze + 2.0 * abstand},
        {3, bestehensgrenze + abstand},
        {4, bestehensgrenze},
        {5, bestehensgrenze / 2.0},
        {6, 0.0},
    };
}

DiktatGrenzen pro_100_woerter(int woerter)
{
    if (woerter < 1)
        throw Fehler(u"Die Wortzahl muss mindestens 1 sein."_s);
    DiktatGrenzen grenzen;
    // Doubling, rounding and halving gives half errors: 0.5 at 150 words is 0.75, doubled 1.5,
    // rounded 2, so 1.0. Short texts make limits equal: at 10 words grades 1 to 2 all get 0, and
    // the lookup then gives the earliest, "1".
    for (const auto &[note, max_fehler] : DIKTAT_DEFAULT)
        grenzen.emplace_back(note, std::round(max_fehler * woerter / 100.0 * 2.0) / 2.0);
    return grenzen;
}

} // namespace zensomat
