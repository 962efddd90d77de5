#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace zensomat {

// Asks before a printout, with one choice beside the question that starts
// as last made: "Drucken" (the default) prints with the choice as ticked,
// "Abbrechen" or Escape prints nothing. Under the message seam the question
// goes there as a yes/no question, and the choice stays as it was given.
std::optional<bool> frage_druck(
    QWidget *eltern, const QString &titel, const QString &text, const QString &wahl, bool vorgabe);

} // namespace zensomat
