/*
 * Makes, reconciles, saves and loads class tests. A test comes into being through neue_arbeit or
 * lies_arbeit_json, and both end in pruefe, which holds the rules that span several fields.
 * Loading runs from lade_arbeit through lies_arbeit_json to the readers for the dictation, the
 * rows and the journal; saving turns the record into JSON and hands the bytes to an atomic write.
 * Problems travel as a Fehler: the parser's messages name no file, lade_arbeit puts the path in
 * front, and lade_arbeiten collects them so that one bad file does not stop the list.
 */
#include "klassenarbeit/arbeit.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/leerraum.h"
#include "common/utf8.h"
#include "common/zahlen.h"
#include "config/orte.h"
#include "klassenarbeit/auswertung.h"
#include "klassenarbeit/klasse.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// Written into each file and required on reading, so raising it shuts out files saved with the old
// number unless lies_arbeit_json learns both.
constexpr int ARBEITS_FORMAT = 1;
constexpr int MAX_ZEILEN = 1000;
constexpr int MAX_GRENZEN = 100;

// The word that stands for the kind in the file. The reader compares against the same function, so
// changing a word here makes tests saved earlier unreadable.
QString art_wert(Arbeitsart art)
{
    return art == Arbeitsart::Punkte ? u"punkte"_s : u"diktat"_s;
}

// Missing, not a string and too long all end in the same message. An empty string passes, which a
// row's untouched entry needs.
QString text_von(const QJsonObject &objekt, const QString &schluessel)
{
    const QJsonValue wert = objekt.value(schluessel);
    if (!wert.isString() || wert.toString().size() > MAX_TEXTLAENGE)
        throw Fehler(u"Das Feld „%1“ fehlt oder ist kein kurzer Text."_s.arg(schluessel));
    return wert.toString();
}

// Takes JSON numbers only: a number written as text, such as "12", is refused. Ranges are left to
// the caller or to pruefe.
double zahl_von(const QJsonValue &wert, const QString &was)
{
    if (!wert.isDouble() || !std::isfinite(wert.toDouble()))
        throw Fehler(u"„%1“ ist keine Zahl."_s.arg(was));
    return wert.toDouble();
}

// Equal neighbours pass: 0, 2, 2, 5 holds, while 0, 3, 2 fails at the second pair.
bool grenzen_steigen(const DiktatGrenzen &grenzen)
{
    // Writing i + 1 < size() instead of i < size() - 1 keeps an empty table from wrapping the
    // unsigned size round to a huge number.
    for (std::size_t i = 0; i + 1 < grenzen.size(); ++i) {
        // The negated form also fails when a limit is not a number, as every comparison with NaN
        // is false.
        if (!(grenzen.at(i).second <= grenzen.at(i + 1).second))
            return false;
    }
    return true;
}

// Throws at the first rule that does not hold and changes nothing. Only the fields of the test's
// own kind are checked; those of the other kind keep their defaults and would fail, such as a
// maximum of 0 in a dictation.
void pruefe(const Klassenarbeit &arbeit)
{
    if (arbeit.fach.size() > MAX_TEXTLAENGE || arbeit.klasse.size() > MAX_TEXTLAENGE
        || arbeit.diktatart.size() > MAX_TEXTLAENGE)
        throw Fehler(u"Ein Text ist länger als %1 Zeichen."_s.arg(MAX_TEXTLAENGE));
    if (!arbeit.datum.isValid())
        throw Fehler(u"Das Datum ist ungültig."_s);
    if (arbeit.art == Arbeitsart::Punkte) {
        // Stated as what must hold and then negated, so a NaN maximum is refused too. Bewerter
        // divides by this value, which is why 0 is not allowed.
        if (!(arbeit.maximum > 0.0 && arbeit.maximum <= GROESSTES_MAXIMUM))
            throw Fehler(u"Die Maximalpunkte müssen größer als 0 und höchstens %1 sein."_s.arg(
                zahl_text(GROESSTES_MAXIMUM)));
        if (!ist_monoton_absteigend(arbeit.schluessel))
            throw Fehler(u"Die Prozentgrenzen müssen fallen (1 > 2 > 3 ...)."_s);
    } else {
        if (arbeit.woerter < 0 || arbeit.woerter > MAX_WOERTER)
            throw Fehler(u"Die Wortzahl darf höchstens %1 sein."_s.arg(MAX_WOERTER));
        // An empty table is refused here, so a dictation that passes has at least one limit to
        // look up.
        if (arbeit.grenzen.empty() || arbeit.grenzen.size() > std::size_t(MAX_GRENZEN)
            || !grenzen_steigen(arbeit.grenzen))
            throw Fehler(u"Die Fehlergrenzen müssen von Note zu Note steigen."_s);
    }
    if (arbeit.zeilen.size() > std::size_t(MAX_ZEILEN))
        throw Fehler(u"Die Arbeit hat mehr als %1 Zeilen."_s.arg(MAX_ZEILEN));
}

// The dictation's own fields: its kind, the word count and the error limits.
void lies_diktat_teil(const QJsonObject &objekt, Klassenarbeit &arbeit)
{
    arbeit.diktatart = text_von(objekt, u"diktatart"_s);
    const double woerter = zahl_von(objekt.value(u"woerter"_s), u"woerter"_s);
    // The whole-number and range tests come before the cast to int: 120.5 is refused instead of
    // being cut to 120, and a value too large for an int does not reach the cast.
    if (woerter != std::floor(woerter) || woerter < 0 || woerter > MAX_WOERTER)
        throw Fehler(u"„woerter“ ist keine gültige Wortzahl."_s);
    arbeit.woerter = static_cast<int>(woerter);
    // A missing or mistyped "grenzen" gives an empty array here; pruefe then refuses the test. The
    // rising order is checked there as well.
    const QJsonArray grenzen = objekt.value(u"grenzen"_s).toArray();
    if (grenzen.size() > MAX_GRENZEN)
        throw Fehler(u"Die Arbeit hat zu viele Fehlergrenzen."_s);
    for (const QJsonValue paar : grenzen) {
        const QJsonArray feld = paar.toArray();
        if (feld.size() != 2 || !feld.at(0).isString()
            || feld.at(0).toString().size() > MAX_TEXTLAENGE)
            throw Fehler(u"Eine Fehlergrenze ist kein Paar aus Note und Zahl."_s);
        arbeit.grenzen.emplace_back(feld.at(0).toString(), zahl_von(feld.at(1), u"grenzen"_s));
    }
}

// The rows, each with a number no other row has.
void lies_zeilen(const QJsonObject &objekt, Klassenarbeit &arbeit)
{
    // Without a "zeilen" array the test simply has no rows, which is accepted.
    const QJsonArray zeilen = objekt.value(u"zeilen"_s).toArray();
    if (zeilen.size() > MAX_ZEILEN)
        throw Fehler(u"Die Arbeit hat mehr als %1 Zeilen."_s.arg(MAX_ZEILEN));
    QSet<int> ids;
    for (const QJsonValue eintrag : zeilen) {
        const QJsonObject zeile = eintrag.toObject();
        // The default of -1 turns a missing or non-numeric id into one that the next check
        // refuses.
        const double id = zeile.value(u"id"_s).toDouble(-1.0);
        // The range is tested first, so int(id) is reached only for values that fit. gleiche_ab
        // looks rows up by id, so a second row with the same number would displace the first one's
        // entry there.
        if (id < 1.0 || id > 1e9 || id != std::floor(id) || ids.contains(int(id)))
            throw Fehler(u"Eine Zeile hat keine gültige Nummer."_s);
        ids.insert(int(id));
        // The remark is optional because arbeit_json leaves the key out when it is empty; name and
        // entry must be there, even if empty.
        arbeit.zeilen.push_back({int(id), text_von(zeile, u"name"_s), text_von(zeile, u"eingabe"_s),
            zeile.contains(u"bemerkung"_s) ? text_von(zeile, u"bemerkung"_s) : QString()});
    }
}

// What the last take-over into the journal wrote, where the test holds it.
void lies_journal_teil(const QJsonObject &objekt, Klassenarbeit &arbeit)
{
    if (!objekt.contains(u"journal"_s))
        return;
    const QJsonObject journal = objekt.value(u"journal"_s).toObject();
    // The format matches the one in arbeit_json. It holds no seconds, so a take-over at 14:05:37
    // comes back as 14:05:00.
    const QTime zeit = QTime::fromString(text_von(journal, u"zeit"_s), u"HH:mm"_s);
    if (!zeit.isValid())
        throw Fehler(u"Die Zeit der Übernahme ins Journal ist ungültig."_s);
    arbeit.uebernahme
        = Journaluebernahme {zeit, lies_quittung_json(journal.value(u"quittung"_s).toObject())};
}

} // namespace

Klassenarbeit neue_arbeit(const Klasse &klasse, Arbeitsart art, const QString &fach,
    const QDate &datum, double maximum, const QString &diktatart, int woerter,
    const NotenSchluessel &schluessel, const DiktatGrenzen &grenzen)
{
    Klassenarbeit arbeit;
    arbeit.klasse = klasse.name;
    arbeit.art = art;
    // Trimmed before pruefe measures it, so blanks round the subject do not count towards the
    // length limit.
    arbeit.fach = trimme(fach);
    arbeit.datum = datum;
    if (art == Arbeitsart::Punkte) {
        arbeit.maximum = maximum;
        // Copies grades 1 to 6 and drops other keys, the same six that lies_arbeit_json reads
        // back. A grade missing from the key stays missing, and pruefe judges the result.
        for (int note = 1; note <= 6; ++note) {
            if (schluessel.contains(note))
                arbeit.schluessel[note] = schluessel.at(note);
        }
    } else {
        arbeit.diktatart = diktatart;
        arbeit.woerter = woerter;
        arbeit.grenzen = grenzen;
    }
    for (const Schueler &schueler : klasse.schueler)
        arbeit.zeilen.push_back({schueler.id, schueler.name(), QString(), QString()});
    pruefe(arbeit);
    return arbeit;
}

bool gleiche_ab(Klassenarbeit &arbeit, const Klasse &klasse)
{
    // Holds the old rows by id. Each student of the class takes theirs out, so what remains after
    // the first loop are the rows of those who left.
    QHash<int, ArbeitsZeile> alt;
    for (const ArbeitsZeile &zeile : arbeit.zeilen)
        alt.insert(zeile.id, zeile);
    std::vector<ArbeitsZeile> neu;
    for (const Schueler &schueler : klasse.schueler) {
        // For an id not in the table, take() gives a default row, which is the empty row a new
        // student needs. With rows 1, 2, 3 and a class of 3, 1, 4 the result is 3, 1, 4, followed
        // by 2 if that row holds something.
        ArbeitsZeile zeile = alt.take(schueler.id);
        zeile.id = schueler.id;
        zeile.name = schueler.name();
        neu.push_back(zeile);
    }
    // Students who left the class keep their paper, in the old order.
    for (const ArbeitsZeile &zeile : arbeit.zeilen) {
        // A remark alone is enough to keep the row. An entry or remark of nothing but blanks
        // counts as empty.
        if (alt.contains(zeile.id)
            && (!trimme(zeile.eingabe).isEmpty() || !trimme(zeile.bemerkung).isEmpty()))
            neu.push_back(zeile);
    }
    // The sizes are compared first because std::equal reads as many old rows as there are new
    // ones. Rows are compared by position, so a changed class order alone counts as a change. This
    // must happen before the old rows are replaced below.
    const bool anders = neu.size() != arbeit.zeilen.size()
        || !std::equal(neu.begin(), neu.end(), arbeit.zeilen.begin(),
            [](const ArbeitsZeile &a, const ArbeitsZeile &b) {
                return a.id == b.id && a.name == b.name && a.eingabe == b.eingabe
                    && a.bemerkung == b.bemerkung;
            });
    arbeit.zeilen = std::move(neu);
    return anders;
}

QByteArray arbeit_json(const Klassenarbeit &arbeit)
{
    QJsonObject objekt {{u"format"_s, ARBEITS_FORMAT}, {u"klasse"_s, arbeit.klasse},
        {u"art"_s, art_wert(arbeit.art)}, {u"fach"_s, arbeit.fach},
        {u"datum"_s, arbeit.datum.toString(Qt::ISODate)}};
    if (arbeit.art == Arbeitsart::Punkte) {
        objekt.insert(u"maximum"_s, arbeit.maximum);
        // An object keyed by "1" to "6" is enough here: the reader asks for each grade by number,
        // so the order of the keys does not matter.
        QJsonObject schluessel;
        for (const auto &[note, prozent] : arbeit.schluessel)
            schluessel.insert(QString::number(note), prozent);
        objekt.insert(u"schluessel"_s, schluessel);
    } else {
        objekt.insert(u"diktatart"_s, arbeit.diktatart);
        objekt.insert(u"woerter"_s, arbeit.woerter);
        // An array keeps the table's order, which breaks ties in the lookup.
        QJsonArray grenzen;
        for (const auto &[note, fehler] : arbeit.grenzen)
            grenzen.append(QJsonArray {note, fehler});
        objekt.insert(u"grenzen"_s, grenzen);
    }
    QJsonArray zeilen;
    for (const ArbeitsZeile &zeile : arbeit.zeilen) {
        QJsonObject objekt_der_zeile {
            {u"id"_s, zeile.id}, {u"name"_s, zeile.name}, {u"eingabe"_s, zeile.eingabe}};
        // Only a row with a remark has the key, so a test without any is
        // written as before.
        if (!zeile.bemerkung.isEmpty())
            objekt_der_zeile.insert(u"bemerkung"_s, zeile.bemerkung);
        zeilen.append(objekt_der_zeile);
    }
    objekt.insert(u"zeilen"_s, zeilen);
    // Only a test taken over has the key, so others are written as before.
    if (arbeit.uebernahme)
        objekt.insert(u"journal"_s,
            QJsonObject {{u"zeit"_s, arbeit.uebernahme->zeit.toString(u"HH:mm"_s)},
                {u"quittung"_s, quittung_json(arbeit.uebernahme->quittung)}});
    return QJsonDocument(objekt).toJson(QJsonDocument::Indented);
}

Klassenarbeit lies_arbeit_json(const QByteArray &daten)
{
    // Size and encoding are checked before the parser sees the bytes. lade_arbeit checks the size
    // on disk too, but this function can also be called with bytes from elsewhere.
    if (daten.size() > MAX_ARBEITSDATEI)
        throw Fehler(u"Die Datei ist zu groß."_s);
    if (!ist_utf8(daten))
        throw Fehler(u"Die Datei ist kein UTF-8-Text."_s);
    QJsonParseError fehler {};
    const QJsonDocument dokument = QJsonDocument::fromJson(daten, &fehler);
    if (fehler.error != QJsonParseError::NoError || !dokument.isObject())
        throw Fehler(u"Die Datei ist keine Klassenarbeit."_s);
    const QJsonObject objekt = dokument.object();
    // A missing or non-numeric format reads as 0 and is refused like a foreign number.
    if (objekt.value(u"format"_s).toInt() != ARBEITS_FORMAT)
        throw Fehler(u"Die Datei hat ein unbekanntes Format."_s);
    Klassenarbeit arbeit;
    arbeit.klasse = text_von(objekt, u"klasse"_s);
    const QString art = text_von(objekt, u"art"_s);
    // Must come before the choice below, which would take any unknown word for a dictation.
    if (art != art_wert(Arbeitsart::Punkte) && art != art_wert(Arbeitsart::Diktat))
        throw Fehler(u"Die Art „%1“ ist unbekannt."_s.arg(art.left(20)));
    arbeit.art = art == art_wert(Arbeitsart::Punkte) ? Arbeitsart::Punkte : Arbeitsart::Diktat;
    arbeit.fach = text_von(objekt, u"fach"_s);
    // A text that is no date gives an invalid QDate here, which pruefe refuses at the end.
    arbeit.datum = QDate::fromString(text_von(objekt, u"datum"_s), Qt::ISODate);
    if (arbeit.art == Arbeitsart::Punkte) {
        arbeit.maximum = zahl_von(objekt.value(u"maximum"_s), u"maximum"_s);
        const QJsonObject schluessel = objekt.value(u"schluessel"_s).toObject();
        for (int note = 1; note <= 6; ++note) {
            // A grade absent from the file is left out of the key instead of becoming 0. Keys
            // other than 1 to 6 are ignored.
            const QJsonValue wert = schluessel.value(QString::number(note));
            if (!wert.isUndefined())
                arbeit.schluessel[note] = zahl_von(wert, u"schluessel"_s);
        }
    } else {
        lies_diktat_teil(objekt, arbeit);
    }
    lies_zeilen(objekt, arbeit);
    lies_journal_teil(objekt, arbeit);
    // Runs last, as it needs the kind, its fields and the rows together.
    pruefe(arbeit);
    return arbeit;
}

// Picks a free path but creates nothing, so two calls without a save in between return the same
// one.
QString neue_arbeitsdatei(const QString &ordner, const Klassenarbeit &arbeit)
{
    QString stamm = arbeit.datum.toString(Qt::ISODate) + u' ' + dateiname_teil(arbeit.klasse, 20)
        + u' ' + dateiname_teil(arbeit.fach, 40);
    // Removes the blank left at the end if the subject yields no text.
    stamm = trimme(stamm);
    const QDir dir(ordner);
    QString pfad = dir.filePath(stamm + u".json"_s);
    // Counting starts at 2 because the plain name is the first: if it and " (2)" are both taken,
    // the result ends in " (3)".
    for (int n = 2; QFileInfo::exists(pfad); ++n)
        pfad = dir.filePath(u"%1 (%2).json"_s.arg(stamm).arg(n));
    return pfad;
}

Klassenarbeit lade_arbeit(const QString &pfad)
{
    const QString gezeigt = QDir::toNativeSeparators(pfad);
    try {
        const QFileInfo info(pfad);
        // The messages thrown inside the try follow the colon of the one built in the catch, so
        // "Sie" refers to the Klassenarbeit named there.
        if (!info.isFile())
            throw Fehler(u"Sie ist keine Datei."_s);
        // Asked of the file system first, so an oversized file is not read into memory.
        if (info.size() > MAX_ARBEITSDATEI)
            throw Fehler(u"Die Datei ist zu groß."_s);
        return lies_arbeit_json(lies_datei(pfad));
    } catch (const Fehler &fehler) {
        throw Fehler(
            u"Die Klassenarbeit „%1“ kann nicht gelesen werden: %2"_s.arg(gezeigt, fehler.text()));
    }
}

void speichere_arbeit(const Klassenarbeit &arbeit, const QString &pfad)
{
    lege_ordner_an(QFileInfo(pfad).path());
    schreibe_atomar(pfad, arbeit_json(arbeit));
}

// Reads and grades each .json file in the folder on every call. A missing folder gives an empty
// list, not an error.
Arbeitsliste lade_arbeiten(const QString &ordner)
{
    Arbeitsliste liste;
    const QFileInfoList dateien = QDir(ordner).entryInfoList({u"*.json"_s}, QDir::Files);
    for (const QFileInfo &datei : dateien) {
        try {
            // If loading throws, nothing has been added to the list yet, and the loop goes on with
            // the next file.
            GespeicherteArbeit gespeichert {datei.filePath(), lade_arbeit(datei.filePath()), 0};
            // The count is worked out from the entries, not stored in the file. Absent students
            // and unreadable entries are not in it.
            gespeichert.bewertet = werte_aus(bewerte_arbeit(gespeichert.arbeit)).abgegeben;
            liste.arbeiten.push_back(std::move(gespeichert));
        } catch (const Fehler &fehler) {
            liste.fehler << fehler.text();
        }
    }
    // Tests of the same date are ordered by path, so the list does not depend on the order the
    // folder gives.
    std::stable_sort(liste.arbeiten.begin(), liste.arbeiten.end(),
        [](const GespeicherteArbeit &a, const GespeicherteArbeit &b) {
            if (a.arbeit.datum != b.arbeit.datum)
                return a.arbeit.datum > b.arbeit.datum;
            return a.pfad < b.pfad;
        });
    return liste;
}

} // namespace zensomat
