#pragma once

#include <QCollator>
#include <QString>

namespace zensomat {

// German alphabetical order of names: ä sorts with a, ö with o, ü with u, ß as
// ss, case only breaks ties. The collator of the German locale gives it where
// the platform has German rules (Qt built with ICU has them on every
// machine); a collator without them (the POSIX fallback on a system without
// a German locale) sorts by code points, Ä after Z. Then the folded keys
// below take its place, so the order never depends on what is installed.
class Namensordnung
{
public:
    // The German collator where it knows German rules, else the folded keys.
    Namensordnung();
    // With `kollator` false always the folded keys (for the tests).
    explicit Namensordnung(bool kollator);

    // Negative, zero or positive, as a sorts before, with or after b. Only
    // equal texts compare equal.
    int vergleiche(const QString &a, const QString &b) const;

    bool nutzt_kollator() const { return m_kollator_gilt; }

private:
    QCollator m_kollator;
    bool m_kollator_gilt;
};

// Whether the collator sorts Ä with A and ß as ss.
bool kennt_deutsche_regeln(const QCollator &kollator);

// The text folded for German order: lower case, accents and umlaut dots
// dropped (ä -> a), ß -> ss.
QString deutscher_sortierschluessel(const QString &text);

} // namespace zensomat
