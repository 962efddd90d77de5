#include "grading/schluessel.h"

#include "app/orte.h"
#include "common/dateien.h"
#include "common/fehler.h"
#include "common/text.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <nlohmann/json.hpp>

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

double wert_aus_json(const nlohmann::ordered_json &wert)
{
    if (wert.is_number())
        return wert.get<double>();
    if (wert.is_string()) {
        if (const auto zahl = lies_zahl(QString::fromStdString(wert.get<std::string>())))
            return *zahl;
    }
    throw Fehler(u"Kein Zahlenwert"_s);
}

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

    const auto json = nlohmann::ordered_json::parse(daten.constBegin(), daten.constEnd());
    if (!json.is_object())
        throw Fehler(u"Kein JSON-Objekt"_s);
    NotenSchluessel schluessel;
    for (const auto &[schl, wert] : json.items()) {
        const auto note = lies_ganzzahl(QString::fromStdString(schl));
        if (!note || *note < std::numeric_limits<int>::min()
            || *note > std::numeric_limits<int>::max())
            throw Fehler(u"Keine ganze Zahl"_s);
        schluessel[static_cast<int>(*note)] = wert_aus_json(wert);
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
