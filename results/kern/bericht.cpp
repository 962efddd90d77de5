/*
 * Lays out the report with one cursor `y`, the baseline of the next text, which starts below the
 * page header and sinks towards the lower edge, as PDF coordinates grow upwards. draw_gesamt_pdf
 * owns it: its lambdas draw titles and start pages, and tests before each section, row and the
 * statistics decide when a page is full. One Stempel serves the page headers and one Dekoder turns
 * the rows' UTF-8 into text. A page must be begun before anything is drawn, and abschliessen comes
 * last.
 */
#include "results/kern/bericht.h"

#include "common/text.h"
#include "results/kern/pdf_schreiber.h"

#include <QDateTime>

#include <array>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

constexpr double W = A4_BREITE;
constexpr double H = A4_HOEHE;
constexpr double RAND = 2.0 * PT_PRO_CM;
constexpr double L = RAND;
constexpr double R = RAND;
constexpr double T = RAND;
constexpr double B = RAND;
constexpr double OBEN = H - T - 28.0;
constexpr double ZEILENHOEHE = 14.0;
constexpr double GRAU = 128.0 / 255.0;
constexpr qsizetype MAX_BESCHREIBUNG = 80;
// How many rows ahead the drawing fetches their text.
constexpr std::size_t VORLAUF = 16;

// The gaps are 3, 4.8, 3.7, 2.7 and 1.6 cm; headings and rows share these starts.
constexpr std::array<double, 6> SPALTEN = {L, L + 3.0 * PT_PRO_CM, L + 7.8 * PT_PRO_CM,
    L + 11.5 * PT_PRO_CM, L + 14.2 * PT_PRO_CM, L + 15.8 * PT_PRO_CM};

// The date stamp of the page headers, made afresh only when the minute changed.
class Stempel
{
public:
    const QString &jetzt()
    {
        const qint64 minute = QDateTime::currentMSecsSinceEpoch() / 60000;
        if (minute != m_minute) {
            m_minute = minute;
            m_text = datum_stempel();
        }
        return m_text;
    }

private:
    // No current minute is -1, so the first call makes the text.
    qint64 m_minute = -1;
    QString m_text;
};

// Turns UTF-8 fields into text for the writer in one reused buffer; a view
// stays valid until the next call.
class Dekoder
{
public:
    QStringView text(QByteArrayView utf8)
    {
        // UTF-16 never needs more units than UTF-8 bytes; one more for "…".
        if (m_puffer.size() <= std::size_t(utf8.size()))
            m_puffer.resize(std::size_t(utf8.size()) + 1);
        char16_t *aus = m_puffer.data();
        for (const char *p = utf8.data(), *ende = p + utf8.size(); p < ende;) {
            if (static_cast<unsigned char>(*p) < 0x80) {
                *aus++ = char16_t(*p++);
                continue;
            }
            // Has to move p past the character, or the loop would not end; a four-byte emoji
            // becomes two units, a two-byte ä one.
            const char32_t z = naechstes_utf8_zeichen(p, ende);
            if (QChar::requiresSurrogates(z)) {
                *aus++ = QChar::highSurrogate(z);
                *aus++ = QChar::lowSurrogate(z);
            } else {
                *aus++ = char16_t(z);
            }
        }
        return QStringView(m_puffer.data(), aus - m_puffer.data());
    }

    // Longer than 80 characters (code points): the first 79 and "…".
    QStringView beschreibung(QByteArrayView utf8)
    {
        const QStringView ganz = text(utf8);
        qsizetype zeichen = 0;
        qsizetype schnitt = 0;
        for (qsizetype i = 0; i < ganz.size(); ++i) {
            if (ganz[i].isLowSurrogate())
                continue; // the second half of a pair
            // Index of the 80th character, where a cut leaves 79; as low surrogates are skipped,
            // it never splits a pair. With 81 characters of one unit each it is 79, and the result
            // has 80 units.
            if (zeichen == MAX_BESCHREIBUNG - 1)
                schnitt = i;
            ++zeichen;
        }
        if (zeichen <= MAX_BESCHREIBUNG)
            return ganz;
        // Overwrites the 80th character in the buffer that `ganz` also views, so `ganz` no longer
        // holds the full text afterwards.
        m_puffer[std::size_t(schnitt)] = u'…';
        return QStringView(m_puffer.data(), schnitt + 1);
    }

private:
    std::vector<char16_t> m_puffer;
};

void draw_header(PdfSchreiber &pdf, Stempel &stempel)
{
    pdf.schrift(PdfSchrift::HelveticaBold, 16);
    pdf.text(L, H - T, ohne_emoji(u"📘 Zensomat – Gesamtübersicht"));
    pdf.schrift(PdfSchrift::Helvetica, 9);
    pdf.text_rechts(W - R, H - T + 2, stempel.jetzt());
}

const std::array<double, 6> &draw_table_header(PdfSchreiber &pdf, double y)
{
    static constexpr std::array<QStringView, 6> titel
        = {u"Datum", u"Fach/Thema", u"Art", u"Punkte/Fehler", u"Note", u"Beschreibung"};
    pdf.schrift(PdfSchrift::HelveticaBold, 10);
    for (std::size_t i = 0; i < titel.size(); ++i)
        pdf.text(SPALTEN[i], y, titel[i]);
    pdf.linienbreite(0.5);
    pdf.linie(L, y - 2, W - R, y - 2);
    return SPALTEN;
}

void linie_quer(PdfSchreiber &pdf, double y)
{
    pdf.linienbreite(0.5);
    pdf.linie(L, y, W - R, y);
}

} // namespace

void draw_gesamt_pdf(
    const std::vector<Gruppe> &gruppen, const Statistik &stats, const QString &pfad)
{
    PdfSchreiber pdf(pfad);
    Stempel stempel;
    Dekoder dekoder;
    double y = OBEN;
    const auto neue_seite = [&] {
        pdf.neue_seite();
        draw_header(pdf, stempel);
        y = OBEN;
    };
    // The table header and the rows below a section or continuation title.
    const auto kopf = [&](QStringView titel) -> const std::array<double, 6> & {
        pdf.schrift(PdfSchrift::HelveticaBold, 12);
        pdf.text(L, y, ohne_emoji(titel));
        y -= 8;
        pdf.strichfarbe(GRAU, GRAU, GRAU);
        linie_quer(pdf, y);
        y -= 10;
        const auto &spalten = draw_table_header(pdf, y);
        y -= 16;
        // draw_table_header leaves the bold font set and the rows choose none. The first row's
        // baseline is now 34 pt below the title's.
        pdf.schrift(PdfSchrift::Helvetica, 10);
        return spalten;
    };

    // Needed even with no groups, as the statistics are drawn on this page then.
    neue_seite();
    for (const Gruppe &gruppe : gruppen) {
        // A section starts only at B + 138 or higher. Its first row is then at B + 104 or higher,
        // so at least five rows (104, 90, 76, 62, 48) fit above the limit of B + 40.
        if (y - 18 < B + 120)
            neue_seite();
        const QString titel = u"👤 "_s + QString::fromUtf8(gruppe.name);
        const auto &x = kopf(titel);
        for (std::size_t i = 0; i < gruppe.zeilen.size(); ++i) {
            if (i + VORLAUF < gruppe.zeilen.size())
                gruppe.zeilen[i + VORLAUF]->vorladen();
            const UnifiedRow *zeile = gruppe.zeilen[i];
            if (y < B + 40) {
                neue_seite();
                // The result can be dropped: `x` refers to the same constant array.
                kopf(titel + u" (Fortsetzung)"_s);
            }
            // Each field is drawn before the next is decoded, because they share the Dekoder's one
            // buffer.
            pdf.text(x[0], y, dekoder.text(zeile->datum()));
            pdf.text(x[1], y, dekoder.text(zeile->fach()));
            pdf.text(x[2], y, dekoder.text(zeile->art()));
            pdf.text(x[3], y, dekoder.text(zeile->punkte()));
            pdf.text(x[4], y, dekoder.text(zeile->note()));
            pdf.text(x[5], y, dekoder.beschreibung(zeile->beschreibung()));
            y -= ZEILENHOEHE;
        }
        y -= 8;
    }

    // The block takes 58 pt down to the first grade line and 14 pt for each further one: with six
    // grades, started at B + 120, the last baseline is B - 8.
    if (y < B + 120)
        neue_seite();
    pdf.schrift(PdfSchrift::HelveticaBold, 12);
    pdf.text(L, y, ohne_emoji(u"📈 Statistik (gesamt)"));
    y -= 10;
    pdf.strichfarbe(GRAU, GRAU, GRAU);
    linie_quer(pdf, y);
    y -= 14;
    pdf.schrift(PdfSchrift::Helvetica, 11);
    pdf.text(L, y, u"Anzahl Einträge: %1"_s.arg(stats.count));
    y -= 16;
    const QString schnitt = stats.count > 0 ? fest_text(stats.avg, 2) : u"–"_s;
    pdf.text(L, y, u"Durchschnittsnote (Grundnote 1–6): "_s + schnitt);
    y -= 18;
    pdf.schrift(PdfSchrift::Helvetica, 10);
    for (std::size_t i = 0; i < stats.spiegel.size(); ++i) {
        pdf.text(L, y, u"Note %1: %2"_s.arg(i + 1).arg(stats.spiegel[i]));
        y -= ZEILENHOEHE;
    }
    pdf.abschliessen();
}

} // namespace zensomat
