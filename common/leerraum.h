#pragma once

#include <QString>

namespace zensomat {

// White space as the program understands it (a wider set than QChar::isSpace).
bool ist_leerraum(char32_t zeichen);

// Removes white space from both ends.
QString trimme(const QString &text);

} // namespace zensomat
