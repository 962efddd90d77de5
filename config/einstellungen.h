#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace zensomat {

// The settings of config.ini: an ordered table of sections, each an ordered
// table from key (lower case) to value. Section names keep their case.
class Einstellungen
{
public:
    using Abschnitt = QList<QPair<QString, QString>>;

    // The value, or a null QString when the section or key is missing.
    QString wert(const QString &abschnitt, const QString &schluessel) const;
    // Replaces the value, or appends section and key at the end.
    void setze(const QString &abschnitt, const QString &schluessel, const QString &wert);
    // Sets every key of every given section as setze() would, in time linear
    // in the number of keys.
    void uebernimm(const QList<QPair<QString, Abschnitt>> &abschnitte);

    const QList<QPair<QString, Abschnitt>> &abschnitte() const { return m_abschnitte; }

    bool operator==(const Einstellungen &) const = default;

private:
    QList<QPair<QString, Abschnitt>> m_abschnitte;
};

// Settings with section "paths" holding csv_dir and pdf_dir, both set to
// the given folder.
Einstellungen standard_einstellungen(const QString &app_ordner);

// Reads config.ini text into `ziel` by the reading rules. Throws a Fehler when
// the text is not a settings file the program understands (not UTF-8, a byte
// order mark, a key before any section, a section or key given twice, a line
// that is neither header, key line, comment nor blank); `ziel` is then unchanged.
void lies_ini(const QByteArray &daten, Einstellungen &ziel);

// The written form: "[section]", "key = value" lines, an empty line after
// each section, every line ended with `zeilenende`.
QByteArray ini_text(const Einstellungen &einstellungen, const QByteArray &zeilenende);

// Loads the settings from `ini_pfad`: writes the defaults when the file is
// missing; falls back to the defaults (leaving the file alone) when it cannot
// be read; an empty csv_dir or pdf_dir is set to `app_ordner` in memory only.
Einstellungen load_app_config(const QString &ini_pfad, const QString &app_ordner);
Einstellungen load_app_config();

// Writes the settings atomically; creates the folder. A file there that does
// not read as settings (the program ran with the defaults) is first kept
// beside as "<name>.bak", whose path is returned; otherwise the result is
// empty. Throws a Fehler, also when such a file cannot be kept.
QString save_app_config(const Einstellungen &cfg, const QString &ini_pfad);
QString save_app_config(const Einstellungen &cfg);

// The one settings object of the running program.
extern Einstellungen APP_CONFIG;

} // namespace zensomat
