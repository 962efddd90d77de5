#pragma once

// Backup, restore, the closed school year and the reminder: every file of the
// program's data in one encrypted file (sicherungsdatei.h), no widgets.

#include "config/einstellungen.h"
#include "results/uebersicht.h"
#include "sicherung/sicherungsdatei.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace zensomat {

// One file of the program's data: its name in a backup ("csv/noten_export.csv")
// and where it lies on this computer.
struct Datei
{
    QString name;
    QString pfad;
    bool journal = false; // counted by lines; emptied when the school year is closed
    bool mit_dem_jahr = false; // moved to the trash when the school year is closed
};

// A folder of the program's data whose every file is kept: its name in a
// backup ("klassenarbeiten") and where it lies on this computer.
struct Datenordner
{
    QString name;
    QString pfad;
    bool mit_dem_jahr = false; // its files go when the school year is closed
};

// The class lists (they stay) and the class tests (they go with the year).
QList<Datenordner> programmordner();

// The names of the journals inside a backup.
inline constexpr QStringView PUNKTEJOURNAL_NAME = u"csv/noten_export.csv";
inline constexpr QStringView DIKTATJOURNAL_NAME = u"csv/diktat_export.csv";

// config.ini and both tables from the application folder, the journals and
// the overview from the configured folders (which are created), and every
// regular "*.json" file in the folders of programmordner().
QList<Datei> programmdateien();

// "zensomat-sicherung-2027-01-15.zsi".
QString sicherungsname(QDate tag);

// Writes the existing files into one backup at `ziel` (whole or not at all),
// then reads it back and compares every file; a backup that does not read
// back is removed again. Throws a Fehler.
void erstelle_sicherung(const QString &ziel, const QList<Datei> &dateien, QByteArrayView passwort,
    Argon2Grenzen grenzen);

// Reads and checks a whole backup file (see entschluessele). Throws a Fehler,
// also for a file that is not a regular file or is over SICHERUNG_MAX_BYTES.
QList<GesicherteDatei> lies_sicherung(const QString &pfad, QByteArrayView passwort);

// A file's state as the restore list shows it.
struct Dateistand
{
    QDateTime geaendert;
    qint64 zeilen = -1; // journals only: lines after the header
};

// What a restore does to one file; a missing `neu` removes the file.
struct Ersetzung
{
    Datei datei;
    std::optional<Dateistand> alt;
    std::optional<Dateistand> neu;
};

// A restore: the backup checked and unpacked into a temporary folder inside
// `arbeitsordner` when built, nothing replaced until ausfuehren().
class Wiederherstellung
{
public:
    // Throws a Fehler (wrong password, a damaged or foreign file); nothing
    // is changed then. A config.ini from the backup keeps the folders of
    // `aktuell`, so settings and restored files agree on this computer. A
    // file of the backup in one of `ordner` ("klassen/klasse_7b.json") is
    // restored there also when this computer lacks it; a name that is no
    // plain "*.json" file name inside the folder is passed over.
    Wiederherstellung(const QString &sicherung, QByteArrayView passwort,
        const QList<Datei> &dateien, const QString &arbeitsordner, const Einstellungen &aktuell,
        const QList<Datenordner> &ordner = {});

    const QList<Ersetzung> &ersetzungen() const { return m_ersetzungen; }

    // Keeps every file it replaces in a folder named for `jetzt` inside the
    // working folder, whose path it returns, then replaces them. Interrupted
    // at any point (a kill included), the next vollende_wiederherstellung()
    // leaves either all old or all new files. `nach_schritt` is told after
    // each step (tests stop there). Throws a Fehler.
    QString ausfuehren(
        const QDateTime &jetzt, const std::function<void(int schritt)> &nach_schritt = {});

private:
    QString m_arbeitsordner;
    std::unique_ptr<QTemporaryDir> m_entpackt;
    QList<Ersetzung> m_ersetzungen;
};

// Finishes a restore that was interrupted after its files were all in place
// beside their targets; true when there was one. One interrupted earlier left
// only copies: its unpacked folder is removed, the files beside the targets
// are overwritten by the next restore. Run at start, before any file is read.
// Throws a Fehler.
bool vollende_wiederherstellung(const QString &arbeitsordner);

// Writes the archive of the year exactly as a backup and, only once it reads
// back, moves the journals and the files marked `mit_dem_jahr` (the class
// tests) to the trash; tables, settings and class lists stay. Throws a
// Fehler; the journals then stay as they were.
void schliesse_schuljahr(const QString &archiv, const QList<Datei> &dateien,
    QByteArrayView passwort, Argon2Grenzen grenzen);

// The combined overview of an archived year, CSV and report in `ordner`,
// built from the archive's journals alone. Throws a Fehler.
Uebersichtsergebnis baue_archivuebersicht(const QString &archiv, QByteArrayView passwort,
    const QString &ordner, const std::function<QDateTime()> &uhr = &QDateTime::currentDateTimeUtc);

// The reminder: days after the last backup, or nothing for "nie"; 30 unless
// the settings say otherwise.
inline constexpr int ERINNERUNG_STANDARD_TAGE = 30;
std::optional<int> erinnerung_tage(const Einstellungen &einstellungen);
void setze_erinnerung_tage(Einstellungen &einstellungen, std::optional<int> tage);
std::optional<QDate> letzte_sicherung(const Einstellungen &einstellungen);
void merke_sicherung(Einstellungen &einstellungen, QDate tag);

// The reminder's text, or nothing when no reminder is due. Without any
// backup it reminds only once there are journal lines to lose.
std::optional<QString> sicherungserinnerung(
    const Einstellungen &einstellungen, QDate heute, bool daten_vorhanden);

} // namespace zensomat
