#pragma once

#include "klassenarbeit/arbeit.h"
#include "klassenarbeit/auswertung.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// What the class test's printouts say in words and numbers, the same on the
// distribution sheet and on every slip.

namespace zensomat {

// A number as a German reads it: "46,5", "38"; with `stellen` decimals
// always ("2,86", "23,1").
QString druckzahl(double wert);
QString druckzahl(double wert, int stellen);

QString druckdatum(const QDate &datum);

// The colour of a base grade as the result display shows it (NOTENFARBEN),
// its components from 0 to 1.
struct Druckfarbe
{
    double rot;
    double gruen;
    double blau;
};
Druckfarbe notenfarbe(int grundnote);

// "Lernzielkontrolle", or the kind of dictation.
QString arbeitsart_text(const Klassenarbeit &arbeit);

// A base grade of the points key: its lowest percentage and the lowest
// points on the key's grid that earn it at the test's maximum, none when no
// step does. The points are those of the points key, from the same
// calculation (punkteschluessel), so a printout never disagrees with the key
// page or with a grade.
struct Schluesselstufe
{
    int note;
    double prozent;
    std::optional<double> ab_punkte;
};
std::vector<Schluesselstufe> schluesselstufen(const Klassenarbeit &arbeit);

// The key as one line: "1 ab 46,5 · 2 ab 38 · …" in points at the test's
// maximum, or for a dictation the most errors of each base grade,
// "1 bis 0,5 · 2 bis 2,5 · … · 6 darüber".
QString schluessel_zeile(const Klassenarbeit &arbeit);

// "31,5 von 40 Punkten (78,8 %)", or "4,5 Fehler bei 120 Wörtern".
QString ergebnis_text(const Klassenarbeit &arbeit, const Zeilenergebnis &ergebnis);

// The printing question's choices, remembered in config.ini (section
// "klassenarbeit"): the name list on the distribution sheet, and the class's
// anonymous distribution on the slips. Both off unless chosen.
bool notenspiegel_mit_namensliste(const Einstellungen &einstellungen);
void setze_notenspiegel_mit_namensliste(Einstellungen &einstellungen, bool ja);
bool rueckmeldung_mit_verteilung(const Einstellungen &einstellungen);
void setze_rueckmeldung_mit_verteilung(Einstellungen &einstellungen, bool ja);

// The printouts' files in the PDF folder, named as the test's file is:
// "Notenspiegel 2025-03-07 7b Mathematik.pdf"; a new print replaces the last.
QString notenspiegel_pdf_datei(const Klassenarbeit &arbeit);
QString rueckmeldungen_pdf_datei(const Klassenarbeit &arbeit);

} // namespace zensomat
