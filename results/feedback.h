#pragma once

#include <QByteArray>
#include <QString>

namespace zensomat {

// The feedback mailbox of the program's maker.
inline constexpr QStringView FEEDBACK_EMPFAENGER = u"feedback@kreidora.de";

// UTF-8 bytes with every byte but ASCII letters, digits and "_.-~/" written
// as %XX in upper-case hex: a blank is %20, never "+".
QByteArray prozent_kodiert(const QString &text);

// "mailto:{empfaenger}?subject={subject}&body={body}" with the subject
// "Feedback / Fehlerbericht – Zensomat v{VERSION}" and the prepared body.
QByteArray feedback_adresse();

} // namespace zensomat
