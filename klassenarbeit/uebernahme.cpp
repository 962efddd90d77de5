/*
 * Turns a class test's graded rows into journal lines and keeps the journal and the test's own
 * record of them in step. The record holds the time stamped on the lines and the receipt of the
 * write; the receipt is what later comparisons, replacements and undo steps work from. Each change
 * goes to the journal first and then runs the caller's callback, so that a failing callback can be
 * answered by putting the journal back.
 */
#include "klassenarbeit/uebernahme.h"

#include "common/datum.h"
#include "common/fehler.h"
#include "common/zahlen.h"
#include "grading/noten.h"
#include "klassenarbeit/auswertung.h"

#include <QDateTime>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// Runs `weiter` after the journal was changed; should it throw, `zurueck`
// puts the journal back, and the message says whether that worked.
void oder_zurueck(const std::function<void()> &weiter, const std::function<void()> &zurueck)
{
    try {
        // Failure has to arrive as a Fehler, since that is the type that starts the way back.
        weiter();
    } catch (const Fehler &fehler) {
        try {
            zurueck();
        } catch (const Fehler &zurueck_fehler) {
            throw Fehler(u"%1\n\nDas Journal konnte nicht zurückgesetzt werden: %2"_s.arg(
                fehler.text(), zurueck_fehler.text()));
        }
        // Rethrows the caught exception itself, so the caller sees the original failure once the
        // journal is restored.
        throw;
    }
}

} // namespace

Journal journal_von(const Klassenarbeit &arbeit)
{
    return arbeit.art == Arbeitsart::Punkte ? Journal::Punkte : Journal::Diktat;
}

QList<QStringList> journalzeilen(const Klassenarbeit &arbeit, const QTime &zeit)
{
    // In UTC, so no change of the clocks moves or refuses the time.
    const QString stempel = datum_stempel(QDateTime(arbeit.datum, zeit, QTimeZone::utc()));
    const QString fach = arbeit.fach.isEmpty() ? u"-"_s : arbeit.fach;
    const std::vector<Zeilenergebnis> ergebnisse = bewerte_arbeit(arbeit);
    QList<QStringList> zeilen;
    for (std::size_t i = 0; i < ergebnisse.size(); ++i) {
        const Zeilenergebnis &e = ergebnisse.at(i);
        if (e.stand != Zeilenstand::Bewertet)
            continue;
        const QString &name = arbeit.zeilen.at(i).name;
        // Dictation lines have one column more, the kind of dictation, so the two forms are not
        // interchangeable.
        if (arbeit.art == Arbeitsart::Punkte)
            zeilen.append(
                {stempel, name, fach, zahl_text(e.wert), e.note, notenbeschreibung(e.note)});
        else
            zeilen.append({stempel, name, fach, arbeit.diktatart, zahl_text(e.wert), e.note,
                notenbeschreibung(e.note)});
    }
    return zeilen;
}

Uebernahmestand uebernahmestand(const Klassenarbeit &arbeit)
{
    if (!arbeit.uebernahme)
        return Uebernahmestand::Nicht;
    // The lines are rebuilt with the stored time; with another one the stamps would differ
    // although no grade had changed.
    return schrieb(arbeit.uebernahme->quittung, journalzeilen(arbeit, arbeit.uebernahme->zeit))
        ? Uebernahmestand::Aktuell
        : Uebernahmestand::Veraltet;
}

QString uebernahme_text(Uebernahmestand stand)
{
    switch (stand) {
    case Uebernahmestand::Nicht:
        return u"Nicht im Journal"_s;
    case Uebernahmestand::Aktuell:
        return u"Im Journal, aktuell"_s;
    case Uebernahmestand::Veraltet:
        break;
    }
    return u"Im Journal, seitdem geändert"_s;
}

void uebernimm(Klassenarbeit &arbeit, const QString &journalpfad, const QTime &jetzt,
    const std::function<void(const Klassenarbeit &)> &speichern)
{
    // All changes go into a copy. The caller's test is assigned only after speichern has returned,
    // so a throw leaves it as it was.
    Klassenarbeit neu = arbeit;
    if (!arbeit.uebernahme) {
        // Seconds are dropped, 10:42:37 becoming 10:42:00, and the same shortened time is both
        // stamped and stored.
        const QTime zeit(jetzt.hour(), jetzt.minute());
        const QList<QStringList> zeilen = journalzeilen(arbeit, zeit);
        if (zeilen.isEmpty())
            throw Fehler(u"Noch ist keine Arbeit bewertet: es gibt nichts zu übernehmen."_s);
        neu.uebernahme
            = Journaluebernahme {zeit, haenge_zeilen_an(journal_von(arbeit), journalpfad, zeilen)};
        oder_zurueck(
            [&] { speichern(neu); }, [&] { mache_rueckgaengig(neu.uebernahme->quittung); });
        arbeit = std::move(neu);
        return;
    }
    // Refers into arbeit, which is not touched before the last line, so the old receipt is still
    // there for the undo.
    const Journaluebernahme &alt = *arbeit.uebernahme;
    const QList<QStringList> zeilen = journalzeilen(arbeit, alt.zeit);
    const Quittung quittung = ersetze_zeilen(alt.quittung, zeilen);
    // With the record gone, the next take-over counts as a first one and appends with a new time.
    if (zeilen.isEmpty())
        neu.uebernahme.reset();
    else
        neu.uebernahme->quittung = quittung;
    // Uses the local receipt because the one in neu may just have been reset.
    oder_zurueck([&] { speichern(neu); }, [&] { setze_zurueck(quittung, alt.quittung); });
    arbeit = std::move(neu);
}

void nimm_aus_journal(const Klassenarbeit &arbeit, const std::function<void()> &danach)
{
    if (!arbeit.uebernahme)
        return danach();
    // Replacing by no lines removes them, and the receipt returned for that is what the undo
    // starts from.
    const Quittung leer = ersetze_zeilen(arbeit.uebernahme->quittung, {});
    oder_zurueck(danach, [&] { setze_zurueck(leer, arbeit.uebernahme->quittung); });
}

} // namespace zensomat
