/*
 * Builds a mail link that opens a prepared feedback message: subject and body pass through
 * prozent_kodiert and are joined to the fixed recipient.
 */
#include "results/feedback.h"

#include "config/konstanten.h"

using namespace Qt::StringLiterals;

namespace zensomat {

QByteArray prozent_kodiert(const QString &text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    QByteArray kodiert;
    for (const char zeichen : text.toUtf8()) {
        // Unsigned, since a negative char would give a negative index into `hex` after the shift;
        // ü is the bytes C3 BC and becomes %C3%BC.
        const auto b = static_cast<unsigned char>(zeichen);
        const bool frei = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')
            || b == '_' || b == '.' || b == '-' || b == '~' || b == '/';
        if (frei) {
            kodiert += zeichen;
        } else {
            kodiert += '%';
            kodiert += hex[b >> 4];
            kodiert += hex[b & 0xF];
        }
    }
    return kodiert;
}

QByteArray feedback_adresse()
{
    const QString betreff = u"Feedback / Fehlerbericht – Zensomat v%1"_s.arg(VERSION);
    const QString text = u"Hallo Kreidora-Team,\n\nich möchte folgendes Feedback geben oder einen "
                         "Fehler melden:\n\n(Bitte hier deinen Text eingeben)\n\nViele Grüße,\n"_s;
    // Encoding each text before joining keeps an & in it from ending the field; a line break
    // becomes %0A.
    return "mailto:" + FEEDBACK_EMPFAENGER.toUtf8() + "?subject=" + prozent_kodiert(betreff)
        + "&body=" + prozent_kodiert(text);
}

} // namespace zensomat
