#include "results/kern/uebersicht.h"

#include "app/kern/einstellungen.h"
#include "common/csv.h"
#include "common/dateien.h"
#include "common/fehler.h"
#include "common/text.h"
#include "results/kern/bericht.h"

#include <QChar>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace zensomat {

struct Journaldaten::Speicher
{
    // Whole journals; most fields are views into them.
    std::vector<QByteArray> dateien;
    // Quoted fields, copied into blocks that never move.
    std::vector<std::unique_ptr<char[]>> bloecke;
    char *frei = nullptr;
    qsizetype rest = 0;

    QByteArrayView behalte(QByteArrayView feld)
    {
        if (feld.size() > rest) {
            rest = std::max<qsizetype>(64 * 1024, feld.size());
            bloecke.push_back(std::make_unique_for_overwrite<char[]>(std::size_t(rest)));
            frei = bloecke.back().get();
        }
        std::memcpy(frei, feld.data(), std::size_t(feld.size()));
        const QByteArrayView kopie(frei, feld.size());
        frei += feld.size();
        rest -= feld.size();
        return kopie;
    }
};

Journaldaten::Journaldaten()
    : speicher(std::make_unique<Speicher>())
{ }

Journaldaten::~Journaldaten() = default;

namespace {

constexpr QByteArrayView KEIN_FACH = "-";
constexpr QByteArrayView LERNZIELKONTROLLE = "Lernzielkontrolle";
constexpr QByteArrayView DIKTAT = "Diktat";

// Reads the journal row by row and hands each row of at least `mindestens`
// fields, with every field kept alive in `ziel`, to `bilde`.
template<typename Bilde>
void lies_journal(const QString &pfad, Journaldaten &ziel, std::size_t mindestens, Bilde &&bilde)
{
    if (!QFileInfo::exists(pfad))
        return;
    QByteArray daten = lies_datei(pfad);
    if (!ist_utf8(daten))
        throw Fehler(
            u"Die Datei „%1“ ist keine gültige UTF-8-Datei."_s.arg(QDir::toNativeSeparators(pfad)));
    Journaldaten::Speicher &speicher = *ziel.speicher;
    speicher.dateien.push_back(std::move(daten));
    const QByteArrayView bytes = speicher.dateien.back();
    const char *const anfang = bytes.data();
    const char *const ende = anfang + bytes.size();
    ziel.zeilen.reserve(ziel.zeilen.size() + std::size_t(std::count(anfang, ende, '\n')) + 1);

    CsvLeser leser(bytes);
    std::vector<QByteArrayView> felder;
    if (!leser.naechste(felder))
        return; // the first row is the header, or whatever stands there
    while (leser.naechste(felder)) {
        if (felder.size() < mindestens)
            continue;
        for (QByteArrayView &feld : felder) {
            // A quoted field lies in the reader's buffer until the next row.
            if (feld.data() < anfang || feld.data() > ende)
                feld = speicher.behalte(feld);
        }
        ziel.zeilen.push_back(bilde(felder));
    }
}

QByteArrayView oder(QByteArrayView feld, QByteArrayView ersatz)
{
    return feld.isEmpty() ? ersatz : feld;
}

constexpr char32_t ENDE = char32_t(-1);

// The code point at `p` in UTF-8 and its length in bytes; ENDE and 0 at the
// end or at bytes that are not UTF-8.
struct Zeichen
{
    char32_t wert;
    int laenge;
};

Zeichen zeichen_bei(const char *p, const char *ende)
{
    if (p >= ende)
        return {ENDE, 0};
    const auto b = static_cast<unsigned char>(*p);
    if (b < 0x80)
        return {b, 1};
    const int folge = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    if (ende - p <= folge)
        return {ENDE, 0};
    char32_t wert = b & (0x3F >> folge);
    for (int k = 1; k <= folge; ++k)
        wert = (wert << 6) | (static_cast<unsigned char>(p[k]) & 0x3F);
    return {wert, folge + 1};
}

// The value of a decimal digit of any script, as a time pattern's `\d` takes
// it; -1 for anything else.
int ziffer(char32_t z)
{
    if (z >= '0' && z <= '9')
        return int(z - '0');
    if (z < 0x80 || z == ENDE || QChar::category(z) != QChar::Number_DecimalDigit)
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
    const Zeichen a = zeichen_bei(p, ende);
    const Zeichen b = zeichen_bei(p + a.laenge, ende);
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

// Properties for the final sigma: whether a character has case, and whether
// case mapping looks through it (marks, format characters, modifiers and the
// apostrophes, full stops and colons inside words).
bool hat_fall(char32_t z)
{
    const auto art = QChar::category(z);
    return art == QChar::Letter_Uppercase || art == QChar::Letter_Lowercase
        || art == QChar::Letter_Titlecase || QChar::toLower(z) != z || QChar::toUpper(z) != z;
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

void als_utf8(QByteArray &aus, char32_t z)
{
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

} // namespace

void read_noten_csv_rows(const QString &pfad, Journaldaten &ziel)
{
    lies_journal(pfad, ziel, 6, [](const std::vector<QByteArrayView> &f) {
        return UnifiedRow {f[0], f[1], oder(f[2], KEIN_FACH), LERNZIELKONTROLLE, f[3], f[4], f[5]};
    });
}

void read_diktat_csv_rows(const QString &pfad, Journaldaten &ziel)
{
    lies_journal(pfad, ziel, 7, [](const std::vector<QByteArrayView> &f) {
        return UnifiedRow {f[0], f[1], oder(f[2], KEIN_FACH), oder(f[3], DIKTAT), f[4], f[5], f[6]};
    });
}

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
        const Zeichen z = zeichen_bei(p, ende);
        const int wert = ziffer(z.wert);
        if (wert < 0)
            return 0;
        jahr = jahr * 10 + wert;
        p += z.laenge;
    }
    const char *const vor_leerraum = p;
    for (Zeichen z = zeichen_bei(p, ende); z.wert != ENDE && ist_leerraum(z.wert);
         z = zeichen_bei(p, ende))
        p += z.laenge;
    if (p == vor_leerraum
        || !lies_feld(
            p, ende, {{{'2', '2'}, {'0', '3'}}, {{'0', '1'}, JEDE_ZIFFER}}, JEDE_ZIFFER, stunde)
        || !lies_zeichen(p, ende, ':')
        || !lies_feld(p, ende, {{{'0', '5'}, JEDE_ZIFFER}}, JEDE_ZIFFER, minute) || p != ende)
        return 0;
    if (jahr < 1 || tag > tage_im_monat(jahr, monat))
        return 0;
    return tage_seit_jahr_eins(jahr, monat, tag) * 1440 + stunde * 60 + minute;
}

QByteArray sortier_name(QByteArrayView name)
{
    std::u32string zeichen;
    zeichen.reserve(std::size_t(name.size()));
    for (const char *p = name.data(), *ende = p + name.size(); p < ende;) {
        const Zeichen z = zeichen_bei(p, ende);
        if (z.laenge == 0)
            break;
        zeichen.push_back(z.wert);
        p += z.laenge;
    }
    QByteArray klein;
    klein.reserve(name.size() + 8);
    for (std::size_t i = 0; i < zeichen.size(); ++i) {
        const char32_t z = zeichen[i];
        if (z == 0x130) { // İ: i and a combining dot above
            als_utf8(klein, 0x69);
            als_utf8(klein, 0x307);
        } else if (z == 0x3A3) {
            als_utf8(klein, ist_schluss_sigma(zeichen, i) ? 0x3C2 : 0x3C3);
        } else {
            als_utf8(klein, QChar::toLower(z));
        }
    }
    return klein;
}

void sortiere_zeilen(std::vector<UnifiedRow> &zeilen)
{
    // Each distinct name is lower-cased once and ranked; the rows then sort
    // by whole numbers.
    QHash<QByteArrayView, std::uint32_t> namen;
    std::vector<QByteArrayView> namensliste;
    struct Schluessel
    {
        std::uint32_t rang; // first the name's number, then its rank
        std::uint32_t index;
        std::int64_t datum;
    };
    std::vector<Schluessel> schluessel;
    schluessel.reserve(zeilen.size());
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        auto eintrag = namen.constFind(zeilen[i].name);
        if (eintrag == namen.cend()) {
            eintrag = namen.insert(zeilen[i].name, std::uint32_t(namensliste.size()));
            namensliste.push_back(zeilen[i].name);
        }
        schluessel.push_back({*eintrag, std::uint32_t(i), parse_date_safe(zeilen[i].datum)});
    }
    std::vector<QByteArray> klein;
    klein.reserve(namensliste.size());
    for (QByteArrayView name : namensliste)
        klein.push_back(sortier_name(name));
    std::vector<std::uint32_t> folge(namensliste.size());
    for (std::uint32_t n = 0; n < folge.size(); ++n)
        folge[n] = n;
    std::sort(folge.begin(), folge.end(),
        [&](std::uint32_t a, std::uint32_t b) { return klein[a] < klein[b]; });
    // Names equal after lower-casing share a rank.
    std::vector<std::uint32_t> rang(folge.size());
    for (std::size_t k = 0; k < folge.size(); ++k)
        rang[folge[k]] = k > 0 && klein[folge[k]] == klein[folge[k - 1]] ? rang[folge[k - 1]]
                                                                         : std::uint32_t(k);
    for (Schluessel &s : schluessel)
        s.rang = rang[s.rang];
    std::sort(schluessel.begin(), schluessel.end(), [](const Schluessel &a, const Schluessel &b) {
        return std::tie(a.rang, a.datum, a.index) < std::tie(b.rang, b.datum, b.index);
    });

    // Moves every row to its place along the cycles of the permutation, so no
    // second row table is needed.
    for (std::size_t start = 0; start < zeilen.size(); ++start) {
        if (schluessel[start].index == start)
            continue;
        const UnifiedRow erste = zeilen[start];
        std::size_t ziel = start;
        for (;;) {
            const std::size_t quelle = schluessel[ziel].index;
            schluessel[ziel].index = std::uint32_t(ziel);
            if (quelle == start) {
                zeilen[ziel] = erste;
                break;
            }
            zeilen[ziel] = zeilen[quelle];
            ziel = quelle;
        }
    }
}

void write_gesamt_csv(const std::vector<UnifiedRow> &zeilen, const QString &pfad)
{
    constexpr qsizetype PUFFER = 1024 * 1024;
    QSaveFile datei(pfad);
    const auto fehler = [&] {
        throw Fehler(u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), datei.errorString()));
    };
    // Unbuffered, so a failed write is seen where it happens.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fehler();
    QByteArray puffer;
    puffer.reserve(PUFFER + 64 * 1024);
    puffer += "Datum;Name;Fach/Thema;Art;Punkte/Fehler;Note;Beschreibung\r\n";
    for (const UnifiedRow &z : zeilen) {
        const QByteArrayView felder[]
            = {z.datum, z.name, z.fach, z.art, z.punkte, z.note, z.beschreibung};
        haenge_csv_zeile_an(puffer, felder);
        if (puffer.size() >= PUFFER) {
            if (!schreibe_alles(datei, puffer))
                fehler();
            puffer.clear();
        }
    }
    if (!schreibe_alles(datei, puffer) || !datei.commit())
        fehler();
}

Statistik calc_stats(const std::vector<UnifiedRow> &zeilen)
{
    Statistik stats;
    std::int64_t summe = 0;
    for (const UnifiedRow &z : zeilen) {
        const char *p = z.note.data();
        const char *const ende = p + z.note.size();
        Zeichen erstes = zeichen_bei(p, ende);
        while (erstes.wert != ENDE && ist_leerraum(erstes.wert)) {
            p += erstes.laenge;
            erstes = zeichen_bei(p, ende);
        }
        if (erstes.wert < '1' || erstes.wert > '6')
            continue;
        const int note = int(erstes.wert - '0');
        ++stats.count;
        summe += note;
        ++stats.spiegel[std::size_t(note - 1)];
    }
    if (stats.count > 0)
        stats.avg = double(summe) / double(stats.count);
    return stats;
}

std::vector<Gruppe> gruppiere(const std::vector<UnifiedRow> &sortiert)
{
    // The sort already ordered the names by lower case, and names equal in
    // lower case by their first row, so the groups arise in their order.
    std::vector<Gruppe> gruppen;
    QHash<QByteArrayView, std::size_t> nummer;
    std::size_t letzte = 0;
    for (const UnifiedRow &z : sortiert) {
        // A name's rows mostly follow each other.
        if (gruppen.empty() || gruppen[letzte].name != z.name) {
            auto eintrag = nummer.constFind(z.name);
            if (eintrag == nummer.cend()) {
                eintrag = nummer.insert(z.name, gruppen.size());
                gruppen.push_back({z.name, {}});
            }
            letzte = *eintrag;
        }
        gruppen[letzte].zeilen.push_back(&z);
    }
    return gruppen;
}

Uebersichtsergebnis erstelle_gesamtuebersicht(const QString &noten_pfad, const QString &diktat_pfad,
    const std::function<QString()> &gesamt_csv_ort, const std::function<QString()> &gesamt_pdf_ort)
{
    Journaldaten daten;
    read_noten_csv_rows(noten_pfad, daten);
    read_diktat_csv_rows(diktat_pfad, daten);
    if (daten.zeilen.empty())
        return {Uebersichtsergebnis::Art::KeineDaten, {}};
    sortiere_zeilen(daten.zeilen);
    write_gesamt_csv(daten.zeilen, gesamt_csv_ort());
    const QString pdf_pfad = gesamt_pdf_ort();
    draw_gesamt_pdf(gruppiere(daten.zeilen), calc_stats(daten.zeilen), pdf_pfad);
    return {Uebersichtsergebnis::Art::Fertig, pdf_pfad};
}

Uebersichtsergebnis combine_csvs_and_export_pdf_grouped_by_student()
{
    return erstelle_gesamtuebersicht(get_noten_export_file(), get_diktat_export_file(),
        get_gesamt_csv_file, get_gesamt_pdf_file);
}

} // namespace zensomat
