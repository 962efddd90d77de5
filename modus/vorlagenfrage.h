#pragma once

#include "grading/schluessel.h"

#include <optional>

class QString;
class QWidget;

namespace zensomat {

// The values of the percentage table's preset `name`. "Linear" first asks for
// the pass mark; nothing when the teacher cancels it, or when the answer does
// not read (said in an error box), so the fields stay as they are.
std::optional<NotenSchluessel> frage_vorlage(QWidget *eltern, const QString &name);

} // namespace zensomat
