/*
 * Appends fixed-width offsets, hexadecimal text strings and dates to a Puffer.
 */
#include "pdf/puffer.h"

#include <QString>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace zensomat::pdf {

void zehnstellig(Puffer &aus, long long wert)
{
    char *ziel = aus.platz(10);
    // Filled from the last digit back, so 1234 gives 0000001234; a value must lie between 0 and
    // 9999999999 to fit.
    for (int i = 9; i >= 0; --i, wert /= 10)
        ziel[i] = char('0' + wert % 10);
    aus.bis(ziel + 10);
}

void textstring(Puffer &aus, QStringView text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    aus << "<FEFF";
    for (const QChar einheit : text) {
        const char16_t wert = einheit.unicode();
        for (int verschiebung = 12; verschiebung >= 0; verschiebung -= 4)
            aus << hex[(wert >> verschiebung) & 0xF];
    }
    aus << '>';
}

void pdf_datum(Puffer &aus, const QDateTime &zeitpunkt)
{
    const int versatz = zeitpunkt.offsetFromUtc() / 60;
    // The sign is written apart from the absolute hours and minutes: -5400 seconds are -90 minutes
    // and give -01'30', where plain division would put a second minus before the 30.
    const QString text = zeitpunkt.toString(u"yyyyMMddHHmmss"_s) + (versatz < 0 ? u'-' : u'+')
        + u"%1'%2'"_s.arg(std::abs(versatz) / 60, 2, 10, QChar(u'0'))
              .arg(std::abs(versatz) % 60, 2, 10, QChar(u'0'));
    aus << "(D:" << std::string_view(text.toLatin1()) << ')';
}

} // namespace zensomat::pdf
