/*
 * Keeps class lists in memory and as JSON files. Adding and renaming clean the names, check them
 * against the class and only then change it and sort it anew, so a Fehler leaves the class as it
 * was. Student numbers come from naechste_id, which is saved with the class and isn't lowered when
 * a student leaves. Reading a folder goes through lade_klasse to lies_klassen_json and gathers the
 * errors file by file, while saving first reads the file already there to decide whether it may be
 * replaced.
 */
#include "klassenarbeit/klasse.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/utf8.h"
#include "config/orte.h"
#include "klassenarbeit/namensordnung.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

constexpr int KLASSEN_FORMAT = 1;
constexpr int MAX_KLASSENNAME = 40;

bool gleicher_name(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString lies_text(const QJsonObject &objekt, const QString &schluessel, int laenge)
{
    const QJsonValue wert = objekt.value(schluessel);
    // A missing field fails the isString test too, so both cases end in the same error. An empty
    // text passes.
    if (!wert.isString() || wert.toString().size() > laenge)
        throw Fehler(u"Das Feld „%1“ fehlt oder ist kein kurzer Text."_s.arg(schluessel));
    return wert.toString();
}

int lies_id(const QJsonObject &objekt, const QString &schluessel)
{
    const QJsonValue wert = objekt.value(schluessel);
    const double zahl = wert.toDouble(-1.0);
    // JSON numbers arrive as double. The upper limit keeps the cast within int, and the comparison
    // with floor turns away a number such as 2.5.
    if (!wert.isDouble() || zahl < 1.0 || zahl > 1e9 || zahl != std::floor(zahl))
        throw Fehler(u"Das Feld „%1“ ist keine gültige Nummer."_s.arg(schluessel));
    return static_cast<int>(zahl);
}

} // namespace

QString Schueler::name() const
{
    return ganzer_name(vorname, nachname);
}

const Schueler *Klasse::finde(int id) const
{
    const auto treffer = std::find_if(
        schueler.begin(), schueler.end(), [id](const Schueler &s) { return s.id == id; });
    // The pointer leads into the vector, so it holds only until students are added, removed or
    // sorted.
    return treffer == schueler.end() ? nullptr : &*treffer;
}

void sortiere(std::vector<Schueler> &schueler, const Namensordnung &ordnung)
{
    std::stable_sort(schueler.begin(), schueler.end(), [&](const Schueler &a, const Schueler &b) {
        const int nach = ordnung.vergleiche(a.nachname, b.nachname);
        // The first name counts only when the surnames compare equal; students equal in both keep
        // their present order.
        return nach != 0 ? nach < 0 : ordnung.vergleiche(a.vorname, b.vorname) < 0;
    });
}

void fuege_hinzu(Klasse &klasse, const std::vector<Name> &namen, const Namensordnung &ordnung)
{
    if (klasse.schueler.size() + namen.size() > std::size_t(MAX_SCHUELER))
        throw Fehler(u"Eine Klasse hat höchstens %1 Schülerinnen und Schüler."_s.arg(MAX_SCHUELER));
    // New students are gathered apart from the class, so a throw at the third name doesn't leave
    // the first two behind.
    std::vector<Schueler> neu;
    for (const Name &roh : namen) {
        const Name name {bereinige_namen(roh.vorname), bereinige_namen(roh.nachname)};
        // Comparing whole names also catches the same name split differently: "Anna" with "Lena
        // Meier" equals "Anna Lena" with "Meier".
        const QString ganz = ganzer_name(name.vorname, name.nachname);
        if (name.nachname.isEmpty())
            throw Fehler(u"Ein Name ist leer."_s);
        pruefe_namenslaenge(ganz);
        for (const Schueler &da : klasse.schueler) {
            if (gleicher_name(da.name(), ganz))
                throw Fehler(u"„%1“ steht schon in der Klasse %2."_s.arg(da.name(), klasse.name));
        }
        for (const Schueler &da : neu) {
            if (gleicher_name(da.name(), ganz))
                throw Fehler(u"„%1“ steht zweimal in der Liste."_s.arg(ganz));
        }
        // The size of neu before the push is the offset: with naechste_id 5, three names get 5, 6
        // and 7, and the counter then moves on to 8.
        neu.push_back({klasse.naechste_id + int(neu.size()), name.vorname, name.nachname});
    }
    klasse.naechste_id += int(neu.size());
    klasse.schueler.insert(klasse.schueler.end(), neu.begin(), neu.end());
    sortiere(klasse.schueler, ordnung);
}

void benenne_um(Klasse &klasse, int id, const Name &roh, const Namensordnung &ordnung)
{
    const Name name {bereinige_namen(roh.vorname), bereinige_namen(roh.nachname)};
    const QString ganz = ganzer_name(name.vorname, name.nachname);
    if (name.nachname.isEmpty())
        throw Fehler(u"Der Name ist leer."_s);
    pruefe_namenslaenge(ganz);
    Schueler *ziel = nullptr;
    for (Schueler &da : klasse.schueler) {
        // The student's own entry is left out of the comparison, so a change of case alone,
        // "meier" to "Meier", is accepted.
        if (da.id == id)
            ziel = &da;
        else if (gleicher_name(da.name(), ganz))
            throw Fehler(u"„%1“ steht schon in der Klasse %2."_s.arg(da.name(), klasse.name));
    }
    if (!ziel)
        throw Fehler(u"Diesen Namen gibt es in der Klasse nicht mehr."_s);
    // The pointer is used up before the sorting, which may put another student in its place.
    ziel->vorname = name.vorname;
    ziel->nachname = name.nachname;
    sortiere(klasse.schueler, ordnung);
}

void entferne(Klasse &klasse, int id)
{
    // An unknown id removes nothing. naechste_id stays as it is, so the freed number isn't handed
    // out again.
    std::erase_if(klasse.schueler, [id](const Schueler &s) { return s.id == id; });
}

QByteArray klassen_json(const Klasse &klasse)
{
    QJsonArray schueler;
    for (const Schueler &s : klasse.schueler)
        schueler.append(
            QJsonObject {{u"id"_s, s.id}, {u"vorname"_s, s.vorname}, {u"nachname"_s, s.nachname}});
    // naechste_id has to be saved: once the student with the highest number is removed, it can't
    // be worked out from those left.
    const QJsonObject objekt {{u"format"_s, KLASSEN_FORMAT}, {u"name"_s, klasse.name},
        {u"naechste_id"_s, klasse.naechste_id}, {u"schueler"_s, schueler}};
    return QJsonDocument(objekt).toJson(QJsonDocument::Indented);
}

Klasse lies_klassen_json(const QByteArray &daten)
{
    if (!ist_utf8(daten))
        throw Fehler(u"Die Datei ist kein UTF-8-Text."_s);
    QJsonParseError fehler {};
    const QJsonDocument dokument = QJsonDocument::fromJson(daten, &fehler);
    if (fehler.error != QJsonParseError::NoError || !dokument.isObject())
        throw Fehler(u"Die Datei ist keine Klassenliste."_s);
    const QJsonObject objekt = dokument.object();
    // A missing format field reads as 0 and is refused like a foreign one.
    if (objekt.value(u"format"_s).toInt() != KLASSEN_FORMAT)
        throw Fehler(u"Die Datei hat ein unbekanntes Format."_s);
    Klasse klasse;
    klasse.name = lies_text(objekt, u"name"_s, MAX_KLASSENNAME);
    klasse.naechste_id = lies_id(objekt, u"naechste_id"_s);
    const QJsonArray liste = objekt.value(u"schueler"_s).toArray();
    if (liste.size() > MAX_SCHUELER)
        throw Fehler(u"Die Klasse hat mehr als %1 Namen."_s.arg(MAX_SCHUELER));
    for (const QJsonValue eintrag : liste) {
        // An entry that is no object becomes an empty one, which lies_id then refuses for its
        // missing number.
        const QJsonObject s = eintrag.toObject();
        Schueler schueler {lies_id(s, u"id"_s), lies_text(s, u"vorname"_s, MAX_NAMENSLAENGE),
            lies_text(s, u"nachname"_s, MAX_NAMENSLAENGE)};
        // Each number must lie below naechste_id, or a later addition could give it out again:
        // with naechste_id 8, only 1 to 7 are accepted. finde looks through the students read so
        // far.
        if (schueler.id >= klasse.naechste_id || klasse.finde(schueler.id))
            throw Fehler(u"Eine Nummer steht zweimal in der Klasse."_s);
        klasse.schueler.push_back(schueler);
    }
    return klasse;
}

QString dateiname_teil(const QString &text, int laenge)
{
    QString teil;
    // The cut comes before the replacing, which doesn't lengthen the text, so the limit holds for
    // the result. Different texts can end up alike: "7/b" and "7:b" both become "7_b".
    for (const QChar zeichen : text.left(laenge)) {
        const bool sicher
            = zeichen.isLetterOrNumber() || zeichen == u'-' || zeichen == u'.' || zeichen == u' ';
        // A run of unsafe characters becomes one "_".
        if (sicher)
            teil += zeichen;
        else if (!teil.endsWith(u'_'))
            teil += u'_';
    }
    // A leading dot would hide the file.
    if (teil.startsWith(u'.'))
        teil[0] = u'_';
    return teil;
}

QString klassen_datei(const QString &ordner, const QString &klassenname)
{
    // Lower case gives "7B" and "7b" the same file, whether or not the file system tells case
    // apart.
    return QDir(ordner).filePath(
        u"klasse_%1.json"_s.arg(dateiname_teil(klassenname.toLower(), MAX_KLASSENNAME)));
}

Klasse lade_klasse(const QString &pfad)
{
    const QString gezeigt = QDir::toNativeSeparators(pfad);
    const QFileInfo info(pfad);
    // The size is checked before reading, so an oversized file isn't loaded into memory.
    if (!info.isFile() || info.size() > MAX_LISTENDATEI)
        throw Fehler(u"Die Klassenliste „%1“ ist keine Datei oder zu groß."_s.arg(gezeigt));
    try {
        return lies_klassen_json(lies_datei(pfad));
    } catch (const Fehler &fehler) {
        // Errors from the parser don't know the file, so its path is added here.
        throw Fehler(
            u"Die Klassenliste „%1“ kann nicht gelesen werden: %2"_s.arg(gezeigt, fehler.text()));
    }
}

void speichere_klasse(const Klasse &klasse, const QString &ordner)
{
    lege_ordner_an(ordner);
    const QString pfad = klassen_datei(ordner, klasse.name);
    if (QFileInfo::exists(pfad)) {
        Klasse alt;
        try {
            alt = lade_klasse(pfad);
        } catch (const Fehler &fehler) {
            throw Fehler(fehler.text() + u"\nDie Datei wird nicht überschrieben."_s);
        }
        // Two class names can share one file name, as "7/b" and "7:b" do, so the name inside the
        // file decides. A difference in case alone counts as the same class.
        if (!gleicher_name(alt.name, klasse.name))
            throw Fehler(u"Die Datei „%1“ gehört zur Klasse %2 und wird nicht überschrieben."_s.arg(
                QDir::toNativeSeparators(pfad), alt.name));
    }
    schreibe_atomar(pfad, klassen_json(klasse));
}

Klassenliste lade_klassen(const QString &ordner)
{
    Klassenliste liste;
    const QFileInfoList dateien
        = QDir(ordner).entryInfoList({u"klasse_*.json"_s}, QDir::Files, QDir::Name);
    for (const QFileInfo &datei : dateien) {
        // The try stands inside the loop so that one unreadable file doesn't keep the others from
        // loading.
        try {
            liste.klassen.push_back(lade_klasse(datei.filePath()));
        } catch (const Fehler &fehler) {
            liste.fehler << fehler.text();
        }
    }
    const Namensordnung ordnung;
    // The folder listing is ordered by file name; this puts the classes in the order of their real
    // names.
    std::stable_sort(liste.klassen.begin(), liste.klassen.end(),
        [&](const Klasse &a, const Klasse &b) { return ordnung.vergleiche(a.name, b.name) < 0; });
    return liste;
}

} // namespace zensomat
