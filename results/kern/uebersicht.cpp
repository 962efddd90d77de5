#include "results/kern/uebersicht.h"

#include "common/csv.h"
#include "common/dateien.h"
#include "common/fehler.h"
#include "common/text.h"
#include "config/einstellungen.h"
#include "journal/journal.h"
#include "results/kern/bericht.h"

#include <QChar>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <deque>

using namespace Qt::StringLiterals;

namespace zensomat {

struct Journaldaten::Speicher
{
    // The journals, read whole: the rows view their fields where they stand.
    std::vector<QByteArray> journale;
    // Rows with a quoted field, copied into blocks that never move.
    std::vector<std::unique_ptr<char[]>> bloecke;
    char *frei = nullptr;
    qsizetype rest = 0;
    // The fields of rows too long for the compact form.
    std::deque<std::array<QByteArrayView, 7>> einzelfelder;

    char *platz(qsizetype bytes)
    {
        if (bytes > rest) {
            rest = std::max<qsizetype>(64 * 1024, bytes);
            bloecke.push_back(std::make_unique_for_overwrite<char[]>(std::size_t(rest)));
            frei = bloecke.back().get();
        }
        char *const anfang = frei;
        frei += bytes;
        rest -= bytes;
        return anfang;
    }

    QByteArrayView lade(const QString &pfad)
    {
        if (!QFileInfo::exists(pfad))
            return {};
        journale.push_back(lies_journal(pfad));
        return journale.back();
    }
};

Journaldaten::Journaldaten()
    : speicher(std::make_unique<Speicher>())
{ }

Journaldaten::~Journaldaten() = default;

// A million rows are held at once: a third flag once grew the row to 32
// bytes, 15 MiB more at a million rows.
static_assert(sizeof(UnifiedRow) == 24);

// Builds the rows; a friend of UnifiedRow.
struct JournalLeser
{
    static void lies(QByteArrayView bytes, bool diktat, Journaldaten &ziel)
    {
        const auto anzahl = static_cast<std::size_t>(
            spalten(diktat ? Journal::Diktat : Journal::Punkte).kopf.size());
        Journalzeilen leser(bytes);
        std::vector<QByteArrayView> felder;
        while (leser.naechste(felder)) {
            if (felder.size() < anzahl)
                continue;
            UnifiedRow zeile;
            zeile.m_diktat = diktat;
            if (!an_ort_und_stelle(bytes, felder, anzahl, zeile))
                kopiere(felder, anzahl, zeile, *ziel.speicher);
            ziel.zeilen.push_back(zeile);
        }
    }

    // The common case: the fields stand one after the other in the journal.
    static bool an_ort_und_stelle(QByteArrayView bytes, const std::vector<QByteArrayView> &felder,
        std::size_t anzahl, UnifiedRow &zeile)
    {
        const char *const text = felder[0].data();
        for (std::size_t i = 0; i < anzahl; ++i) {
            const QByteArrayView feld = felder[i];
            // A quoted field lies in the reader's buffer, not in the journal.
            if (feld.data() < bytes.data() || feld.data() > bytes.data() + bytes.size()
                || (i > 0 && feld.data() != felder[i - 1].data() + felder[i - 1].size() + 1))
                return false;
            const qsizetype ende = feld.data() + feld.size() - text;
            if (ende > 0xFFFF)
                return false;
            zeile.m_ende[i] = std::uint16_t(ende);
        }
        zeile.m_text = text;
        return true;
    }

    static void kopiere(const std::vector<QByteArrayView> &felder, std::size_t anzahl,
        UnifiedRow &zeile, Journaldaten::Speicher &speicher)
    {
        qsizetype laenge = 0;
        for (std::size_t i = 0; i < anzahl; ++i)
            laenge += felder[i].size() + 1;
        if (laenge - 1 <= 0xFFFF) {
            char *const text = speicher.platz(laenge);
            char *p = text;
            for (std::size_t i = 0; i < anzahl; ++i) {
                std::memcpy(p, felder[i].data(), std::size_t(felder[i].size()));
                p += felder[i].size();
                zeile.m_ende[i] = std::uint16_t(p - text);
                *p++ = ';';
            }
            zeile.m_text = text;
            return;
        }
        std::array<QByteArrayView, 7> &einzeln = speicher.einzelfelder.emplace_back();
        for (std::size_t i = 0; i < anzahl; ++i) {
            char *const kopie = speicher.platz(felder[i].size());
            std::memcpy(kopie, felder[i].data(), std::size_t(felder[i].size()));
            einzeln[i] = QByteArrayView(kopie, felder[i].size());
        }
        zeile.m_text = reinterpret_cast<const char *>(einzeln.data());
        zeile.m_einzeln = true;
    }
};

namespace {

// Room for every row of the journal: at most one per line end.
std::size_t zeilen_hoechstens(QByteArrayView bytes)
{
    const auto lf = std::count(bytes.begin(), bytes.end(), '\n');
    return std::size_t(lf > 0 ? lf : std::count(bytes.begin(), bytes.end(), '\r')) + 1;
}

void lies_einzeln(const QString &pfad, bool diktat, Journaldaten &ziel)
{
    const QByteArrayView bytes = ziel.speicher->lade(pfad);
    ziel.zeilen.reserve(ziel.zeilen.size() + zeilen_hoechstens(bytes));
    JournalLeser::lies(bytes, diktat, ziel);
}

constexpr char32_t ENDE = char32_t(-1);

// How many rows ahead a loop over scattered rows fetches them.
constexpr std::size_t VORLAUF = 16;

void vorladen(const void *adresse)
{
#if defined(__GNUC__)
    __builtin_prefetch(adresse);
#else
    Q_UNUSED(adresse);
#endif
}

// The code point at `p` and its length in bytes; ENDE and 0 at the end.
struct Zeichen
{
    char32_t wert;
    int laenge;
};

Zeichen zeichen_bei(const char *p, const char *ende)
{
    if (p >= ende)
        return {ENDE, 0};
    const char *const anfang = p;
    const char32_t wert = naechstes_utf8_zeichen(p, ende);
    return {wert, int(p - anfang)};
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
    lies_einzeln(pfad, false, ziel);
}

void read_diktat_csv_rows(const QString &pfad, Journaldaten &ziel)
{
    lies_einzeln(pfad, true, ziel);
}

void read_journals(const QString &noten_pfad, const QString &diktat_pfad, Journaldaten &ziel)
{
    const QByteArrayView noten = ziel.speicher->lade(noten_pfad);
    const QByteArrayView diktat = ziel.speicher->lade(diktat_pfad);
    ziel.zeilen.reserve(ziel.zeilen.size() + zeilen_hoechstens(noten) + zeilen_hoechstens(diktat));
    JournalLeser::lies(noten, false, ziel);
    JournalLeser::lies(diktat, true, ziel);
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
    for (const char *p = name.data(), *ende = p + name.size(); p < ende;)
        zeichen.push_back(naechstes_utf8_zeichen(p, ende));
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
        auto eintrag = namen.constFind(zeilen[i].name());
        if (eintrag == namen.cend()) {
            eintrag = namen.insert(zeilen[i].name(), std::uint32_t(namensliste.size()));
            namensliste.push_back(zeilen[i].name());
        }
        schluessel.push_back({*eintrag, std::uint32_t(i), parse_date_safe(zeilen[i].datum())});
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

    // Gathers the rows in their new order, fetching each a few places ahead.
    std::vector<UnifiedRow> sortiert;
    sortiert.reserve(zeilen.size());
    for (std::size_t k = 0; k < schluessel.size(); ++k) {
        if (k + VORLAUF < schluessel.size())
            vorladen(&zeilen[schluessel[k + VORLAUF].index]);
        sortiert.push_back(zeilen[schluessel[k].index]);
    }
    zeilen.swap(sortiert);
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
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        if (i + VORLAUF < zeilen.size())
            zeilen[i + VORLAUF].vorladen();
        const UnifiedRow &z = zeilen[i];
        const QByteArrayView felder[]
            = {z.datum(), z.name(), z.fach(), z.art(), z.punkte(), z.note(), z.beschreibung()};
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
        const QByteArrayView text = z.note();
        const char *p = text.data();
        const char *const ende = p + text.size();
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
    for (std::size_t i = 0; i < sortiert.size(); ++i) {
        if (i + VORLAUF < sortiert.size())
            sortiert[i + VORLAUF].vorladen();
        const UnifiedRow &z = sortiert[i];
        // A name's rows mostly follow each other.
        const QByteArrayView name = z.name();
        if (gruppen.empty() || gruppen[letzte].name != name) {
            auto eintrag = nummer.constFind(name);
            if (eintrag == nummer.cend()) {
                eintrag = nummer.insert(name, gruppen.size());
                gruppen.push_back({name, {}});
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
    read_journals(noten_pfad, diktat_pfad, daten);
    if (daten.zeilen.empty())
        return {Uebersichtsergebnis::Art::KeineDaten, {}};
    // The statistics do not depend on the order; in file order the rows
    // are read from memory one after the other.
    const Statistik stats = calc_stats(daten.zeilen);
    sortiere_zeilen(daten.zeilen);
    write_gesamt_csv(daten.zeilen, gesamt_csv_ort());
    const QString pdf_pfad = gesamt_pdf_ort();
    draw_gesamt_pdf(gruppiere(daten.zeilen), stats, pdf_pfad);
    return {Uebersichtsergebnis::Art::Fertig, pdf_pfad};
}

Uebersichtsergebnis combine_csvs_and_export_pdf_grouped_by_student()
{
    return erstelle_gesamtuebersicht(get_noten_export_file(), get_diktat_export_file(),
        get_gesamt_csv_file, get_gesamt_pdf_file);
}

} // namespace zensomat
