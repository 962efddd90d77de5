#include "results/kern/pdf_schreiber.h"

#include "common/dateien.h"
#include "common/fehler.h"

#include <QDir>
#include <QSaveFile>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// Fixed objects; the pages follow, each as its page object and then its
// content stream.
constexpr int KATALOG = 1;
constexpr int SEITENBAUM = 2;
constexpr int RESSOURCEN = 3;
constexpr int HELVETICA = 4;
constexpr int HELVETICA_BOLD = 5;
constexpr int INFO = 6;
constexpr int ERSTE_SEITE = 7;

constexpr int seitenobjekt(int seite)
{
    return ERSTE_SEITE + 2 * seite;
}

// Bytes gather in memory up to this size before they go to the file.
constexpr std::size_t SCHREIBPUFFER = 256 * 1024;

// A page's content is a few kilobytes: a small hash table compresses it as
// well as the default one, and deflateReset clears it for every page.
constexpr int ZLIB_SPEICHERSTUFE = 6;

// Positions go into the content in whole hundredths of a point, at most a
// two-thousandth of a millimetre off, which keeps the stream short; sizes,
// widths and colours in ten-thousandths.
constexpr int HUNDERTSTEL = 2;
constexpr int ZEHNTAUSENDSTEL = 4;
constexpr std::array<long long, 5> ZEHNERPOTENZ = {1, 10, 100, 1000, 10000};

using Farbe = std::array<double, 3>;

// A growing byte buffer that is written through a pointer: the caller asks
// for room, writes, and says where it stopped. It keeps its memory when
// emptied, so a page reuses the room of the one before.
class Puffer
{
public:
    char *platz(std::size_t bytes)
    {
        if (m_groesse + bytes > m_daten.size())
            m_daten.resize(std::max(2 * m_daten.size(), m_groesse + bytes));
        return m_daten.data() + m_groesse;
    }
    void bis(char *ende) { m_groesse = std::size_t(ende - m_daten.data()); }
    void leeren() { m_groesse = 0; }
    const char *daten() const { return m_daten.data(); }
    std::size_t groesse() const { return m_groesse; }

    Puffer &operator<<(std::string_view text)
    {
        char *ziel = platz(text.size());
        std::memcpy(ziel, text.data(), text.size());
        bis(ziel + text.size());
        return *this;
    }
    Puffer &operator<<(char zeichen)
    {
        char *ziel = platz(1);
        *ziel = zeichen;
        bis(ziel + 1);
        return *this;
    }
    Puffer &operator<<(long long zahl)
    {
        char *ziel = platz(24);
        bis(std::to_chars(ziel, ziel + 24, zahl).ptr);
        return *this;
    }
    Puffer &operator<<(int zahl) { return *this << (long long)zahl; }

private:
    std::vector<char> m_daten;
    std::size_t m_groesse = 0;
};

long long runde(double wert, int stellen)
{
    if (std::isnan(wert))
        return 0;
    const double skaliert = std::clamp(wert, -1e9, 1e9) * double(ZEHNERPOTENZ[stellen]);
    return static_cast<long long>(skaliert < 0 ? skaliert - 0.5 : skaliert + 0.5);
}

// A rounded number with its decimals but without trailing zeros, never an
// exponent or "-0", and independent of the C locale: 56.69, 0.5, 12.
void festzahl(Puffer &aus, long long wert, int stellen)
{
    char *ziel = aus.platz(32);
    if (wert < 0) {
        *ziel++ = '-';
        wert = -wert;
    }
    ziel = std::to_chars(ziel, ziel + 24, wert / ZEHNERPOTENZ[stellen]).ptr;
    long long rest = wert % ZEHNERPOTENZ[stellen];
    if (rest != 0) {
        *ziel = '.';
        for (int i = stellen; i >= 1; --i, rest /= 10)
            ziel[i] = char('0' + rest % 10);
        while (ziel[stellen] == '0')
            --stellen;
        ziel += stellen + 1;
    }
    aus.bis(ziel);
}

void zahl(Puffer &aus, double wert, int stellen = ZEHNTAUSENDSTEL)
{
    festzahl(aus, runde(wert, stellen), stellen);
}

void zehnstellig(Puffer &aus, long long wert)
{
    char *ziel = aus.platz(10);
    for (int i = 9; i >= 0; --i, wert /= 10)
        ziel[i] = char('0' + wert % 10);
    aus.bis(ziel + 10);
}

} // namespace

struct PdfSchreiber::Daten
{
    explicit Daten(const QString &ziel)
        : pfad(ziel)
        , datei(ziel)
    { }
    ~Daten()
    {
        if (zlib_bereit)
            deflateEnd(&zlib);
    }
    Daten(const Daten &) = delete;
    Daten &operator=(const Daten &) = delete;

    QString pfad;
    QSaveFile datei;
    z_stream zlib {};
    bool zlib_bereit = false;

    Puffer inhalt; // content stream of the open page
    std::vector<char> gepackt; // the same, compressed
    Puffer aus; // bytes not yet in the file
    qint64 geschrieben = 0; // bytes already in the file
    std::vector<qint64> versatz = std::vector<qint64>(ERSTE_SEITE, 0); // by object number

    int seiten = 0;
    bool seite_offen = false;

    // Texts in a row share one text object and move from one to the next by
    // whole hundredths, so the positions stay exact and the repeated moves of
    // a table compress well.
    bool im_text = false;
    long long text_x = 0;
    long long text_y = 0;

    // What the next text or line asks for ...
    PdfSchrift schrift = PdfSchrift::Helvetica;
    double groesse = 12.0;
    double breite = 1.0;
    Farbe farbe {};
    // ... and what the open page's content stream has set so far.
    bool schrift_gesetzt = false;
    PdfSchrift gesetzte_schrift = PdfSchrift::Helvetica;
    double gesetzte_groesse = 0.0;
    double gesetzte_breite = 1.0;
    Farbe gesetzte_farbe {};

    [[noreturn]] void fehler(const QString &grund)
    {
        datei.cancelWriting();
        throw Fehler(u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), grund));
    }

    void leeren()
    {
        if (!schreibe_alles(datei, QByteArrayView(aus.daten(), qsizetype(aus.groesse()))))
            fehler(datei.errorString());
        geschrieben += qint64(aus.groesse());
        aus.leeren();
    }

    void objekt_beginnen(int nummer)
    {
        if (std::size_t(nummer) >= versatz.size())
            versatz.resize(std::size_t(nummer) + 1);
        versatz[std::size_t(nummer)] = geschrieben + qint64(aus.groesse());
        aus << nummer << " 0 obj\n";
    }

    void objekt(int nummer, std::string_view koerper)
    {
        objekt_beginnen(nummer);
        aus << koerper << "\nendobj\n";
    }

    void seite_beginnen()
    {
        seite_offen = true;
        im_text = false;
        inhalt.leeren();
        schrift = PdfSchrift::Helvetica;
        groesse = 12.0;
        breite = 1.0;
        farbe = {};
        schrift_gesetzt = false;
        gesetzte_breite = 1.0;
        gesetzte_farbe = {};
    }

    void seite_sicherstellen()
    {
        if (!seite_offen)
            seite_beginnen();
    }

    void schrift_setzen()
    {
        if (schrift_gesetzt && gesetzte_schrift == schrift && gesetzte_groesse == groesse)
            return;
        inhalt << (schrift == PdfSchrift::HelveticaBold ? "/F2 " : "/F1 ");
        zahl(inhalt, groesse);
        inhalt << " Tf\n";
        schrift_gesetzt = true;
        gesetzte_schrift = schrift;
        gesetzte_groesse = groesse;
    }

    // Lines may not be drawn inside a text object.
    void text_beenden()
    {
        if (im_text)
            inhalt << "ET\n";
        im_text = false;
    }

    void strich_setzen()
    {
        text_beenden();
        if (gesetzte_breite != breite) {
            zahl(inhalt, breite);
            inhalt << " w\n";
            gesetzte_breite = breite;
        }
        if (gesetzte_farbe != farbe) {
            for (const double anteil : farbe) {
                zahl(inhalt, anteil);
                inhalt << ' ';
            }
            inhalt << "RG\n";
            gesetzte_farbe = farbe;
        }
    }

    std::size_t packen()
    {
        deflateReset(&zlib);
        const std::size_t grenze = deflateBound(&zlib, uLong(inhalt.groesse()));
        if (gepackt.size() < grenze)
            gepackt.resize(grenze);
        zlib.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(inhalt.daten()));
        zlib.avail_in = uInt(inhalt.groesse());
        zlib.next_out = reinterpret_cast<Bytef *>(gepackt.data());
        zlib.avail_out = uInt(gepackt.size());
        if (deflate(&zlib, Z_FINISH) != Z_STREAM_END)
            fehler(u"Der Seiteninhalt ließ sich nicht komprimieren."_s);
        return gepackt.size() - zlib.avail_out;
    }
};

PdfSchreiber::PdfSchreiber(const QString &pfad)
    : d(std::make_unique<Daten>(pfad))
{
    if (!d->datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        d->fehler(d->datei.errorString());
    if (deflateInit2(
            &d->zlib, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS, ZLIB_SPEICHERSTUFE, Z_DEFAULT_STRATEGY)
        != Z_OK)
        d->fehler(u"Der Kompressor ließ sich nicht starten."_s);
    d->zlib_bereit = true;
    // The comment's bytes above 127 mark the file as binary for transfer tools.
    d->aus << "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

PdfSchreiber::~PdfSchreiber() = default;

void PdfSchreiber::neue_seite()
{
    seite_beenden();
    d->seite_beginnen();
}

void PdfSchreiber::seite_beenden()
{
    if (!d->seite_offen)
        return;
    d->text_beenden();
    const std::size_t laenge = d->packen();
    const int seite = seitenobjekt(d->seiten);
    Puffer &aus = d->aus;

    d->objekt_beginnen(seite);
    aus << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    zahl(aus, A4_BREITE);
    aus << ' ';
    zahl(aus, A4_HOEHE);
    aus << "] /Resources 3 0 R /Contents " << seite + 1 << " 0 R >>\nendobj\n";

    d->objekt_beginnen(seite + 1);
    aus << "<< /Length " << (long long)laenge << " /Filter /FlateDecode >>\nstream\n"
        << std::string_view(d->gepackt.data(), laenge) << "\nendstream\nendobj\n";

    ++d->seiten;
    d->seite_offen = false;
    if (aus.groesse() >= SCHREIBPUFFER)
        d->leeren();
}

void PdfSchreiber::schrift(PdfSchrift schrift, double groesse)
{
    d->seite_sicherstellen();
    d->schrift = schrift;
    d->groesse = groesse;
}

void PdfSchreiber::text(double x, double y, QStringView text)
{
    d->seite_sicherstellen();
    d->schrift_setzen();
    Puffer &inhalt = d->inhalt;
    if (!d->im_text) {
        inhalt << "BT\n";
        d->im_text = true;
        d->text_x = 0;
        d->text_y = 0;
    }
    const long long ziel_x = runde(x, HUNDERTSTEL);
    const long long ziel_y = runde(y, HUNDERTSTEL);
    festzahl(inhalt, ziel_x - d->text_x, HUNDERTSTEL);
    inhalt << ' ';
    festzahl(inhalt, ziel_y - d->text_y, HUNDERTSTEL);
    d->text_x = ziel_x;
    d->text_y = ziel_y;

    // Each UTF-16 unit gives at most one byte, escaped at most two.
    char *ziel = inhalt.platz(2 * std::size_t(text.size()) + 16);
    ziel = std::copy_n(" Td (", 5, ziel);
    je_winansi_byte(text, [&ziel](char byte) {
        if (byte == '(' || byte == ')' || byte == '\\')
            *ziel++ = '\\';
        *ziel++ = byte;
    });
    inhalt.bis(std::copy_n(") Tj\n", 5, ziel));
}

void PdfSchreiber::text_rechts(double x_ende, double y, QStringView text)
{
    d->seite_sicherstellen();
    this->text(x_ende - textbreite(d->schrift, d->groesse, text), y, text);
}

void PdfSchreiber::linienbreite(double breite)
{
    d->seite_sicherstellen();
    d->breite = breite;
}

void PdfSchreiber::strichfarbe(double rot, double gruen, double blau)
{
    d->seite_sicherstellen();
    d->farbe = {rot, gruen, blau};
}

void PdfSchreiber::linie(double x1, double y1, double x2, double y2)
{
    d->seite_sicherstellen();
    d->strich_setzen();
    Puffer &inhalt = d->inhalt;
    zahl(inhalt, x1, HUNDERTSTEL);
    inhalt << ' ';
    zahl(inhalt, y1, HUNDERTSTEL);
    inhalt << " m ";
    zahl(inhalt, x2, HUNDERTSTEL);
    inhalt << ' ';
    zahl(inhalt, y2, HUNDERTSTEL);
    inhalt << " l S\n";
}

void PdfSchreiber::abschliessen()
{
    if (d->seiten == 0)
        d->seite_sicherstellen();
    seite_beenden();

    Puffer kinder;
    kinder << "<< /Type /Pages /Count " << d->seiten << " /Kids [";
    for (int seite = 0; seite < d->seiten; ++seite)
        kinder << (seite % 10 == 0 ? '\n' : ' ') << seitenobjekt(seite) << " 0 R";
    kinder << "\n] >>";
    d->objekt(SEITENBAUM, std::string_view(kinder.daten(), kinder.groesse()));
    d->objekt(KATALOG, "<< /Type /Catalog /Pages 2 0 R >>");
    d->objekt(RESSOURCEN, "<< /Font << /F1 4 0 R /F2 5 0 R >> /ProcSet [/PDF /Text] >>");
    d->objekt(HELVETICA,
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    d->objekt(HELVETICA_BOLD,
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
    d->objekt(INFO, "<< /Producer (Zensomat) >>");

    Puffer &aus = d->aus;
    const qint64 xref = d->geschrieben + qint64(aus.groesse());
    const auto anzahl = (long long)d->versatz.size();
    aus << "xref\n0 " << anzahl << "\n0000000000 65535 f \n";
    for (std::size_t nummer = 1; nummer < d->versatz.size(); ++nummer) {
        zehnstellig(aus, d->versatz[nummer]);
        aus << " 00000 n \n";
    }
    aus << "trailer\n<< /Size " << anzahl << " /Root 1 0 R /Info 6 0 R >>\nstartxref\n"
        << (long long)xref << "\n%%EOF\n";

    d->leeren();
    if (!d->datei.commit())
        d->fehler(d->datei.errorString());
}

int PdfSchreiber::seitenzahl() const
{
    return d->seiten;
}

} // namespace zensomat
