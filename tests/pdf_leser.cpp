/*
 * Runs command-line PDF tools on a finished file and turns their output into data that tests can
 * compare with numbers. Constructing a PdfLeser does all the reading: words and page count first,
 * then page sizes, then lies_linien for lines, rectangles and raw page contents. The const queries
 * afterwards only search those members, with pages counted from 1 and y growing upwards from the
 * bottom edge. pdf_text and entpacke stand alone and need no PdfLeser.
 */
#include "pdf_leser.h"

#include "pdf/pdf_schreiber.h"
#include "testhilfe.h"

#include <QFile>
#include <QRegularExpression>

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using zensomat::A4_HOEHE;

namespace {

// The ampersand must be replaced last: "&amp;lt;" then ends as the text "&lt;", whereas replacing
// it first would turn it into "<".
QString entschluesselt(QString text)
{
    return text.replace(u"&lt;"_s, u"<"_s)
        .replace(u"&gt;"_s, u">"_s)
        .replace(u"&quot;"_s, u"\""_s)
        .replace(u"&apos;"_s, u"'"_s)
        .replace(u"&amp;"_s, u"&"_s);
}

} // namespace

QString pdf_text(const QString &pfad)
{
    // The final "-" sends the text to standard output, where starte collects it; a run that does
    // not finish gives an empty string.
    return starte(u"pdftotext"_s, {u"-layout"_s, pfad, u"-"_s}).ausgabe;
}

PdfLeser::PdfLeser(const QString &pfad)
{
    const Lauf pruefung = starte(u"qpdf"_s, {u"--check"_s, pfad});
    // EXPECT_EQ records a failure without stopping, so the reading below also runs on a file that
    // qpdf rejects.
    EXPECT_EQ(pruefung.code, 0) << pruefung.ausgabe.toStdString();

    // Poppler's Helvetica boxes reach 0.718 of the size above the baseline
    // and 0.207 below it.
    const QString html = starte(u"pdftotext"_s, {u"-bbox"_s, pfad, u"-"_s}).ausgabe;
    // The first alternative matches page starts, so words and page marks arrive in document order
    // and each word gets the page counted so far.
    static const QRegularExpression muster(u"<page |<word xMin=\"([\\d.]+)\" "
                                           u"yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                           u"yMax=\"([\\d.]+)\">([^<]*)</word>"_s);
    int seite = 0;
    for (const auto &t : muster.globalMatch(html)) {
        if (t.captured(0) == u"<page "_s) {
            ++seite;
            continue;
        }
        const double oben = t.captured(2).toDouble();
        const double unten = t.captured(4).toDouble();
        // The embedded Liberation Sans boxes reach 0.905 above and 0.212
        // below; the sizes the report uses tell the two fonts apart.
        double groesse = (unten - oben) / 0.925;
        // 0.925 is 0.718 + 0.207, the whole Helvetica box; these values stand unless the loop
        // finds a Liberation Sans size.
        double unterlaenge = 0.207;
        // A box 11.17 high matches 1.117 * 10 and is size 10 with descent 0.212; one 9.25 high
        // matches no entry and stays 9.25 / 0.925 = 10 with 0.207.
        for (const double g : {8.0, 9.0, 10.0, 11.0, 12.0, 16.0}) {
            if (std::abs((unten - oben) - 1.117 * g) < 0.01) {
                groesse = g;
                unterlaenge = 0.212;
            }
        }
        // The box is measured from the top of the page, so its lower edge is flipped with A4_HOEHE
        // and then raised by the descent to reach the baseline. This holds only for pages of A4
        // height.
        m_woerter.push_back({seite, entschluesselt(t.captured(5)), t.captured(1).toDouble(),
            t.captured(3).toDouble(), A4_HOEHE - unten + unterlaenge * groesse, groesse});
    }
    m_seiten = seite;

    // With a page range pdfinfo prints numbered size lines, which the pattern below relies on; the
    // range ends one past the last page counted, so it spans several pages even for a single-page
    // file.
    const QString info
        = starte(u"pdfinfo"_s, {u"-f"_s, u"1"_s, u"-l"_s, QString::number(seite + 1), pfad})
              .ausgabe;
    static const QRegularExpression groesse(u"Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"_s);
    for (const auto &t : groesse.globalMatch(info))
        m_formate << t.captured(1) + u" x "_s + t.captured(2);

    lies_linien(pfad);
}

// The strings the page shows (Tj), as their WinAnsi bytes.
QList<QByteArray> PdfLeser::texte(int seite) const
{
    QList<QByteArray> liste;
    // A page without stored content yields an empty array and so an empty list.
    const QByteArray inhalt = m_inhalte.value(seite);
    for (qsizetype i = 0; i < inhalt.size(); ++i) {
        QByteArray text;
        if (inhalt[i] == '<') {
            const qsizetype ende = inhalt.indexOf('>', i);
            text = QByteArray::fromHex(inhalt.mid(i + 1, ende - i - 1));
            i = ende;
        } else if (inhalt[i] == '(') {
            for (++i; inhalt[i] != ')'; ++i) {
                if (inhalt[i] != '\\') {
                    text += inhalt[i];
                } else if (inhalt[i + 1] >= '0' && inhalt[i + 1] <= '7') {
                    // Three octal digits make one byte: "\344" becomes 0xE4. Skipping 3 leaves i
                    // on the last digit, and the loop's own step moves past it.
                    text += char(inhalt.mid(i + 1, 3).toInt(nullptr, 8));
                    i += 3;
                } else {
                    text += inhalt[++i];
                }
            }
        } else {
            continue;
        }
        liste << text;
    }
    return liste;
}

// The text on the page's baseline y from x on, words joined by blanks.
QString PdfLeser::text_ab(int seite, double x, double y) const
{
    std::vector<const PdfWort *> treffer;
    for (const PdfWort &w : m_woerter) {
        // Subtracting GENAU lets a word that starts at x itself count despite rounding.
        if (w.seite == seite && std::abs(w.y - y) < 0.05 && w.x > x - GENAU)
            treffer.push_back(&w);
    }
    std::sort(treffer.begin(), treffer.end(),
        [](const PdfWort *a, const PdfWort *b) { return a->x < b->x; });
    QStringList teile;
    for (const PdfWort *w : treffer)
        teile << w->text;
    return teile.join(u' ');
}

// The word that begins at (x, y) on the page, or nullptr.
const PdfWort *PdfLeser::wort(int seite, double x, double y) const
{
    for (const PdfWort &w : m_woerter) {
        if (w.seite == seite && std::abs(w.x - x) < GENAU && std::abs(w.y - y) < 0.05)
            return &w;
    }
    return nullptr;
}

// The left end of the first and the right end of the last word that
// start from x_von up to x_bis on the page's baseline y; 0 and 0 without any.
std::pair<double, double> PdfLeser::ausdehnung(
    int seite, double x_von, double x_bis, double y) const
{
    // ende doubles as the mark for a hit: while it is 0 no word has matched, and the 1e9 must not
    // be returned.
    double anfang = 1e9, ende = 0;
    for (const PdfWort &w : m_woerter) {
        // Both bounds shift down by GENAU, so neighbouring ranges share no word: for 50 to 100, a
        // word at 49.995 counts and one at 99.995 belongs to the next range.
        if (w.seite == seite && std::abs(w.y - y) < 0.05 && w.x > x_von - GENAU
            && w.x < x_bis - GENAU) {
            anfang = std::min(anfang, w.x);
            ende = std::max(ende, w.x_ende);
        }
    }
    return {ende > 0 ? anfang : 0, ende};
}

// The words starting at x on the page, top to bottom.
const PdfWort *PdfLeser::finde(int seite, const QString &text) const
{
    // The whole word must be equal, case included; among several the first in pdftotext's order
    // wins.
    const auto treffer = std::find_if(m_woerter.begin(), m_woerter.end(),
        [&](const PdfWort &w) { return w.seite == seite && w.text == text; });
    return treffer == m_woerter.end() ? nullptr : &*treffer;
}

std::vector<const PdfWort *> PdfLeser::woerter_bei(int seite, double x) const
{
    std::vector<const PdfWort *> treffer;
    for (const PdfWort &w : m_woerter) {
        if (w.seite == seite && std::abs(w.x - x) < GENAU)
            treffer.push_back(&w);
    }
    // y is measured from the bottom, so descending y is top to bottom.
    std::sort(treffer.begin(), treffer.end(),
        [](const PdfWort *a, const PdfWort *b) { return a->y > b->y; });
    return treffer;
}

void PdfLeser::lies_linien(const QString &pfad)
{
    // The unpacked copy lies beside the PDF, whose folder must therefore be writable, and is
    // removed at the end.
    const QString klar = pfad + u".qdf"_s;
    starte(u"qpdf"_s, {u"--qdf"_s, u"--object-streams=disable"_s, pfad, klar});
    QFile datei(klar);
    if (!datei.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> teile = datei.readAll().split('\n');
    int seite = 0;
    bool im_inhalt = false;
    double breite = 1, grau = 0;
    QString fuellung = u"#000000"_s;
    QList<double> zahlen;
    double x = 0, y = 0;
    for (const QByteArray &zeile : teile) {
        if (zeile.startsWith("%% Contents for page ")) {
            // The marker is 21 characters long, so the rest of the line is the page number.
            seite = zeile.mid(21).toInt();
            im_inhalt = true;
            // Each page starts with PDF's default line width 1 and black stroke.
            breite = 1;
            grau = 0;
            continue;
        }
        if (!im_inhalt)
            continue;
        if (zeile.startsWith("endstream")) {
            im_inhalt = false;
            continue;
        }
        // Stored before text lines are skipped, because texte needs their strings; several streams
        // of one page are joined.
        m_inhalte[seite] += zeile + '\n';
        // Text lines hold strings; rules and settings never do.
        if (zeile.contains('('))
            continue;
        // Operands precede their operator, so numbers are gathered until one arrives. "0.5 w 10 20
        // m 90 20 l" sets width 0.5, then records a line from (10, 20) to (90, 20); m and l take
        // the last two numbers, so the leftover 0.5 does no harm.
        zahlen.clear();
        for (const QByteArray &wort : zeile.simplified().split(' ')) {
            bool zahl = false;
            const double wert = wort.toDouble(&zahl);
            if (zahl) {
                zahlen << wert;
            } else if (wort == "w" && zahlen.size() == 1) {
                breite = zahlen[0];
            } else if (wort == "RG" && zahlen.size() == 3) {
                // -1 marks a stroke colour that is not a grey.
                grau = zahlen[0] == zahlen[1] && zahlen[1] == zahlen[2] ? zahlen[0] : -1;
            } else if (wort == "rg" && zahlen.size() == 3) {
                // Rounded to the nearest byte: "1 0.5 0 rg" gives 127.5, hence 128, and "#ff8000".
                fuellung = QString::asprintf("#%02x%02x%02x", int(std::lround(zahlen[0] * 255)),
                    int(std::lround(zahlen[1] * 255)), int(std::lround(zahlen[2] * 255)));
            } else if (wort == "re" && zahlen.size() == 4) {
                m_rechtecke.push_back(
                    {seite, zahlen[0], zahlen[1], zahlen[2], zahlen[3], fuellung});
                zahlen.clear();
            } else if (wort == "m" && zahlen.size() >= 2) {
                x = zahlen[zahlen.size() - 2];
                y = zahlen[zahlen.size() - 1];
                zahlen.clear();
            } else if (wort == "l" && zahlen.size() >= 2) {
                m_linien.push_back({seite, x, y, zahlen[zahlen.size() - 2],
                    zahlen[zahlen.size() - 1], breite, grau});
                zahlen.clear();
            } else {
                // An operator not followed here uses up its operands too, so they cannot be
                // mistaken for those of the next one.
                zahlen.clear();
            }
        }
    }
    QFile::remove(klar);
}

QByteArray entpacke(QByteArrayView gepackt)
{
    // inflateInit reads the allocator fields and input pointer, so the structure must be zeroed
    // first.
    z_stream zlib {};
    inflateInit(&zlib);
    zlib.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gepackt.data()));
    zlib.avail_in = uInt(gepackt.size());
    QByteArray klar;
    int status = Z_OK;
    while (status == Z_OK) {
        char puffer[16384];
        zlib.next_out = reinterpret_cast<Bytef *>(puffer);
        zlib.avail_out = sizeof puffer;
        // Z_OK means there may be more: 40000 unpacked bytes come as 16384, 16384 and 7232. Input
        // cut short ends the loop with an error once inflate can make no progress.
        status = inflate(&zlib, Z_NO_FLUSH);
        klar.append(puffer, qsizetype(sizeof puffer - zlib.avail_out));
    }
    inflateEnd(&zlib);
    // Only a stream that reached its end marker counts; partial output is dropped.
    return status == Z_STREAM_END ? klar : QByteArray("(kaputt)");
}
