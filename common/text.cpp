/*
 * Checks and transforms Unicode text and converts numbers to and from text, independent of the
 * locale. Bytes pass ist_utf8 before they are decoded, since naechstes_utf8_zeichen does not check
 * what it reads. Both number readers trim first, then test the form themselves, and only then call
 * std::from_chars, so the accepted grammar is set here and not by the library. Text that is no
 * number gives an empty optional, which lies_dezimal turns into a Fehler for the teacher. The
 * functions share no state and can be called in any order.
 */
#include "common/text.h"

#include "common/fehler.h"

#include <QChar>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace zensomat {

bool ist_utf8(QByteArrayView daten)
{
    const auto *p = reinterpret_cast<const unsigned char *>(daten.data());
    const unsigned char *const ende = p + daten.size();
    while (p < ende) {
        // Eight ASCII bytes at a time.
        if (ende - p >= 8) {
            // Copied with memcpy because p may have any alignment. The mask keeps the top bit of
            // every byte, which is set just in bytes that are not ASCII.
            std::uint64_t block;
            std::memcpy(&block, p, 8);
            const std::uint64_t hoch = block & 0x8080808080808080ULL;
            if (hoch == 0) {
                p += 8;
                continue;
            }
            // Straight to the first byte that is not ASCII.
            p += (std::endian::native == std::endian::little ? std::countr_zero(hoch)
                                                             : std::countl_zero(hoch))
                / 8;
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        // folge is the number of continuation bytes. Lead bytes 0xC0 and 0xC1 fall through to the
        // refusal, as they could only encode values below 0x80. Just the second byte can have a
        // narrower range than 0x80 to 0xBF, so min2 and max2 cover every special case.
        int folge;
        unsigned char min2 = 0x80, max2 = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            folge = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            folge = 2;
            if (b == 0xE0)
                min2 = 0xA0; // overlong
            else if (b == 0xED)
                max2 = 0x9F; // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            folge = 3;
            if (b == 0xF0)
                min2 = 0x90; // overlong
            else if (b == 0xF4)
                max2 = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        // The length test must come first: it guarantees that p[1] to p[folge] lie before ende.
        // With folge 2 at least three bytes must be left.
        if (ende - p <= folge || p[1] < min2 || p[1] > max2)
            return false;
        for (int k = 2; k <= folge; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
        }
        p += folge + 1;
    }
    return true;
}

QString lies_utf8_ohne_bom(const QByteArray &daten)
{
    // Tested apart because the mark is itself valid UTF-8 and would pass the next check.
    if (daten.startsWith("\xEF\xBB\xBF"))
        throw Fehler(u"Die Datei beginnt mit einer Byte-Order-Markierung."_s);
    if (!ist_utf8(daten))
        throw Fehler(u"Die Datei ist nicht in UTF-8 geschrieben."_s);
    return QString::fromUtf8(daten);
}

bool ist_leerraum(char32_t z)
{
    // The ASCII separators 0x1C to 0x1F count as white space; the zero width space U+200B does
    // not.
    return (z >= 0x09 && z <= 0x0D) || (z >= 0x1C && z <= 0x20) || z == 0x85 || z == 0xA0
        || z == 0x1680 || (z >= 0x2000 && z <= 0x200A) || z == 0x2028 || z == 0x2029 || z == 0x202F
        || z == 0x205F || z == 0x3000;
}

QStringView nfc_form(QStringView text, QString &puffer)
{
    // Combining marks, and every character the composed form changes, lie
    // from U+0300 on.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x300; }))
        return text;
    // The returned view points into puffer, so the caller must keep puffer alive and unchanged
    // while using it.
    puffer = text.toString().normalized(QString::NormalizationForm_C);
    return puffer;
}

QString trimme(const QString &text)
{
    // Every white space character lies in the Basic Multilingual Plane, so a
    // surrogate never matches and the trim never splits a pair.
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && ist_leerraum(text.at(anfang).unicode()))
        ++anfang;
    while (ende > anfang && ist_leerraum(text.at(ende - 1).unicode()))
        --ende;
    return text.mid(anfang, ende - anfang);
}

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
    // ganzstellen counts integer digits from the first non-zero one on, so leading zeros do not
    // raise the magnitude: 0012 counts as 2.
    long long ganzstellen = 0;
    long long fuehrende_bruchnullen = 0;
    bool ziffer_gesehen = false;
    bool nicht_null_gesehen = false;
    while (i < s.size() && ist_ziffer(s[i])) {
        ziffer_gesehen = true;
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
            if (!nicht_null_gesehen) {
                if (s[i] == '0')
                    ++fuehrende_bruchnullen;
                else
                    nicht_null_gesehen = true;
            }
            ++i;
        }
    }
    // At least one digit on either side of the point is enough: "5." and ".5" pass, "." and a lone
    // sign do not.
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
            // Further digits are checked but no longer added once the exponent reaches a thousand
            // million, so a very long exponent cannot overflow.
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (negativ)
            exponent = -exponent;
    }
    if (i != s.size())
        return false;
    // Examples: 1234 has four integer digits and gives 3; 0.0012e-3 has two leading zeros after
    // the point and gives -3 - 3 = -6.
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
    // front() is valid here, since the grammar check has refused empty text. The sign is handled
    // by hand because from_chars takes no leading plus.
    const bool negativ = s.front() == '-';
    const char *anfang = s.data() + ((s.front() == '+' || negativ) ? 1 : 0);
    double wert = 0.0;
    const auto [ende, fehler] = std::from_chars(anfang, s.data() + s.size(), wert);
    // from_chars reports too large and too small alike, and the estimated magnitude tells them
    // apart: 1e400 gives nothing, 1e-400 gives zero.
    if (fehler == std::errc::result_out_of_range) {
        if (groessenordnung >= 0)
            return std::nullopt; // beyond the double range
        wert = 0.0; // too small to hold: it is zero
    } else if (fehler != std::errc() || ende != s.data() + s.size()) {
        return std::nullopt;
    }
    // Negating at the end keeps the sign of zero, so "-0" reads as -0.0.
    return negativ ? -wert : wert;
}

double lies_dezimal(const QString &text)
{
    QString punkt = text;
    // Points stay as they are, so "1.234,5" becomes "1.234.5" and is refused, while "1.234" reads
    // as a little over one. The message quotes the text as typed.
    punkt.replace(u',', u'.');
    if (const auto wert = lies_zahl(punkt))
        return *wert;
    throw Fehler(u"„%1“ ist keine gültige Zahl."_s.arg(text));
}

bool ist_ganzzahlform(const QString &text)
{
    const QString t = trimme(text);
    const qsizetype anfang = (t.startsWith(u'+') || t.startsWith(u'-')) ? 1 : 0;
    // Compares with ASCII digits, because QChar::isDigit would also accept digits of other
    // scripts. Empty text and a sign alone fail the size test.
    return t.size() > anfang && std::all_of(t.cbegin() + anfang, t.cend(), [](QChar z) {
        return z >= u'0' && z <= u'9';
    });
}

std::optional<long long> lies_ganzzahl(const QString &text)
{
    if (!ist_ganzzahlform(text))
        return std::nullopt;
    const std::string s = trimme(text).toStdString();
    const std::size_t i = (s.front() == '+' || s.front() == '-') ? 1 : 0;
    // The sign is skipped, so wert is never negative and negating it below cannot overflow.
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
    // Zero needs its own case: it lies below the 1e-4 limit and would otherwise come out with an
    // exponent.
    if (wert == 0.0)
        return std::signbit(wert) ? u"-0.0"_s : u"0.0"_s;

    // The shortest round-trip digits, as d.ddde±XX.
    char puffer[64];
    const auto ergebnis
        = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific);
    const std::string wissenschaftlich(puffer, ergebnis.ptr);
    const double betrag = std::fabs(wert);
    if (betrag >= 1e16 || betrag < 1e-4)
        return QString::fromStdString(wissenschaftlich);

    const bool negativ = wissenschaftlich.front() == '-';
    const std::size_t e_pos = wissenschaftlich.find('e');
    // The significant digits without sign and point: -1.25e+01 gives "125" with exponent 1.
    std::string ziffern;
    for (std::size_t i = negativ ? 1 : 0; i < e_pos; ++i) {
        if (wissenschaftlich[i] != '.')
            ziffern += wissenschaftlich[i];
    }
    const int exponent = std::stoi(wissenschaftlich.substr(e_pos + 1));

    std::string fest;
    if (exponent >= 0) {
        // ganz is the number of digits before the point. 40 has the digits "4" and ganz 2, so one
        // zero is added, giving 40.0; 12.5 has "125" and ganz 2, so it is split into 12 and 5.
        const auto ganz = static_cast<std::size_t>(exponent) + 1;
        if (ziffern.size() <= ganz) {
            fest = ziffern + std::string(ganz - ziffern.size(), '0') + ".0";
        } else {
            fest = ziffern.substr(0, ganz) + "." + ziffern.substr(ganz);
        }
    } else {
        // 0.0025 is 2.5e-03, so two zeros go between the point and "25".
        fest = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + ziffern;
    }
    return QString::fromStdString((negativ ? "-" : "") + fest);
}

QString fest_text(double wert, int stellen)
{
    // The largest double has 309 integer digits, so 400 characters leave room for ordinary numbers
    // of decimals. If the result does not fit, the shortest form is returned instead.
    char puffer[400];
    // Rounding goes by the exact stored value: 0.15 with one decimal gives 0.1, because the double
    // lies just below 0.15.
    const auto ergebnis
        = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, stellen);
    if (ergebnis.ec != std::errc())
        return zahl_text(wert);
    return QString::fromLatin1(puffer, ergebnis.ptr - puffer);
}

QString datum_stempel(const QDateTime &zeitpunkt)
{
    return zeitpunkt.toString(u"dd.MM.yyyy HH:mm"_s);
}

namespace {

// Properties for the final sigma: whether a character has case, and whether
// case mapping looks through it (marks, format characters, modifiers and the
// apostrophes, full stops and colons inside words).
bool hat_fall(char32_t z)
{
    // The category alone is not enough: Roman numerals and circled letters are no letters by
    // category but have case mappings, which the toLower and toUpper comparisons catch.
    const auto art = QChar::category(z);
    return art == QChar::Letter_Uppercase || art == QChar::Letter_Lowercase
        || art == QChar::Letter_Titlecase || QChar::toLower(z) != z
        || QChar::toUpper(z) != z
        // Cased without a case mapping: the ordinal indicators, and the
        // squared, circled and negative squared capitals.
        || z == 0xAA || z == 0xBA || (z >= 0x1F130 && z <= 0x1F149)
        || (z >= 0x1F150 && z <= 0x1F169) || (z >= 0x1F170 && z <= 0x1F189);
}

bool fallneutral(char32_t z)
{
    switch (QChar::category(z)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Letter_Modifier:
    case QChar::Symbol_Modifier:
        return true;
    default:
        break;
    }
    static constexpr char32_t im_wort[] = {0x27, 0x2E, 0x3A, 0xB7, 0x387, 0x55F, 0x5F4, 0x2018,
        0x2019, 0x2024, 0x2027, 0xFE13, 0xFE52, 0xFE55, 0xFF07, 0xFF0E, 0xFF1A};
    return std::find(std::begin(im_wort), std::end(im_wort), z) != std::end(im_wort);
}

// A capital sigma ends a word when a cased letter precedes it and none
// follows, looking through case-neutral characters both ways.
bool ist_schluss_sigma(const std::u32string &text, std::size_t i)
{
    // In ΟΔΟΣ the sigma follows a cased letter and ends the text, so it is final; a full stop
    // after it is looked through and changes nothing. A sigma standing alone has no letter before
    // it and is not final.
    std::size_t j = i;
    while (j > 0 && fallneutral(text[j - 1]))
        --j;
    if (j == 0 || !hat_fall(text[j - 1]))
        return false;
    j = i + 1;
    while (j < text.size() && fallneutral(text[j]))
        ++j;
    return j == text.size() || !hat_fall(text[j]);
}

} // namespace

void haenge_utf8_an(QByteArray &aus, char32_t z)
{
    // Each continuation byte carries six bits, the lead byte the rest: U+00FC becomes 0xC3 0xBC,
    // U+20AC becomes 0xE2 0x82 0xAC. The value must be a valid code point; it is not checked here.
    if (z < 0x80) {
        aus += char(z);
    } else if (z < 0x800) {
        aus += char(0xC0 | (z >> 6));
        aus += char(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        aus += char(0xE0 | (z >> 12));
        aus += char(0x80 | ((z >> 6) & 0x3F));
        aus += char(0x80 | (z & 0x3F));
    } else {
        aus += char(0xF0 | (z >> 18));
        aus += char(0x80 | ((z >> 12) & 0x3F));
        aus += char(0x80 | ((z >> 6) & 0x3F));
        aus += char(0x80 | (z & 0x3F));
    }
}

QByteArray klein_utf8(QByteArrayView name)
{
    // Decoded completely before mapping, because the sigma rule looks both back and ahead by whole
    // characters. The bytes must be valid UTF-8.
    std::u32string zeichen;
    zeichen.reserve(std::size_t(name.size()));
    for (const char *p = name.data(), *ende = p + name.size(); p < ende;)
        zeichen.push_back(naechstes_utf8_zeichen(p, ende));
    QByteArray klein;
    // Lower case can be longer than the original: İ grows from two bytes to three. The eight extra
    // bytes are only a reserve, and the array still grows when needed.
    klein.reserve(name.size() + 8);
    for (std::size_t i = 0; i < zeichen.size(); ++i) {
        const char32_t z = zeichen[i];
        // QChar::toLower maps one code point to one and knows no context, so the two exceptions
        // come before it.
        if (z == 0x130) { // İ: i and a combining dot above
            haenge_utf8_an(klein, 0x69);
            haenge_utf8_an(klein, 0x307);
        } else if (z == 0x3A3) {
            haenge_utf8_an(klein, ist_schluss_sigma(zeichen, i) ? 0x3C2 : 0x3C3);
        } else {
            haenge_utf8_an(klein, QChar::toLower(z));
        }
    }
    return klein;
}

} // namespace zensomat
