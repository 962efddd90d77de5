#pragma once

#include <QString>

// The names the crash tests' helper writes. With `lang` every fourth is long,
// most over 4 KiB, so that a kill can land while the kernel writes a line
// page by page; it is made of very short lines, so the kill often lands
// right after a line end inside the quoted field. Every other one of the rest
// holds a line break and quotes.
inline QString schreiber_name(long i, bool lang)
{
    QString name = QStringLiteral("S%1").arg(i);
    if (lang && i % 4 == 2)
        return name + QStringLiteral("\r\n\"zweite\" Zeile");
    if (!lang || i % 4 != 0)
        return name;
    const qsizetype laenge = 2000 + (i * 37) % 12000;
    while (name.size() < laenge)
        name += QStringLiteral("\r\nxx");
    return name;
}

inline const QString SCHREIBER_FACH = QStringLiteral("Mathe");
inline const QString SCHREIBER_NOTE = QStringLiteral("3");
inline const QString SCHREIBER_BESCHREIBUNG = QStringLiteral("befriedigend (3)");
