#pragma once

#include "config/version.h"

#include <QStringView>

#include <array>

namespace zensomat {

inline constexpr QStringView APP_NAME = u"Zensomat - Kreidora";

// The grade colours as 0xRRGGBB, for the result display and the report's
// distribution: green for 1 and 2, amber for 3 and 4, red for 5 and 6. The
// amber is #f9a825 darkened within its hue to 36 % lightness, so the large
// grade text keeps 3:1 against the window.
inline constexpr std::array<unsigned int, 3> NOTENFARBEN = {0x2E7D32, 0xB37005, 0xC62828};

} // namespace zensomat
