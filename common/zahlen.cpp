/*
 * Turns text into numbers and back without regard to the locale. Reading trims the text and checks
 * its form first, then leaves the value to std::from_chars; lies_dezimal adds the comma and an
 * exception on top of lies_zahl. Writing uses std::to_chars, and zahl_text rearranges its
 * scientific digits into fixed notation for middling magnitudes. fest_text falls back on zahl_text
 * when its buffer is too small.
 */
#include "common/zahlen.h"

#include "common/fehler.h"
#include "common/leerraum.h"

#include <QChar>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

bool ist_ziffer(char c)
{
    return c >= '0' && c <= '9';
}

// Checks the grammar of a decimal number and estimates the power of ten of its
// leading digit, so an out-of-range result can be told apart as underflow.
bool pruefe_dezimal(const std::string &s, long long &groessenordnung)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    long long ganzstellen = 0;
    long long fuehrende_bruchnullen = 0;
    bool ziffer_gesehen = false;
    bool nicht_null_gesehen = false;
    while (i < s.size() && ist_ziffer(s[i])) {
        ziffer_gesehen = true;
        // Leading zeros do not count: 007 has one integer digit here.
        if (s[i] != '0' || nicht_null_gesehen) {
            nicht_null_gesehen = true;
            ++ganzstellen;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && ist_ziffer(s[i])) {
            ziffer_gesehen = true;
            // Counts zeros after the point only until the first non-zero digit, which may already
            // stand before the point: 0.005 gives 2, 1.005 gives 0.
            if (!nicht_null_gesehen) {
                if (s[i] == '0')
                    ++fuehrende_bruchnullen;
                else
                    nicht_null_gesehen = true;
            }
            ++i;
        }
    }
    if (!ziffer_gesehen)
        return false;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativ = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negativ = s[i++] == '-';
        if (i >= s.size() || !ist_ziffer(s[i]))
            return false;
        while (i < s.size() && ist_ziffer(s[i])) {
            // Further digits are dropped once the exponent reaches a thousand million, so a very
            // long one cannot overflow.
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (negativ)
            exponent = -exponent;
    }
    if (i != s.size())
        return false;
    // 123.4e2 gives 3 - 1 + 2 = 4, as 12340 is 1.234 times ten to the fourth; 0.005 gives -2 - 1 =
    // -3.
    groessenordnung = (ganzstellen > 0 ? ganzstellen - 1 : -fuehrende_bruchnullen - 1) + exponent;
    return true;
}

} // namespace

std::optional<double> lies_zahl(const QString &text)
{
    const std::string s = trimme(text).toStdString();
    long long groessenordnung = 0;
    if (!pruefe_dezimal(s, groessenordnung))
        return std::nullopt;
    // The grammar demands a digit, so s is not empty here. std::from_chars rejects a plus sign, so
    // either sign is skipped and a minus is applied at the end, which also keeps -0 negative.
    const bool negativ = s.front() == '-';
    const char *anfang = s.data() + ((s.front() == '+' || negativ) ? 1 : 0);
    double wert = 0.0;
    const auto [ende, fehler] = std::from_chars(anfang, s.data() + s.size(), wert);
    // Overflow and underflow share this error code, and the estimated power of ten separates them:
    // 1e400 gives 400 and is refused, 1e-400 gives -400 and becomes zero.
    if (fehler == std::errc::result_out_of_range) {
        if (groessenordnung >= 0)
            return std::nullopt; // beyond the double range
        wert = 0.0; // too small to hold: it is zero
    } else if (fehler != std::errc() || ende != s.data() + s.size()) {
        return std::nullopt;
    }
    return negativ ? -wert : wert;
}

double lies_dezimal(const QString &text)
{
    // Replaces in a copy, so the error message quotes the text as entered. Grouped input such as
    // 1.234,5 ends up with two points and is refused.
    QString punkt = text;
    punkt.replace(u',', u'.');
    if (const auto wert = lies_zahl(punkt))
        return *wert;
    throw Fehler(u"„%1“ ist keine gültige Zahl."_s.arg(text));
}

bool ist_ganzzahlform(const QString &text)
{
    const QString t = trimme(text);
    const qsizetype anfang = (t.startsWith(u'+') || t.startsWith(u'-')) ? 1 : 0;
    // The size test is needed because all_of holds for an empty range, so empty text or a lone
    // sign would otherwise pass.
    return t.size() > anfang && std::all_of(t.cbegin() + anfang, t.cend(), [](QChar z) {
        return z >= u'0' && z <= u'9';
    });
}

std::optional<long long> lies_ganzzahl(const QString &text)
{
    // Guarantees at least one digit, so s.front() below is valid.
    if (!ist_ganzzahlform(text))
        return std::nullopt;
    const std::string s = trimme(text).toStdString();
    const std::size_t i = (s.front() == '+' || s.front() == '-') ? 1 : 0;
    long long wert = 0;
    const auto [ende, fehler] = std::from_chars(s.data() + i, s.data() + s.size(), wert);
    if (fehler != std::errc() || ende != s.data() + s.size())
        return std::nullopt;
    return s.front() == '-' ? -wert : wert;
}

QString zahl_text(double wert)
{
    if (std::isnan(wert))
        return u"nan"_s;
    if (std::isinf(wert))
        return wert < 0 ? u"-inf"_s : u"inf"_s;
    // Zero has to leave here: it lies below the 1e-4 limit further down and would come out in
    // exponent form.
    if (wert == 0.0)
        return std::signbit(wert) ? u"-0.0"_s : u"0.0"_s;

    // The shortest round-trip digits, as d.ddde±XX.
    char puffer[64];
    const auto ergebnis
        = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific);
    const std::string wissenschaftlich(puffer, ergebnis.ptr);
    const double betrag = std::fabs(wert);
    // What passes has an exponent from -4 to 15, so the fixed form needs few padding zeros.
    if (betrag >= 1e16 || betrag < 1e-4)
        return QString::fromStdString(wissenschaftlich);

    // Splits the text into bare digits and exponent: -1.2345e+02 becomes 12345 and 2, with the
    // sign put back at the end.
    const bool negativ = wissenschaftlich.front() == '-';
    const std::size_t e_pos = wissenschaftlich.find('e');
    std::string ziffern;
    for (std::size_t i = negativ ? 1 : 0; i < e_pos; ++i) {
        if (wissenschaftlich[i] != '.')
            ziffern += wissenschaftlich[i];
    }
    const int exponent = std::stoi(wissenschaftlich.substr(e_pos + 1));

    std::string fest;
    if (exponent >= 0) {
        const auto ganz = static_cast<std::size_t>(exponent) + 1;
        // 40 arrives as digit 4 with exponent 1, so ganz is 2: one zero is padded and .0 added.
        if (ziffern.size() <= ganz) {
            fest = ziffern + std::string(ganz - ziffern.size(), '0') + ".0";
        } else {
            // 12345 with exponent 2 has three integer digits and becomes 123.45.
            fest = ziffern.substr(0, ganz) + "." + ziffern.substr(ganz);
        }
    } else {
        // 0.00123 arrives as 123 with exponent -3, so two zeros go between the point and the
        // digits.
        fest = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + ziffern;
    }
    return QString::fromStdString((negativ ? "-" : "") + fest);
}

QString fest_text(double wert, int stellen)
{
    // The largest double has 309 integer digits; with sign and point that leaves room for 89
    // decimals.
    char puffer[400];
    const auto ergebnis
        = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, stellen);
    // When the result does not fit, the shortest form is returned and stellen has no effect.
    if (ergebnis.ec != std::errc())
        return zahl_text(wert);
    return QString::fromLatin1(puffer, ergebnis.ptr - puffer);
}

} // namespace zensomat
