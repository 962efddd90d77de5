/*
 * Reduces a grade string to its leading digit and turns that into the German wording. Both
 * overloads share one rule, so text from the screen and bytes from a journal give the same result.
 */
#include "grading/noten.h"

#include <array>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

int grundnote_von(char16_t erstes)
{
    // Only the first character decides: "2-" gives 2, "0" gives 0 and "x" gives 6.
    return erstes >= u'0' && erstes <= u'9' ? erstes - u'0' : 6;
}

} // namespace

int grundnote(const QString &note)
{
    return note.isEmpty() ? 6 : grundnote_von(note.front().unicode());
}

int grundnote(QByteArrayView note)
{
    // A byte of a multi-byte character is never an ASCII digit.
    return note.isEmpty() ? 6 : grundnote_von(static_cast<unsigned char>(note.front()));
}

QString notenbeschreibung(const QString &note)
{
    static const std::array<QString, 6> texte = {
        u"sehr gut"_s,
        u"gut"_s,
        u"befriedigend"_s,
        u"ausreichend"_s,
        u"mangelhaft"_s,
        u"ungenügend"_s,
    };
    const int g = grundnote(note);
    // The test keeps the index within the six texts; "7" has none and becomes " (7)".
    const QString text = (g >= 1 && g <= 6) ? texte.at(static_cast<std::size_t>(g - 1)) : QString();
    return text + u" ("_s + note + u')';
}

} // namespace zensomat
