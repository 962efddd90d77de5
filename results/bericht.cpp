#include "results/bericht.h"

#include "common/datum.h"
#include "common/zahlen.h"
#include "config/konstanten.h"
#include "pdf/pdf_schreiber.h"

#include <QDateTime>

#include <algorithm>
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
// Lowest cursor positions that still begin a section (its title 18 pt
// above the test), a row, and the statistics block on the current page.
constexpr double ABSCHNITT_GRENZE = B + 120.0;
constexpr double ZEILEN_GRENZE = B + 40.0;
constexpr double STATISTIK_GRENZE = B + 120.0;
// Texts end 0.5 cm before the paper's right edge at the latest.
constexpr double RECHTE_GRENZE = W - 0.5 * PT_PRO_CM;
// The page number sits 1 cm above the paper's lower edge, below the lowest
// text the layout places (the statistics' last line, 8 pt inside the margin).
constexpr double FUSS_Y = 1.0 * PT_PRO_CM;
constexpr double FUSS_GROESSE = 8.0;

// The distribution bars: a title, then a bar per grade on rows of 14 pt,
// 8 pt high, starting after the grade's digit; the longest bar leaves room for
// its count before the right margin.
constexpr double BALKEN_ABSTAND = 10.0;
constexpr double BALKEN_TITEL = 16.0;
constexpr double BALKEN_HOEHE = 8.0;
constexpr double BALKEN_X = L + 1.0 * PT_PRO_CM;
constexpr double BALKEN_MAX = W - R - 1.5 * PT_PRO_CM - BALKEN_X;
constexpr double BALKEN_BLOCK = BALKEN_TITEL + 5 * ZEILENHOEHE + 1.0;
// The grade colours of the result display (NOTENFARBEN).
struct Rgb
{
    double rot, gruen, blau;
};
constexpr Rgb farbe_hex(unsigned int wert)
{
    return {double((wert >> 16) & 0xFF) / 255.0, double((wert >> 8) & 0xFF) / 255.0,
        double(wert & 0xFF) / 255.0};
}
constexpr qsizetype MAX_BESCHREIBUNG = 80;

constexpr std::array<double, 6> SPALTEN = {L, L + 3.0 * PT_PRO_CM, L + 7.8 * PT_PRO_CM,
    L + 11.5 * PT_PRO_CM, L + 14.2 * PT_PRO_CM, L + 15.8 * PT_PRO_CM};
// Where each column's texts must end: the next column's start.
constexpr std::array<double, 6> SPALTEN_ENDE
    = {SPALTEN[1], SPALTEN[2], SPALTEN[3], SPALTEN[4], SPALTEN[5], RECHTE_GRENZE};

// The date stamp of the page headers, made afresh only when the minute changed.
class Stempel
{
public:
    explicit Stempel(const Uhr &uhr)
        : m_uhr(uhr)
    { }

    const QString &jetzt()
    {
        const QDateTime zeitpunkt = m_uhr();
        const qint64 minute = zeitpunkt.toMSecsSinceEpoch() / 60000;
        if (minute != m_minute) {
            m_minute = minute;
            m_text = datum_stempel(zeitpunkt.toLocalTime());
        }
        return m_text;
    }

private:
    const Uhr &m_uhr;
    qint64 m_minute = -1;
    QString m_text;
};

QUtf8StringView utf8(QByteArrayView feld)
{
    return QUtf8StringView(feld.data(), feld.size());
}

// Longer than 80 characters (code points): the first 79 and "…".
QUtf8StringView beschreibung(QByteArrayView feld, QByteArray &puffer)
{
    if (feld.size() <= MAX_BESCHREIBUNG)
        return utf8(feld); // never more characters than bytes
    qsizetype zeichen = 0;
    qsizetype schnitt = 0;
    for (qsizetype i = 0; i < feld.size(); ++i) {
        if ((static_cast<unsigned char>(feld[i]) & 0xC0) == 0x80)
            continue; // inside a character
        if (zeichen == MAX_BESCHREIBUNG - 1)
            schnitt = i;
        ++zeichen;
    }
    if (zeichen <= MAX_BESCHREIBUNG)
        return utf8(feld);
    puffer = feld.first(schnitt).toByteArray() + "…";
    return QUtf8StringView(puffer);
}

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

// A bar per grade from the title's baseline `y` down, the longest for the
// largest count; a grade without rows has its count and no bar.
void zeichne_balken(PdfSchreiber &pdf, double y, const Statistik &stats)
{
    pdf.schrift(PdfSchrift::HelveticaBold, 10);
    pdf.text(L, y, u"Notenverteilung");
    y -= BALKEN_TITEL;
    const std::int64_t meiste = *std::max_element(stats.spiegel.begin(), stats.spiegel.end());
    pdf.schrift(PdfSchrift::Helvetica, 10);
    for (std::size_t i = 0; i < stats.spiegel.size(); ++i) {
        const double laenge
            = meiste > 0 ? BALKEN_MAX * double(stats.spiegel[i]) / double(meiste) : 0.0;
        if (laenge > 0) {
            const Rgb farbe = farbe_hex(NOTENFARBEN[i / 2]);
            pdf.fuellfarbe(farbe.rot, farbe.gruen, farbe.blau);
            pdf.rechteck(BALKEN_X, y - 1.0, laenge, BALKEN_HOEHE);
            pdf.fuellfarbe(0, 0, 0);
        }
        pdf.text(L, y, QString::number(i + 1));
        pdf.text(BALKEN_X + laenge + 4.0, y, QString::number(stats.spiegel[i]));
        y -= ZEILENHOEHE;
    }
}

// One row of a section at the columns x on the baseline y.
void zeichne_zeile(PdfSchreiber &pdf, const std::array<double, 6> &x, double y,
    const UnifiedRow &zeile, QByteArray &gekuerzt)
{
    pdf.text_bis(x[0], y, utf8(zeile.datum()), SPALTEN_ENDE[0]);
    pdf.text_bis(x[1], y, utf8(zeile.fach()), SPALTEN_ENDE[1]);
    pdf.text_bis(x[2], y, utf8(zeile.art()), SPALTEN_ENDE[2]);
    pdf.text_bis(x[3], y, utf8(zeile.punkte()), SPALTEN_ENDE[3]);
    pdf.text_bis(x[4], y, utf8(zeile.note()), SPALTEN_ENDE[4]);
    pdf.text_bis(x[5], y, beschreibung(zeile.beschreibung(), gekuerzt), SPALTEN_ENDE[5]);
}

// The statistics section from y down; gives the y below it.
double zeichne_statistik(PdfSchreiber &pdf, double y, const Statistik &stats)
{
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
    return y;
}

} // namespace

void draw_gesamt_pdf(const std::vector<Gruppe> &gruppen, const Statistik &stats,
    const QString &pfad, const Uhr &uhr, const std::function<void()> &vor_dem_ersetzen)
{
    PdfSchreiber pdf(pfad);
    pdf.dokumentinfo(
        u"Zensomat – Gesamtübersicht"_s, u"Zensomat "_s + VERSION.toString(), uhr().toLocalTime());
    pdf.seitenfuss({W / 2, FUSS_Y, FUSS_GROESSE, GRAU,
        [](int seite, int seiten) { return u"Seite %1 von %2"_s.arg(seite).arg(seiten); }});
    Stempel stempel(uhr);
    QByteArray gekuerzt;
    double y = OBEN;
    const auto neue_seite = [&] {
        pdf.neue_seite();
        draw_header(pdf, stempel);
        y = OBEN;
    };
    // The table header and the rows below a section or continuation title.
    const auto kopf = [&](QStringView titel) -> const std::array<double, 6> & {
        pdf.schrift(PdfSchrift::HelveticaBold, 12);
        pdf.text_bis(L, y, ohne_emoji(titel), RECHTE_GRENZE);
        y -= 8;
        pdf.strichfarbe(GRAU, GRAU, GRAU);
        linie_quer(pdf, y);
        y -= 10;
        const auto &spalten = draw_table_header(pdf, y);
        y -= 16;
        pdf.schrift(PdfSchrift::Helvetica, 10);
        return spalten;
    };

    neue_seite();
    for (const Gruppe &gruppe : gruppen) {
        if (y - 18 < ABSCHNITT_GRENZE)
            neue_seite();
        const QString titel = u"👤 "_s + QString::fromUtf8(gruppe.name);
        const auto &x = kopf(titel);
        for (std::size_t i = 0; i < gruppe.zeilen.size(); ++i) {
            if (i + VORLAUF < gruppe.zeilen.size())
                gruppe.zeilen[i + VORLAUF]->vorladen();
            const UnifiedRow *zeile = gruppe.zeilen[i];
            if (y < ZEILEN_GRENZE) {
                neue_seite();
                kopf(titel + u" (Fortsetzung)"_s);
            }
            zeichne_zeile(pdf, x, y, *zeile, gekuerzt);
            y -= ZEILENHOEHE;
        }
        y -= 8;
    }

    if (y < STATISTIK_GRENZE)
        neue_seite();
    y = zeichne_statistik(pdf, y, stats);

    // The bars follow on the same page when they stay inside the margins.
    y -= BALKEN_ABSTAND;
    if (y - BALKEN_BLOCK < B)
        neue_seite();
    zeichne_balken(pdf, y, stats);
    pdf.abschliessen(vor_dem_ersetzen);
}

} // namespace zensomat
