#pragma once

#include "grading/schluessel.h"

#include <QString>

namespace zensomat {

// The points calculator, built for one calculation.
class Zensomat
{
public:
    Zensomat(double max_p, const NotenSchluessel &schluessel);

    // Takes a copy of the table; later changes to `s` do not reach it.
    void setze_neuen_schluessel(const NotenSchluessel &s);

    // The grade string for the achieved points, "1" .. "6" with tendency.
    // Throws a Fehler when the maximum is zero.
    QString berechne(double punkte) const;

    double max_p;
    NotenSchluessel schluessel;
};

} // namespace zensomat
