#pragma once

#include "sicherung/sicherungsdatei.h"

#include <QDate>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace zensomat {

// Adds the backup entries to the menu "Einstellungen": "Sicherung
// erstellen…", "Sicherung wiederherstellen…", the reminder's choices,
// "Schuljahr abschließen…" and "Archiv ansehen…". `daten_ersetzt` runs after
// a restore or a closed year replaced the data, so open screens start afresh.
void baue_sicherungsmenue(QMenu *menue, QWidget *root, const std::function<void()> &daten_ersetzt);

// Each entry's action: asks for the file and the password, does the slow
// work off the event loop behind a modal "Bitte warten…" window and reports
// through the message seam. The menu uses programm_grenzen(); tests pass
// the smallest.
void sicherung_erstellen(QWidget *root, Argon2Grenzen grenzen = programm_grenzen());
void sicherung_wiederherstellen(QWidget *root, const std::function<void()> &daten_ersetzt);
void schuljahr_abschliessen(QWidget *root, const std::function<void()> &daten_ersetzt,
    Argon2Grenzen grenzen = programm_grenzen());
void archiv_ansehen(QWidget *root);

// Shows the reminder beside the main window when a backup is due on `heute`.
// The note is never activated and takes no focus, so keys keep going to the
// field they were meant for.
void zeige_sicherungserinnerung(QWidget *root, QDate heute);

// The platform's file chooser: the chosen path, or an empty text when
// cancelled. While a function is set it answers instead (tests).
using Dateiwahl = std::function<QString(
    QWidget *eltern, const QString &titel, const QString &vorschlag, bool speichern)>;
void setze_dateiwahl(Dateiwahl wahl);

} // namespace zensomat
