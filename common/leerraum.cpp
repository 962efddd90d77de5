#include "common/leerraum.h"

namespace zensomat {

bool ist_leerraum(char32_t z)
{
    return (z >= 0x09 && z <= 0x0D) || (z >= 0x1C && z <= 0x20) || z == 0x85 || z == 0xA0
        || z == 0x1680 || (z >= 0x2000 && z <= 0x200A) || z == 0x2028 || z == 0x2029 || z == 0x202F
        || z == 0x205F || z == 0x3000;
}

QString trimme(const QString &text)
{
    // Every white space character lies in the Basic Multilingual Plane, so a
    // surrogate never matches and the trim never splits a pair.
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && ist_leerraum(text.at(anfang).unicode()))
        ++anfang;
    while (ende > anfang && ist_leerraum(text.at(ende - 1).unicode()))
        --ende;
    return text.mid(anfang, ende - anfang);
}

} // namespace zensomat
