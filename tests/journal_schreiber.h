#pragma once

#include <QString>

// The names the crash tests' helper writes. With `lang` every fourth is long,
// most over 4 KiB, so that a kill can land while the kernel writes a line
// page by page.
inline QString schreiber_name(long i, bool lang)
{
    const QString name = QStringLiteral("S%1").arg(i);
    return lang && i % 4 == 0 ? name + QString(qsizetype(2000 + (i * 37) % 12000), u'x') : name;
}

inline const QString SCHREIBER_FACH = QStringLiteral("Mathe");
inline const QString SCHREIBER_NOTE = QStringLiteral("3");
inline const QString SCHREIBER_BESCHREIBUNG = QStringLiteral("befriedigend (3)");
