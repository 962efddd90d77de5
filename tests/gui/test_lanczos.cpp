#include "common/fehler.h"
#include "config/orte.h"
#include "ui/lanczos.h"
#include "ui/logo.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;
using zensomat::Fehler;
using zensomat::lade_logo;
using zensomat::skaliere_lanczos;

namespace {

struct Groesse
{
    int quelle_breite, quelle_hoehe, ziel_breite, ziel_hoehe;
};

// Up, down, unequal factors per axis, and the one-pixel extremes.
constexpr Groesse GROESSEN[] = {
    {16, 16, 40, 40},
    {256, 256, 100, 100},
    {256, 256, 150, 150},
    {30, 20, 7, 45},
    {9, 50, 27, 3},
    {13, 7, 1, 1},
    {1, 1, 5, 3},
};

QImage rauschen(int breite, int hoehe, quint32 saat)
{
    QRandomGenerator zufall(saat);
    QImage bild(breite, hoehe, QImage::Format_ARGB32);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            bild.setPixel(x, y, zufall.generate());
    return bild;
}

} // namespace

TEST(Lanczos, TrifftZielgroesseUndLaesstFlacheFarbeExakt)
{
    for (const Groesse &g : GROESSEN) {
        SCOPED_TRACE(testing::Message() << g.quelle_breite << "x" << g.quelle_hoehe << " -> "
                                        << g.ziel_breite << "x" << g.ziel_hoehe);
        QImage bild(g.quelle_breite, g.quelle_hoehe, QImage::Format_ARGB32);
        bild.fill(qRgba(200, 120, 40, 180));
        const QRgb erwartet = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(0, 0);

        const QImage ergebnis = skaliere_lanczos(bild, g.ziel_breite, g.ziel_hoehe);

        ASSERT_EQ(ergebnis.size(), QSize(g.ziel_breite, g.ziel_hoehe));
        EXPECT_EQ(ergebnis.format(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < ergebnis.height(); ++y)
            for (int x = 0; x < ergebnis.width(); ++x)
                ASSERT_EQ(ergebnis.pixel(x, y), erwartet) << "bei " << x << "," << y;
    }
}

// At a factor of 1 the kernel is zero at every neighbour, so the image must
// come back unchanged; an off-centre sampling grid would blur it.
TEST(Lanczos, GleicheGroesseLaesstBildUnveraendert)
{
    const QImage bild = rauschen(23, 17, 7).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(skaliere_lanczos(bild, 23, 17), bild);
}

TEST(Lanczos, TransparentePixelGebenKeineFarbeAb)
{
    // Left half fully transparent but with red colour bits, right half opaque blue.
    QImage bild(40, 40, QImage::Format_ARGB32);
    bild.fill(qRgba(0, 0, 255, 255));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x)
            bild.setPixel(x, y, qRgba(255, 0, 0, 0));
    QImage leer(40, 40, QImage::Format_ARGB32);
    leer.fill(qRgba(255, 255, 255, 0));

    for (const QSize ziel : {QSize(13, 13), QSize(97, 61)}) {
        const QImage ergebnis = skaliere_lanczos(bild, ziel.width(), ziel.height());
        const QImage leer_skaliert = skaliere_lanczos(leer, ziel.width(), ziel.height());
        for (int y = 0; y < ziel.height(); ++y) {
            for (int x = 0; x < ziel.width(); ++x) {
                ASSERT_EQ(qRed(ergebnis.pixel(x, y)), 0) << "bei " << x << "," << y;
                ASSERT_EQ(leer_skaliert.pixel(x, y), 0u) << "bei " << x << "," << y;
            }
        }
    }
}

// Noise makes the negative lobes overshoot in every channel independently; a
// premultiplied colour above its alpha would be an invalid pixel.
TEST(Lanczos, FarbeBleibtUnterAlpha)
{
    const QImage bild = rauschen(64, 48, 11);
    for (const QSize ziel : {QSize(21, 16), QSize(150, 111)}) {
        const QImage ergebnis = skaliere_lanczos(bild, ziel.width(), ziel.height());
        for (int y = 0; y < ziel.height(); ++y) {
            for (int x = 0; x < ziel.width(); ++x) {
                const QRgb p = ergebnis.pixel(x, y);
                ASSERT_LE(std::max({qRed(p), qGreen(p), qBlue(p)}), qAlpha(p))
                    << "bei " << x << "," << y;
            }
        }
    }
}

// A black/white edge across the middle of the image stays in the middle, and
// the grey ramp across it is point-symmetric. Ringing must be clamped, not
// wrapped around, and the kernel must reach no further than its support:
// three source pixels, or three target pixels when shrinking.
TEST(Lanczos, KanteBleibtAnIhrerStelle)
{
    struct Fall
    {
        int quelle, ziel;
    };
    for (const Fall fall : {Fall {120, 40}, Fall {12, 36}}) {
        for (const bool waagerecht : {true, false}) {
            SCOPED_TRACE(testing::Message() << fall.quelle << " -> " << fall.ziel
                                            << (waagerecht ? " waagerecht" : " senkrecht"));
            const auto punkt
                = [waagerecht](int i, int j) { return waagerecht ? QPoint(i, j) : QPoint(j, i); };
            QImage bild(
                waagerecht ? QSize(fall.quelle, 6) : QSize(6, fall.quelle), QImage::Format_RGB32);
            bild.fill(Qt::black);
            for (int i = fall.quelle / 2; i < fall.quelle; ++i)
                for (int j = 0; j < 6; ++j)
                    bild.setPixel(punkt(i, j), qRgb(255, 255, 255));

            const QSize ziel = waagerecht ? QSize(fall.ziel, 4) : QSize(4, fall.ziel);
            const QImage ergebnis = skaliere_lanczos(bild, ziel.width(), ziel.height());
            std::vector<int> wert(fall.ziel);
            for (int i = 0; i < fall.ziel; ++i)
                wert[i] = qGray(ergebnis.pixel(punkt(i, 1)));

            const int mitte = fall.ziel / 2;
            const int reichweite = 3 * std::max(1, fall.ziel / fall.quelle) + 1;
            for (int i = 0; i < fall.ziel; ++i) {
                if (i < mitte - reichweite)
                    EXPECT_EQ(wert[i], 0) << "bei " << i;
                else if (i < mitte)
                    EXPECT_LT(wert[i], 128) << "bei " << i;
                else if (i < mitte + reichweite)
                    EXPECT_GE(wert[i], 128) << "bei " << i;
                else
                    EXPECT_EQ(wert[i], 255) << "bei " << i;
                EXPECT_NEAR(wert[i] + wert[fall.ziel - 1 - i], 255, 1) << "bei " << i;
            }
            // Filtered, not picked: the pixel beside the edge is a shade of grey.
            EXPECT_GT(wert[mitte - 1], 0);
        }
    }
}

// One-pixel stripes are finer than the target grid can show: a kernel widened
// to the shrink factor averages them to grey, a narrow one picks stripes and
// leaves a coarse false pattern.
TEST(Lanczos, FeineStreifenWerdenBeimVerkleinernGrau)
{
    QImage bild(120, 4, QImage::Format_RGB32);
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 4; ++y)
            bild.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));

    for (const int breite : {40, 47, 23}) {
        const QImage ergebnis = skaliere_lanczos(bild, breite, 4);
        for (int x = 0; x < breite; ++x)
            EXPECT_NEAR(qGray(ergebnis.pixel(x, 2)), 128, 24) << breite << " bei " << x;
    }
}

TEST(Lanczos, LehntUngueltigeEingabenAb)
{
    QImage bild(4, 4, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    EXPECT_THROW(skaliere_lanczos(QImage(), 4, 4), Fehler);
    for (const QSize ziel : {QSize(0, 4), QSize(4, 0), QSize(-3, 4), QSize(4, -1)})
        EXPECT_THROW(skaliere_lanczos(bild, ziel.width(), ziel.height()), Fehler)
            << ziel.width() << "x" << ziel.height();
}

TEST(Logo, LaedtUndSkaliertAufQuadrat)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = ordner.filePath(u"logo.png"_s);
    QImage bild(64, 40, QImage::Format_ARGB32);
    bild.fill(qRgba(10, 90, 40, 255));
    ASSERT_TRUE(bild.save(pfad, "PNG"));

    const QImage logo = lade_logo(pfad, 24);

    EXPECT_EQ(logo.size(), QSize(24, 24));
    EXPECT_EQ(logo.pixel(12, 12), qRgba(10, 90, 40, 255));
}

TEST(Logo, MitgelieferteDateiIstLesbar)
{
    const QImage logo = lade_logo(zensomat::LOGO_PATH(), 150);
    EXPECT_EQ(logo.size(), QSize(150, 150));
}

// The message goes into a single console warning line, so it names the file
// on one line.
TEST(Logo, UnlesbareDateiNenntDateiInEinerZeile)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString kein_bild = ordner.filePath(u"kaputt.png"_s);
    QFile datei(kein_bild);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("Das ist kein Bild.\n");
    datei.close();

    for (const QString &pfad : {ordner.filePath(u"fehlt.png"_s), kein_bild}) {
        SCOPED_TRACE(pfad.toStdString());
        try {
            lade_logo(pfad, 32);
            ADD_FAILURE() << "kein Fehler geworfen";
        } catch (const Fehler &fehler) {
            EXPECT_TRUE(fehler.text().contains(QFileInfo(pfad).fileName())) << fehler.what();
            EXPECT_FALSE(fehler.text().contains(u'\n')) << fehler.what();
        }
    }
}
