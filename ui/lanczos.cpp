#include "ui/lanczos.h"

#include "common/fehler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

constexpr double RADIUS = 3.0;
constexpr int KANAELE = 4; // alpha, red, green, blue

double lanczos3(double x)
{
    if (x == 0.0)
        return 1.0;
    if (std::abs(x) >= RADIUS)
        return 0.0;
    const double px = std::numbers::pi * x;
    return RADIUS * std::sin(px) * std::sin(px / RADIUS) / (px * px);
}

// The run of source pixels one output pixel reads along one axis.
struct Fenster
{
    int erster = 0;
    std::vector<float> gewichte;
};

std::vector<Fenster> berechne_fenster(int quelle, int ziel)
{
    const double faktor = double(quelle) / ziel;
    // When shrinking, the kernel has to span every source pixel an output pixel
    // covers, or fine detail aliases into moiré.
    const double dehnung = std::max(1.0, faktor);
    const double reichweite = RADIUS * dehnung;
    std::vector<Fenster> alle(ziel);
    for (int i = 0; i < ziel; ++i) {
        const double mitte = (i + 0.5) * faktor - 0.5;
        const int von = std::max(0, int(std::ceil(mitte - reichweite)));
        const int bis = std::min(quelle - 1, int(std::floor(mitte + reichweite)));
        std::vector<double> roh;
        for (int j = von; j <= bis; ++j)
            roh.push_back(lanczos3((j - mitte) / dehnung));
        // The kernel is cut off at the image border, so the weights are brought
        // back to a sum of 1; a flat colour then stays exactly flat.
        const double summe = std::accumulate(roh.begin(), roh.end(), 0.0);
        Fenster &fenster = alle[i];
        fenster.erster = von;
        for (const double gewicht : roh)
            fenster.gewichte.push_back(float(gewicht / summe));
    }
    return alle;
}

int kanal(float wert, int obergrenze)
{
    return std::clamp(int(std::lround(wert)), 0, obergrenze);
}

} // namespace

QImage skaliere_lanczos(const QImage &bild, int breite, int hoehe)
{
    if (bild.isNull())
        throw Fehler(u"Ein leeres Bild kann nicht skaliert werden."_s);
    if (breite <= 0 || hoehe <= 0)
        throw Fehler(
            u"Ein Bild kann nicht auf %1 × %2 Pixel skaliert werden."_s.arg(breite).arg(hoehe));
    QImage ergebnis(breite, hoehe, QImage::Format_ARGB32_Premultiplied);
    if (ergebnis.isNull())
        throw Fehler(u"Ein Bild mit %1 × %2 Pixeln ist zu groß."_s.arg(breite).arg(hoehe));

    // Premultiplied, so fully transparent pixels carry no colour into their
    // neighbours.
    const QImage quelle = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qsizetype zeilenlaenge = qsizetype(breite) * KANAELE;

    // Horizontal pass: every source row to the target width, kept as floats.
    const std::vector<Fenster> spalten = berechne_fenster(quelle.width(), breite);
    std::vector<float> zwischen(zeilenlaenge * quelle.height());
    for (int y = 0; y < quelle.height(); ++y) {
        const auto *zeile = reinterpret_cast<const QRgb *>(quelle.constScanLine(y));
        float *aus = zwischen.data() + y * zeilenlaenge;
        for (const Fenster &fenster : spalten) {
            for (std::size_t n = 0; n < fenster.gewichte.size(); ++n) {
                const QRgb pixel = zeile[fenster.erster + n];
                const float gewicht = fenster.gewichte[n];
                aus[0] += gewicht * float(qAlpha(pixel));
                aus[1] += gewicht * float(qRed(pixel));
                aus[2] += gewicht * float(qGreen(pixel));
                aus[3] += gewicht * float(qBlue(pixel));
            }
            aus += KANAELE;
        }
    }

    // Vertical pass: whole intermediate rows at a time, which keeps memory
    // access sequential.
    const std::vector<Fenster> zeilen = berechne_fenster(quelle.height(), hoehe);
    std::vector<float> summe(zeilenlaenge);
    for (int y = 0; y < hoehe; ++y) {
        const Fenster &fenster = zeilen[y];
        std::fill(summe.begin(), summe.end(), 0.0f);
        for (std::size_t n = 0; n < fenster.gewichte.size(); ++n) {
            const float *ein = zwischen.data() + (fenster.erster + qsizetype(n)) * zeilenlaenge;
            const float gewicht = fenster.gewichte[n];
            for (qsizetype i = 0; i < zeilenlaenge; ++i)
                summe[i] += gewicht * ein[i];
        }
        // The filter's negative lobes overshoot at hard edges; premultiplied
        // colour must also stay within its alpha.
        auto *aus = reinterpret_cast<QRgb *>(ergebnis.scanLine(y));
        for (int x = 0; x < breite; ++x) {
            const float *p = summe.data() + qsizetype(x) * KANAELE;
            const int alpha = kanal(p[0], 255);
            aus[x] = qRgba(kanal(p[1], alpha), kanal(p[2], alpha), kanal(p[3], alpha), alpha);
        }
    }
    return ergebnis;
}

} // namespace zensomat
