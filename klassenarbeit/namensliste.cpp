/*
 * Turns pasted text or a file's bytes into a checked list of names. A file is tested for size and
 * content and decoded, then takes the same path as pasted text: lines are split into fields, the
 * first line that is not blank decides whether columns are found by their heads or by their
 * content, and each name is cleaned before its length is checked. Errors travel as Fehler, to
 * which the file reader adds the path. A failing line ends the whole reading, so no partial list
 * is returned.
 */
#include "klassenarbeit/namensliste.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/leerraum.h"
#include "common/unicode.h"
#include "common/utf8.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <utility>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// The fields of one line: split by tabs, or else by ";"; quotes around a
// field go, a doubled quote inside stays single.
QStringList felder_der_zeile(const QString &zeile)
{
    // A single tab makes the tab the separator for the whole line, and a ";" then stays in its
    // field. A comma does not split here; aus_einer_spalte deals with it.
    const QChar trenner = zeile.contains(u'\t') ? u'\t' : u';';
    QStringList felder = zeile.split(trenner);
    for (QString &feld : felder) {
        feld = trimme(feld);
        // The size check keeps a lone quote from counting as both ends. "Anna ""Mia""" in outer
        // quotes becomes Anna "Mia".
        if (feld.size() >= 2 && feld.startsWith(u'"') && feld.endsWith(u'"'))
            feld = trimme(feld.mid(1, feld.size() - 2).replace(u"\"\""_s, u"\""_s));
    }
    return felder;
}

// A row number, an id or a date: digits and . - / only.
bool ist_keine_namensspalte(const QString &feld)
{
    // Matches "12", "3." and "01.02.2015"; the first character must be a digit, so a lone "-" does
    // not match.
    static const QRegularExpression zahl(u"^[0-9][0-9./-]*$"_s);
    return zahl.match(feld).hasMatch();
}

// "Müller, Anna" gives first name Anna, surname Müller. "Anna Maria Müller" is cut at its last
// blank into Anna Maria and Müller, and a single word becomes the surname.
Name aus_einer_spalte(const QString &text)
{
    const qsizetype komma = text.indexOf(u',');
    if (komma >= 0)
        return {bereinige_namen(text.mid(komma + 1)), bereinige_namen(text.left(komma))};
    const QString name = bereinige_namen(text);
    // Cleaning has removed outer white space, so the last blank has text on both sides.
    const qsizetype blank = name.lastIndexOf(u' ');
    if (blank < 0)
        return {QString(), name};
    return {name.left(blank), name.mid(blank + 1)};
}

// The column heads a first line may carry, folded to lower case.
struct Kopf
{
    // -1 stands for a column that the first line does not name.
    qsizetype nachname = -1;
    qsizetype vorname = -1;
    qsizetype name = -1;

    bool gefunden() const { return nachname >= 0 || vorname >= 0 || name >= 0; }
};

// Heads must match as a whole apart from case; unknown ones are passed over, and of two alike the
// later one counts.
Kopf lies_kopf(const QStringList &felder)
{
    Kopf kopf;
    for (qsizetype i = 0; i < felder.size(); ++i) {
        const QString feld = felder.at(i).toLower();
        if (feld == u"nachname" || feld == u"familienname" || feld == u"name, nachname")
            kopf.nachname = i;
        else if (feld == u"vorname" || feld == u"rufname")
            kopf.vorname = i;
        else if (feld == u"name" || feld == u"schüler" || feld == u"schülerin"
            || feld == u"schüler/in" || feld == u"schülerinnen und schüler")
            kopf.name = i;
    }
    return kopf;
}

Name nach_kopf(const Kopf &kopf, const QStringList &felder)
{
    // value() gives an empty string for an index out of range, so a missing column (-1) or a short
    // line yields an empty part. Separate name columns take precedence over a joint one.
    if (kopf.nachname >= 0 || kopf.vorname >= 0)
        return {bereinige_namen(felder.value(kopf.vorname)),
            bereinige_namen(felder.value(kopf.nachname))};
    return aus_einer_spalte(felder.value(kopf.name));
}

} // namespace

QString ganzer_name(const QString &vorname, const QString &nachname)
{
    return vorname.isEmpty() ? nachname : vorname + u' ' + nachname;
}

void pruefe_namenslaenge(const QString &name)
{
    // Both texts go into one arg() call, so a "%2" inside the name is not taken for a placeholder.
    if (name.size() > MAX_NAMENSLAENGE)
        throw Fehler(u"Der Name „%1…“ ist länger als %2 Zeichen."_s.arg(
            name.left(30), QString::number(MAX_NAMENSLAENGE)));
}

QString bereinige_namen(const QString &text)
{
    QString puffer;
    const QString nfc = nfc_form(text, puffer).toString();
    QString ergebnis;
    // A gap is only remembered and written once another character follows, which drops trailing
    // white space; leading white space is dropped because the result is still empty.
    bool leer = false;
    for (const char32_t zeichen : nfc.toUcs4()) {
        if (ist_leerraum(zeichen)) {
            leer = !ergebnis.isEmpty();
            continue;
        }
        if (leer)
            ergebnis += u' ';
        leer = false;
        const char32_t einzeln[] = {zeichen};
        ergebnis += QString::fromUcs4(einzeln, 1);
    }
    return ergebnis;
}

std::vector<Name> lies_namensliste(const QString &text)
{
    static const QRegularExpression zeilenende(u"\r\n|\r|\n"_s);
    std::vector<Name> namen;
    Kopf kopf;
    bool erste = true;
    for (const QString &zeile : text.split(zeilenende)) {
        if (trimme(zeile).isEmpty())
            continue;
        const QStringList felder = felder_der_zeile(zeile);
        // Only the first line that is not blank can hold heads. Without any it is read as a name
        // like the rest.
        if (erste) {
            erste = false;
            kopf = lies_kopf(felder);
            if (kopf.gefunden())
                continue;
        }
        Name name;
        if (kopf.gefunden()) {
            name = nach_kopf(kopf, felder);
        } else {
            // "7;Müller;Anna;01.02.2015" leaves Müller and Anna, surname first. Columns after the
            // second are ignored.
            QStringList spalten;
            for (const QString &feld : felder) {
                if (!feld.isEmpty() && !ist_keine_namensspalte(feld))
                    spalten << feld;
            }
            if (spalten.isEmpty())
                continue;
            name = spalten.size() == 1
                ? aus_einer_spalte(spalten.first())
                : Name {bereinige_namen(spalten.at(1)), bereinige_namen(spalten.at(0))};
        }
        if (name.nachname.isEmpty() && name.vorname.isEmpty())
            continue;
        // A first name alone moves into the surname, so each entry returned has a surname.
        if (name.nachname.isEmpty())
            std::swap(name.nachname, name.vorname);
        pruefe_namenslaenge(ganzer_name(name.vorname, name.nachname));
        if (namen.size() >= std::size_t(MAX_SCHUELER))
            throw Fehler(u"Die Liste hat mehr als %1 Namen."_s.arg(MAX_SCHUELER));
        namen.push_back(name);
    }
    return namen;
}

std::vector<Name> lies_namensdatei(const QString &pfad)
{
    const QString gezeigt = QDir::toNativeSeparators(pfad);
    const QFileInfo info(pfad);
    if (!info.isFile())
        throw Fehler(u"„%1“ ist keine Datei."_s.arg(gezeigt));
    if (info.size() > MAX_LISTENDATEI)
        throw Fehler(
            u"Die Datei „%1“ ist zu groß für eine Namensliste (höchstens 1 MB)."_s.arg(gezeigt));
    QByteArray daten = lies_datei(pfad);
    if (daten.startsWith("\xEF\xBB\xBF"))
        daten.remove(0, 3);
    // A zero byte marks binary data, and also UTF-16 text, where each ASCII letter carries one.
    if (daten.contains('\0'))
        throw Fehler(u"Die Datei „%1“ ist keine Textdatei."_s.arg(gezeigt));
    QString text;
    // UTF-8 has to be tried first: Windows-1252 gives a meaning to nearly any byte and would turn
    // an umlaut into two wrong characters.
    if (ist_utf8(daten)) {
        text = QString::fromUtf8(daten);
    } else {
        // Qt may lack this codec on some platforms; Latin-1 differs from it only in the bytes 0x80
        // to 0x9F.
        QStringDecoder ansi("windows-1252");
        text = ansi.isValid() ? ansi.decode(daten) : QString::fromLatin1(daten);
    }
    try {
        return lies_namensliste(text);
    } catch (const Fehler &fehler) {
        throw Fehler(u"„%1“: %2"_s.arg(gezeigt, fehler.text()));
    }
}

} // namespace zensomat
