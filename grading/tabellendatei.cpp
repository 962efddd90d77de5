#include "grading/tabellendatei.h"

#include "common/fehler.h"
#include "common/utf8.h"
#include "common/zahlen.h"

#include <QStringDecoder>

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// The text exactly as in the file: QString::fromStdString would drop a
// leading U+FEFF, and two keys could then become one.
QString genau(const std::string &utf8)
{
    QStringDecoder dekodierer(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return dekodierer.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// Collects the members of the top-level object in file order. A tree would
// merge a key given twice into one member before the table could decide.
class Mitglieder : public nlohmann::json_sax<nlohmann::json>
{
public:
    TabellenZeilen liste;
    bool objekt = false;

    bool null() override { return false; }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t wert) override { return zahl(static_cast<double>(wert)); }
    bool number_unsigned(number_unsigned_t wert) override
    {
        return zahl(static_cast<double>(wert));
    }
    bool number_float(number_float_t wert, const string_t &) override { return zahl(wert); }
    bool string(string_t &text) override
    {
        // A text value counts when it holds a decimal number.
        const auto wert = lies_zahl(genau(text));
        return wert && zahl(*wert);
    }
    bool binary(binary_t &) override { return false; }
    bool start_object(std::size_t) override
    {
        // Only the top level may be an object; a member's value must be a number.
        if (objekt)
            return false;
        objekt = true;
        return true;
    }
    bool key(string_t &name) override
    {
        liste.emplace_back(genau(name), 0.0);
        return true;
    }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override
    {
        return false;
    }

private:
    bool zahl(double wert)
    {
        if (!objekt || liste.empty())
            return false;
        liste.back().second = wert;
        return true;
    }
};

QByteArray json_text(const QString &text)
{
    QByteArray aus = "\"";
    for (const QChar z : text) {
        const char16_t c = z.unicode();
        switch (c) {
        case u'"':
            aus += "\\\"";
            break;
        case u'\\':
            aus += "\\\\";
            break;
        case u'\b':
            aus += "\\b";
            break;
        case u'\f':
            aus += "\\f";
            break;
        case u'\n':
            aus += "\\n";
            break;
        case u'\r':
            aus += "\\r";
            break;
        case u'\t':
            aus += "\\t";
            break;
        default:
            // UTF-16 units, so a character above U+FFFF becomes its surrogate pair.
            if (c < 0x20 || c > 0x7E)
                aus += "\\u" + QByteArray::number(c, 16).rightJustified(4, '0');
            else
                aus += static_cast<char>(c);
        }
    }
    return aus + '"';
}

} // namespace

TabellenZeilen lies_tabellen_mitglieder(const QByteArray &daten)
{
    // nlohmann's parser skips a byte order mark, but the file must not have one.
    lies_utf8_ohne_bom(daten);
    Mitglieder mitglieder;
    if (!nlohmann::json::sax_parse(daten.constBegin(), daten.constEnd(), &mitglieder)
        || !mitglieder.objekt)
        throw Fehler(u"Die Datei ist kein JSON-Objekt aus Zahlen."_s);
    return std::move(mitglieder.liste);
}

QByteArray tabellen_text(const TabellenZeilen &zeilen, const QByteArray &zeilenende)
{
    QByteArray text = "{" + zeilenende;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        text += "  " + json_text(zeilen[i].first) + ": " + zahl_text(zeilen[i].second).toUtf8();
        if (i + 1 < zeilen.size())
            text += ',';
        text += zeilenende;
    }
    return text + '}';
}

} // namespace zensomat
