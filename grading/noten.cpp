#include "grading/noten.h"

#include <array>

using namespace Qt::StringLiterals;

namespace zensomat {

int grundnote(const QString &note)
{
    if (!note.isEmpty() && note.front() >= u'0' && note.front() <= u'9')
        return note.front().unicode() - u'0';
    return 6;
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
    const QString text = (g >= 1 && g <= 6) ? texte.at(static_cast<std::size_t>(g - 1)) : QString();
    return text + u" ("_s + note + u')';
}

} // namespace zensomat
