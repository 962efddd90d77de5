#pragma once

#include "grading/diktat.h"
#include "grading/schluessel.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zensomat {

// The 15 grade strings the points calculator gives, best first.
extern const QStringList NOTEN_MIT_TENDENZ;

// One row of the points key: a grade string and the lowest points on the
// key's grid that earn it; none when no step of the grid does.
struct PunkteZeile
{
    QString note;
    std::optional<double> ab_punkte;
};

// The grid of the key: half points, whole points from a maximum of 60 on.
double punkteschritt(double max_p);

// For each of the 15 grade strings, the lowest achieved points on the grid
// from 0 to the maximum that earn it. Every row is asked of the calculator
// itself, so the key cannot disagree with a calculation. Throws a Fehler for
// a maximum that is not above 0 or too large for a table on paper.
std::vector<PunkteZeile> punkteschluessel(double max_p, const NotenSchluessel &schluessel);

// The ready-made percentage tables the dialog offers, by their names.
extern const QStringList VORLAGEN;
inline const QString VORLAGE_LINEAR = QStringLiteral("Linear");

// The table of a named preset other than "Linear". Throws a Fehler for an
// unknown name.
NotenSchluessel vorlage(const QString &name);

// Grades 1 to 4 evenly spaced from the pass mark (grade 4) up to 100 %, grade
// 5 from half the pass mark, grade 6 from 0. A pass mark of 50 gives the
// "4 ab 50 %" table. Throws a Fehler unless 0 < pass mark < 100.
NotenSchluessel lineare_vorlage(double bestehensgrenze);

// The built-in error limits scaled to a dictation of `woerter` words (they
// are meant for 100), each rounded to the nearest half error. Throws a Fehler
// for a word count below 1.
DiktatGrenzen pro_100_woerter(int woerter);

} // namespace zensomat
