#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zensomat {

struct SchluesselSeite;

// The operations of the "📋 Übersicht" menu that both mode screens share.
// Each catches the failures of its own work and reports them in a box; none
// throws. `eltern` is the screen, `besitzer` the content area that owns the
// windows the screen opens.

// The changelog file in a window of its own.
void zeige_changelog(QWidget *besitzer, const QString &pfad);

// Hands the feedback e-mail to the user's mail program.
void zeige_feedback_dialog(QWidget *eltern);

// Where a screen's journal lies; creates its folder, may throw a Fehler.
using Ort = QString (*)();

// Opens the journal with its default application.
void oeffne_csv(QWidget *eltern, Ort journal);

// Moves the journal to the trash after a question; deletes it where the
// system has no trash.
void csv_loeschen(QWidget *eltern, Ort journal);

// Builds the combined overview of both journals and opens its report.
void gesamtuebersicht(QWidget *eltern);

// Writes a key page into the PDF folder and opens it. `seite` builds the
// page and may throw a Fehler, which is shown in the error box.
void drucke_schluessel(QWidget *eltern, const std::function<SchluesselSeite()> &seite, Ort ort);

// Moves the overview CSV, the overview PDF and both journals to the trash
// after a question, or deletes them where the system has no trash.
void gesamtuebersicht_loeschen(QWidget *eltern);

} // namespace zensomat
