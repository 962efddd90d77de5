#include "common/datum.h"

#include "common/leerraum.h"
#include "common/utf8.h"

#include <QChar>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// The value of a decimal digit of any script, as a time pattern's `\d` takes
// it; -1 for anything else.
int ziffer(char32_t z)
{
    if (z >= '0' && z <= '9')
        return int(z - '0');
    if (z < 0x80 || z == UTF8_ENDE || QChar::category(z) != QChar::Number_DecimalDigit)
        return -1;
    return QChar::digitValue(z);
}

// One character of a date field: an ASCII character from `von` to `bis`, or
// with `von` 0 a decimal digit of any script.
struct Stelle
{
    char von;
    char bis;

    int wert(char32_t z) const
    {
        if (von == 0)
            return ziffer(z);
        if (z < char32_t(von) || z > char32_t(bis))
            return -1;
        return z == ' ' ? 0 : int(z - '0');
    }
};

constexpr Stelle JEDE_ZIFFER {0, 0};

struct Zweistellig
{
    Stelle erste;
    Stelle zweite;
};

// Reads a field of one or two digits as a time pattern does: the first
// two-character form that matches, else the one-character form. A shorter
// match never helps, as a digit would follow it where a separator must stand.
bool lies_feld(const char *&p, const char *ende, std::initializer_list<Zweistellig> formen,
    Stelle einzeln, int &wert)
{
    const Utf8Zeichen a = utf8_zeichen_bei(p, ende);
    const Utf8Zeichen b = utf8_zeichen_bei(p + a.laenge, ende);
    for (const Zweistellig &form : formen) {
        const int erste = form.erste.wert(a.wert);
        const int zweite = form.zweite.wert(b.wert);
        if (erste >= 0 && zweite >= 0) {
            wert = erste * 10 + zweite;
            p += a.laenge + b.laenge;
            return true;
        }
    }
    wert = einzeln.wert(a.wert);
    p += a.laenge;
    return wert >= 0;
}

bool lies_zeichen(const char *&p, const char *ende, char erwartet)
{
    if (p >= ende || *p != erwartet)
        return false;
    ++p;
    return true;
}

bool ist_schaltjahr(int jahr)
{
    return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
}

// Days from 1 January of the year 1 to the given date.
std::int64_t tage_seit_jahr_eins(int jahr, int monat, int tag)
{
    static constexpr int vor_monat[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const std::int64_t j = jahr - 1;
    std::int64_t tage = j * 365 + j / 4 - j / 100 + j / 400 + vor_monat[monat - 1] + tag - 1;
    if (monat > 2 && ist_schaltjahr(jahr))
        ++tage;
    return tage;
}

int tage_im_monat(int jahr, int monat)
{
    static constexpr int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return monat == 2 && ist_schaltjahr(jahr) ? 29 : tage[monat - 1];
}

} // namespace

std::int64_t parse_date_safe(QByteArrayView text)
{
    const char *p = text.data();
    const char *const ende = p + text.size();
    int tag, monat, stunde, minute;
    const Stelle ziffer_1_9 {'1', '9'};
    if (!lies_feld(p, ende,
            {{{'3', '3'}, {'0', '1'}}, {{'1', '2'}, JEDE_ZIFFER}, {{'0', '0'}, ziffer_1_9},
                {{' ', ' '}, ziffer_1_9}},
            ziffer_1_9, tag)
        || !lies_zeichen(p, ende, '.')
        || !lies_feld(
            p, ende, {{{'1', '1'}, {'0', '2'}}, {{'0', '0'}, ziffer_1_9}}, ziffer_1_9, monat)
        || !lies_zeichen(p, ende, '.'))
        return 0;
    int jahr = 0;
    for (int k = 0; k < 4; ++k) {
        const Utf8Zeichen z = utf8_zeichen_bei(p, ende);
        const int wert = ziffer(z.wert);
        if (wert < 0)
            return 0;
        jahr = jahr * 10 + wert;
        p += z.laenge;
    }
    const char *const vor_leerraum = p;
    for (Utf8Zeichen z = utf8_zeichen_bei(p, ende); z.wert != UTF8_ENDE && ist_leerraum(z.wert);
         z = utf8_zeichen_bei(p, ende))
        p += z.laenge;
    if (p == vor_leerraum
        || !lies_feld(
            p, ende, {{{'2', '2'}, {'0', '3'}}, {{'0', '1'}, JEDE_ZIFFER}}, JEDE_ZIFFER, stunde)
        || !lies_zeichen(p, ende, ':')
        || !lies_feld(p, ende, {{{'0', '5'}, JEDE_ZIFFER}}, JEDE_ZIFFER, minute) || p != ende)
        return 0;
    if (jahr < 1 || tag > tage_im_monat(jahr, monat))
        return 0;
    return tage_seit_jahr_eins(jahr, monat, tag) * 1440 + std::int64_t(stunde) * 60 + minute;
}

QString datum_stempel(const QDateTime &zeitpunkt)
{
    return zeitpunkt.toString(u"dd.MM.yyyy HH:mm"_s);
}

} // namespace zensomat
