#pragma once

#include "journal/journal.h"
#include "klassenarbeit/arbeit.h"

#include <QList>
#include <QStringList>
#include <QTime>

#include <functional>

namespace zensomat {

// The journal a test's lines go to: points or dictation.
Journal journal_von(const Klassenarbeit &arbeit);

// One ordinary journal line per graded row, in the rows' order, with the
// columns the single-paper screens write: dated with the test's date and
// `zeit`; points: Datum, Name, Fach, Punkte, Note, Beschreibung; dictation:
// Datum, Name, Thema, Art, Fehler, Note, Beschreibung. An empty subject or
// topic is "-", as there. Absent, empty and unreadable rows give no line.
QList<QStringList> journalzeilen(const Klassenarbeit &arbeit, const QTime &zeit);

// Whether a test is taken over, and whether the journal holds its lines as
// they are now.
enum class Uebernahmestand { Nicht, Aktuell, Veraltet };
Uebernahmestand uebernahmestand(const Klassenarbeit &arbeit);

// "Nicht im Journal" and so on, for the screen.
QString uebernahme_text(Uebernahmestand stand);

// Takes the test over into the journal at `journalpfad`: the first time its
// lines are appended in one write under the journal's lock, dated with the
// time `jetzt`; later, the lines it wrote are replaced where they stand by
// its lines as they are now (new ones among them, those of rows no longer
// graded gone) in one step, in whichever journal the first take-over wrote.
// Then `speichern` keeps the test with what it wrote; should that throw, the
// journal is put back as it was. Throws a Fehler and changes neither the
// journal nor `arbeit` when nothing is graded the first time, when any of the
// lines was changed or removed in the journal since, or a file cannot be
// written. When no line is left, the test is no longer taken over.
void uebernimm(Klassenarbeit &arbeit, const QString &journalpfad, const QTime &jetzt,
    const std::function<void(const Klassenarbeit &)> &speichern);

// Takes the test's lines out of the journal, exactly, then runs `danach`
// (which deletes the test); should that throw, the lines are put back.
// Throws a Fehler and changes nothing when any of the lines was changed or
// removed since.
void nimm_aus_journal(const Klassenarbeit &arbeit, const std::function<void()> &danach);

} // namespace zensomat
