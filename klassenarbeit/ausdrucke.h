#pragma once

#include "klassenarbeit/arbeit.h"
#include "klassenarbeit/auswertung.h"

#include <QString>

// What a teacher prints after a class test, drawn on A4 through the PDF
// writer; each is written through a temporary file renamed over `pfad`, so a
// failure leaves an earlier print as it was. Names print as typed, in any
// script. Both throw a Fehler.

namespace zensomat {

// The distribution sheet, one page without any name, to post or to show the
// head teacher: the test, its key in force, the distribution with its bars,
// the average, handed in and absent, the share of 5 and 6 and, where the
// approval rule applies, its sentence with lines for the head teacher's
// date and signature. With the name list a second page (and more for a
// large course) gives every student's points and grade.
void schreibe_notenspiegel_pdf(const Klassenarbeit &arbeit, Genehmigungsregel regel,
    bool mit_namensliste, const QString &pfad);

// A result slip (A6) for every student who handed in, four to an A4 page in
// the class's order, with thin cut marks between them: name, class, subject,
// date, the result and grade in the grade's colour, the key as one line, the
// teacher's remark and, when chosen, the class's distribution without names
// and its average. Throws a Fehler when no paper is graded yet.
void schreibe_rueckmeldungen_pdf(
    const Klassenarbeit &arbeit, bool mit_verteilung, const QString &pfad);

} // namespace zensomat
