#include "grading/schluessel.h"

#include "app/kern/orte.h"
#include "common/dateien.h"
#include "common/fehler.h"
#include "common/text.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <nlohmann/json.hpp>

#include <limits>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace zensomat {

bool ist_monoton_absteigend(const NotenSchluessel &schluessel)
{
    for (int g = 1; g <= 6; ++g) {
        if (!schluessel.contains(g))
            return false;
    }
    for (int g = 1; g <= 5; ++g) {
        if (!(schluessel.at(g) > schluessel.at(g + 1)))
            return false;
    }
    return true;
}

namespace {

// Collects the members of the top-level object in file order. A tree would
// merge a key given twice into its first place, but the later member must win,
// also where two keys name the same grade in different spellings ("1", "01").
class Mitglieder : public nlohmann::json_sax<nlohmann::json>
{
public:
    std::vector<std::pair<std::string, double>> liste;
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
        const auto wert = lies_zahl(QString::fromStdString(text));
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
        liste.emplace_back(name, 0.0);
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

NotenSchluessel lies_schluessel_datei(const QString &pfad)
{
    const QByteArray daten = lies_datei(pfad);
    // nlohmann's parser skips a byte order mark, but the file must not have one.
    if (daten.startsWith("\xEF\xBB\xBF"))
        throw Fehler(u"Byte-Order-Mark"_s);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(daten);
    if (utf8.hasError())
        throw Fehler(u"Kein UTF-8"_s);

    Mitglieder mitglieder;
    if (!nlohmann::json::sax_parse(daten.constBegin(), daten.constEnd(), &mitglieder)
        || !mitglieder.objekt)
        throw Fehler(u"Kein JSON-Objekt aus Zahlen"_s);
    NotenSchluessel schluessel;
    for (const auto &[name, wert] : mitglieder.liste) {
        const QString schl = QString::fromStdString(name);
        const auto note = lies_ganzzahl(schl);
        if (note && *note >= std::numeric_limits<int>::min()
            && *note <= std::numeric_limits<int>::max()) {
            schluessel[static_cast<int>(*note)] = wert;
        } else if (!ist_ganzzahlform(schl)) {
            throw Fehler(u"Keine ganze Zahl"_s);
        }
        // A whole number too large for any grade plays no part: it is left out.
    }
    return schluessel;
}

} // namespace

NotenSchluessel lade_schluessel(const QString &pfad)
{
    if (!QFileInfo::exists(pfad))
        return DEFAULT_SCHLUESSEL;
    try {
        NotenSchluessel schluessel = lies_schluessel_datei(pfad);
        if (ist_monoton_absteigend(schluessel))
            return schluessel;
    } catch (const std::exception &) {
        // Whatever is wrong with the file, grading goes on with the built-in table.
    }
    return DEFAULT_SCHLUESSEL;
}

NotenSchluessel lade_schluessel()
{
    return lade_schluessel(CONFIG_FILE());
}

QByteArray schluessel_text(const NotenSchluessel &schluessel, const QByteArray &zeilenende)
{
    QByteArray text = "{" + zeilenende;
    std::size_t i = 0;
    for (const auto &[note, wert] : schluessel) {
        text += "  \"" + QByteArray::number(note) + "\": " + zahl_text(wert).toUtf8();
        if (++i < schluessel.size())
            text += ',';
        text += zeilenende;
    }
    return text + '}';
}

void speichere_schluessel(const NotenSchluessel &schluessel, const QString &pfad)
{
    lege_ordner_an(QFileInfo(pfad).absolutePath());
    schreibe_atomar(pfad, schluessel_text(schluessel, zeilenende()));
}

void speichere_schluessel(const NotenSchluessel &schluessel)
{
    speichere_schluessel(schluessel, CONFIG_FILE());
}

} // namespace zensomat
