#pragma once

#include "config/einstellungen.h"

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
// The class lists' folder "klassen" and the class tests' "klassenarbeiten".
QString klassen_ordner();
QString arbeiten_ordner();

// The output files. Each call reads its folder from APP_CONFIG (the application
// folder when the key is missing), creates the folder and joins the file name.
// Throws a Fehler when the folder cannot be created.
QString get_noten_export_file();
QString get_diktat_export_file();
QString get_gesamt_csv_file();
QString get_gesamt_pdf_file();
// The printable keys, in the PDF folder; each print replaces the last.
QString get_punkteschluessel_pdf_file();
QString get_fehlergrenzen_pdf_file();
// A file of that name in the PDF folder, for the class test's printouts.
QString get_pdf_file(const QString &name);

// Stores the two folder texts in section "paths" of `cfg`, trimmed; an empty
// or blank text stores the application folder instead.
void setze_speicherorte(
    Einstellungen &cfg, const QString &csv_dir, const QString &pdf_dir, const QString &app_ordner);

} // namespace zensomat
