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
#include <string>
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

using Farbe = std::array<double, 3>;

void ganzzahl(std::string &aus, long long wert)
{
    char puffer[24];
    const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, wert);
    aus.append(puffer, ergebnis.ptr);
}

// At most four decimals without trailing zeros, never an exponent or "-0",
// and independent of the C locale: 56.6929, 0.5, 12.
void zahl(std::string &aus, double wert)
{
    if (std::isnan(wert))
        wert = 0.0;
    long long zehntausendstel = std::llround(std::clamp(wert, -1e9, 1e9) * 10000.0);
    if (zehntausendstel < 0) {
        aus += '-';
        zehntausendstel = -zehntausendstel;
    }
    ganzzahl(aus, zehntausendstel / 10000);
    int rest = int(zehntausendstel % 10000);
    if (rest == 0)
        return;
    char ziffern[5] = {'.'};
    int stellen = 4;
    for (int i = 4; i >= 1; --i, rest /= 10)
        ziffern[i] = char('0' + rest % 10);
    while (ziffern[stellen] == '0')
        --stellen;
    aus.append(ziffern, std::size_t(stellen) + 1);
}

void zehnstellig(std::string &aus, long long wert)
{
    char puffer[10];
    for (int i = 9; i >= 0; --i, wert /= 10)
        puffer[i] = char('0' + wert % 10);
    aus.append(puffer, sizeof puffer);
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

    std::string inhalt; // content stream of the open page
    std::string gepackt; // the same, compressed
    std::string aus; // bytes not yet in the file
    qint64 geschrieben = 0; // bytes already in the file
    std::vector<qint64> versatz = std::vector<qint64>(ERSTE_SEITE, 0); // by object number

    int seiten = 0;
    bool seite_offen = false;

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
        if (!schreibe_alles(datei, QByteArrayView(aus.data(), qsizetype(aus.size()))))
            fehler(datei.errorString());
        geschrieben += qint64(aus.size());
        aus.clear();
    }

    void objekt_beginnen(int nummer)
    {
        if (std::size_t(nummer) >= versatz.size())
            versatz.resize(std::size_t(nummer) + 1);
        versatz[std::size_t(nummer)] = geschrieben + qint64(aus.size());
        ganzzahl(aus, nummer);
        aus += " 0 obj\n";
    }

    void objekt(int nummer, std::string_view inhalt_des_objekts)
    {
        objekt_beginnen(nummer);
        aus += inhalt_des_objekts;
        aus += "\nendobj\n";
    }

    void seite_beginnen()
    {
        seite_offen = true;
        inhalt.clear();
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
        inhalt += schrift == PdfSchrift::HelveticaBold ? "/F2 " : "/F1 ";
        zahl(inhalt, groesse);
        inhalt += " Tf\n";
        schrift_gesetzt = true;
        gesetzte_schrift = schrift;
        gesetzte_groesse = groesse;
    }

    void strich_setzen()
    {
        if (gesetzte_breite != breite) {
            zahl(inhalt, breite);
            inhalt += " w\n";
            gesetzte_breite = breite;
        }
        if (gesetzte_farbe != farbe) {
            for (const double anteil : farbe) {
                zahl(inhalt, anteil);
                inhalt += ' ';
            }
            inhalt += "RG\n";
            gesetzte_farbe = farbe;
        }
    }

    void packen()
    {
        deflateReset(&zlib);
        const std::size_t grenze = deflateBound(&zlib, uLong(inhalt.size()));
        if (gepackt.size() < grenze)
            gepackt.resize(grenze);
        zlib.next_in = reinterpret_cast<Bytef *>(inhalt.data());
        zlib.avail_in = uInt(inhalt.size());
        zlib.next_out = reinterpret_cast<Bytef *>(gepackt.data());
        zlib.avail_out = uInt(gepackt.size());
        if (deflate(&zlib, Z_FINISH) != Z_STREAM_END)
            fehler(u"Der Seiteninhalt ließ sich nicht komprimieren."_s);
    }
};

PdfSchreiber::PdfSchreiber(const QString &pfad)
    : d(std::make_unique<Daten>(pfad))
{
    if (!d->datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        d->fehler(d->datei.errorString());
    if (deflateInit(&d->zlib, Z_BEST_SPEED) != Z_OK)
        d->fehler(u"Der Kompressor ließ sich nicht starten."_s);
    d->zlib_bereit = true;
    d->inhalt.reserve(64 * 1024);
    d->aus.reserve(SCHREIBPUFFER + 64 * 1024);
    // The comment's bytes above 127 mark the file as binary for transfer tools.
    d->aus += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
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
    d->packen();
    const int seite = seitenobjekt(d->seiten);
    std::string &aus = d->aus;

    d->objekt_beginnen(seite);
    aus += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    zahl(aus, A4_BREITE);
    aus += ' ';
    zahl(aus, A4_HOEHE);
    aus += "] /Resources 3 0 R /Contents ";
    ganzzahl(aus, seite + 1);
    aus += " 0 R >>\nendobj\n";

    const auto laenge = d->zlib.total_out;
    d->objekt_beginnen(seite + 1);
    aus += "<< /Length ";
    ganzzahl(aus, (long long)laenge);
    aus += " /Filter /FlateDecode >>\nstream\n";
    aus.append(d->gepackt.data(), laenge);
    aus += "\nendstream\nendobj\n";

    ++d->seiten;
    d->seite_offen = false;
    if (aus.size() >= SCHREIBPUFFER)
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
    std::string &inhalt = d->inhalt;
    inhalt += "BT ";
    zahl(inhalt, x);
    inhalt += ' ';
    zahl(inhalt, y);
    inhalt += " Td (";
    je_winansi_byte(text, [&inhalt](char byte) {
        if (byte == '(' || byte == ')' || byte == '\\')
            inhalt += '\\';
        inhalt += byte;
    });
    inhalt += ") Tj ET\n";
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
    std::string &inhalt = d->inhalt;
    zahl(inhalt, x1);
    inhalt += ' ';
    zahl(inhalt, y1);
    inhalt += " m ";
    zahl(inhalt, x2);
    inhalt += ' ';
    zahl(inhalt, y2);
    inhalt += " l S\n";
}

void PdfSchreiber::abschliessen()
{
    if (d->seiten == 0)
        d->seite_sicherstellen();
    seite_beenden();

    std::string kinder = "<< /Type /Pages /Count ";
    ganzzahl(kinder, d->seiten);
    kinder += " /Kids [";
    for (int seite = 0; seite < d->seiten; ++seite) {
        kinder += seite % 10 == 0 ? '\n' : ' ';
        ganzzahl(kinder, seitenobjekt(seite));
        kinder += " 0 R";
    }
    kinder += "\n] >>";
    d->objekt(SEITENBAUM, kinder);
    d->objekt(KATALOG, "<< /Type /Catalog /Pages 2 0 R >>");
    d->objekt(RESSOURCEN, "<< /Font << /F1 4 0 R /F2 5 0 R >> /ProcSet [/PDF /Text] >>");
    d->objekt(HELVETICA,
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    d->objekt(HELVETICA_BOLD,
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
    d->objekt(INFO, "<< /Producer (Zensomat) >>");

    std::string &aus = d->aus;
    const qint64 xref = d->geschrieben + qint64(aus.size());
    const auto anzahl = (long long)d->versatz.size();
    aus += "xref\n0 ";
    ganzzahl(aus, anzahl);
    aus += "\n0000000000 65535 f \n";
    for (std::size_t nummer = 1; nummer < d->versatz.size(); ++nummer) {
        zehnstellig(aus, d->versatz[nummer]);
        aus += " 00000 n \n";
    }
    aus += "trailer\n<< /Size ";
    ganzzahl(aus, anzahl);
    aus += " /Root 1 0 R /Info 6 0 R >>\nstartxref\n";
    ganzzahl(aus, xref);
    aus += "\n%%EOF\n";

    d->leeren();
    if (!d->datei.commit())
        d->fehler(d->datei.errorString());
}

int PdfSchreiber::seitenzahl() const
{
    return d->seiten;
}

} // namespace zensomat
