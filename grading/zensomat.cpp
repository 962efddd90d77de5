#include "grading/zensomat.h"

#include "common/fehler.h"

using namespace Qt::StringLiterals;

namespace zensomat {

Zensomat::Zensomat(double max_p, const NotenSchluessel &schluessel)
    : max_p(max_p)
{
    setze_neuen_schluessel(schluessel);
}

void Zensomat::setze_neuen_schluessel(const NotenSchluessel &s)
{
    schluessel = s;
}

QString Zensomat::berechne(double punkte) const
{
    if (max_p == 0.0)
        throw Fehler(
            u"Die Maximalpunkte dürfen nicht 0 sein. Bitte die höchste erreichbare Punktzahl eintragen."_s);

    // Not rounded: a result a hair below a threshold counts below it.
    double proz = (punkte / max_p) * 100.0;
    if (!(proz < 100.0))
        proz = 100.0; // also catches a quotient that is not a number
    if (!(proz > 0.0))
        proz = 0.0;

    // Where the percentage lies in a band: 0 at its threshold, 1 at the next.
    const auto band = [proz](double unten, double oben) {
        const double spanne = (oben - unten > 1e-9) ? oben - unten : 1e-9;
        return (proz - unten) / spanne;
    };

    const auto &s = schluessel;
    // Grade 1's band reaches up to 100 % and is split once.
    if (proz >= s.at(1))
        return band(s.at(1), 100.0) >= 0.25 ? u"1"_s : u"1-"_s;
    for (int g = 2; g <= 5; ++g) {
        if (proz >= s.at(g)) {
            const double rel = band(s.at(g), s.at(g - 1));
            const QString note = QString::number(g);
            if (rel < 0.25)
                return note + u'-';
            return rel < 0.75 ? note : note + u'+';
        }
    }
    return u"6"_s;
}

} // namespace zensomat
