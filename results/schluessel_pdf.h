#pragma once

#include "grading/diktat.h"
#include "grading/schluessel.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace zensomat {

// A key page to staple to a test: a title, a few lines about the test, and a
// table of grade, description and one value per grade.
struct SchluesselSeite
{
    QString titel;
    QStringList kopfzeilen;
    QString wertspalte;
    std::vector<std::pair<QString, QString>> zeilen; // grade string, value
};

// The points key for the maximum: the lowest points of each grade.
SchluesselSeite punkteschluessel_seite(
    const QString &fach, double max_p, const NotenSchluessel &schluessel, QDate datum);

// The dictation limits: the highest error count of each grade, in table order.
SchluesselSeite fehlergrenzen_seite(const DiktatGrenzen &grenzen, QDate datum);

// Draws the page on A4 (further pages when the table is longer) through a
// temporary file renamed over `pfad`. Throws a Fehler.
void schreibe_schluessel_pdf(const SchluesselSeite &seite, const QString &pfad);

} // namespace zensomat
