/*
 * Compile-time UTF-16 views of the version and application name strings.
 */
#pragma once

#include <QStringView>

namespace zensomat {

inline constexpr QStringView VERSION = u"1.6.1";
inline constexpr QStringView APP_NAME = u"Zensomat - Kreidora";

} // namespace zensomat
