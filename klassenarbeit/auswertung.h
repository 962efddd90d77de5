#pragma once

#include "grading/zensomat.h"
#include "klassenarbeit/arbeit.h"

#include <QString>

#include <array>
#include <vector>

namespace zensomat {

class Einstellungen;

// What a row's entry gives.
enum class Zeilenstand { Leer, Fehlt, Ungueltig, Bewertet };

struct Zeilenergebnis
{
    Zeilenstand stand = Zeilenstand::Leer;
    double wert = 0.0; // points or errors, when graded
    double prozent = 0.0; // points only
    QString note;
    int grundnote = 0;
    QString grund; // why a row is not graded
};

// Grades a whole test under its own key, row by row, with the grading rules
// of the single-paper screens: the points calculator against the test's six
// thresholds, or the error-limits lookup. A comma or a point is a decimal
// mark, "-" or "f" (or "fehlt") marks the student absent; a number that does
// not read, points above the maximum or below 0, and a negative error count
// give the row a reason and no grade.
class Bewerter
{
public:
    explicit Bewerter(const Klassenarbeit &arbeit);
    Zeilenergebnis bewerte(const QString &eingabe) const;

private:
    const Klassenarbeit &m_arbeit;
    Zensomat m_rechner;
};

std::vector<Zeilenergebnis> bewerte_arbeit(const Klassenarbeit &arbeit);

// The test's figures: the count per base grade 1 to 6 of the graded papers,
// handed in (graded), absent, not yet entered and not readable.
struct Arbeitsstatistik
{
    std::array<int, 6> anzahl {};
    int abgegeben = 0;
    int fehlend = 0;
    int offen = 0;
    int ungueltig = 0;
    int fuenf_und_sechs = 0;

    // Mean of the base grades; 0 without papers.
    double durchschnitt() const;
    // Share of grades 5 and 6 among the papers handed in, in per cent.
    double anteil_fuenf_sechs() const;
};

Arbeitsstatistik werte_aus(const std::vector<Zeilenergebnis> &ergebnisse);

// When a test must go to the head teacher: more than a third, more than
// 30 % or more than half of the papers handed in graded 5 or 6, or never.
enum class Genehmigungsregel { Drittel, Dreissig, Haelfte, Keine };
inline constexpr std::array<Genehmigungsregel, 4> GENEHMIGUNGSREGELN {Genehmigungsregel::Drittel,
    Genehmigungsregel::Dreissig, Genehmigungsregel::Haelfte, Genehmigungsregel::Keine};

// Compared in whole numbers, so 10 of 30 are not more than a third.
bool genehmigung_noetig(const Arbeitsstatistik &statistik, Genehmigungsregel regel);

// "mehr als ein Drittel" and so on, as the settings menu names the rule.
QString regel_text(Genehmigungsregel regel);
// "Mehr als ein Drittel der Arbeiten ist mit 5 oder 6 bewertet – Genehmigung
// erforderlich." and the like; empty for Keine.
QString genehmigungs_satz(Genehmigungsregel regel);

// The rule in config.ini: section "klassenarbeit", key "genehmigung"
// ("drittel", "30", "haelfte", "keine"). A missing or unknown value is
// "mehr als ein Drittel", the rule of most states.
Genehmigungsregel genehmigungsregel(const Einstellungen &einstellungen);
void setze_genehmigungsregel(Einstellungen &einstellungen, Genehmigungsregel regel);

} // namespace zensomat
