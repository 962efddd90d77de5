#pragma once

#include <QByteArrayView>
#include <QString>

namespace zensomat {

// The digit a grade string starts with ("2-" -> 2); 6 for anything else.
int grundnote(const QString &note);
// The same for a grade string as UTF-8 bytes, as a journal holds it.
int grundnote(QByteArrayView note);

// "gut (2-)": the base grade's text, then the grade string in parentheses.
// A base grade outside 1..6 has an empty text.
QString notenbeschreibung(const QString &note);

} // namespace zensomat
