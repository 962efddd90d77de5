#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace zensomat {

// How long an append or an undo waits for another running copy that holds the
// journal's lock.
inline constexpr int JOURNAL_SPERRFRIST_MS = 2000;

// The steps of taking a journal's lock, for tests that hold a writer there.
enum class Sperrschritt {
    Geoeffnet, // the lock file is open, not yet locked
    Gesperrt, // the lock is held; the journal is not yet read
    Freigegeben, // the lock is about to be let go
};
// Runs `haken` at each step of every lock taken from now on (empty: none).
void setze_sperrhaken(std::function<void(Sperrschritt)> haken);

// Holds the lock beside the journal at `pfad` (`pfad` + ".lock") while it
// lives, waiting up to JOURNAL_SPERRFRIST_MS for another running copy that
// holds it. Throws a Fehler saying the lock could not be had, or why its file
// could not be made.
class Journalsperre
{
public:
    explicit Journalsperre(const QString &pfad);
    ~Journalsperre();
    Journalsperre(const Journalsperre &) = delete;
    Journalsperre &operator=(const Journalsperre &) = delete;

private:
    struct Halter;
    std::unique_ptr<Halter> m_halter;
};

} // namespace zensomat
