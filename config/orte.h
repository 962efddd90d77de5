#pragma once

#include <QString>

namespace zensomat {

// The resource folder with logo.png and changelog.txt: share/zensomat beside the
// program's bin folder, in the build tree as in an installed tree.
QString BASE_DIR();
QString LOGO_PATH();

// The application folder ~/.zensomat and the files that always live there.
// The home folder is read at each call, so tests can point HOME elsewhere.
QString CONFIG_DIR();
QString CONFIG_INI_FILE();
QString CONFIG_FILE();
QString DIKTAT_CONFIG_FILE();

} // namespace zensomat
