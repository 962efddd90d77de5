#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Reading back what the PDF writer wrote, with poppler and qpdf.

// How close a position read back must be: positions are written to the hundredth.
inline constexpr double GENAU = 0.011;

// The page text as `pdftotext -layout` gives it.
QString pdf_text(const QString &pfad);

// A stream packed with Flate, unpacked; "(kaputt)" when it does not unpack.
QByteArray entpacke(QByteArrayView gepackt);

struct PdfWort
{
    int seite;
    QString text;
    double x;
    double x_ende;
    double y; // baseline, from the bottom of the page
    double groesse;
};

struct PdfLinie
{
    int seite;
    double x1, y1, x2, y2;
    double breite;
    double grau; // red, green and blue alike
};

// A filled rectangle and its fill colour as the hex text of the UI's style.
struct PdfRechteck
{
    int seite;
    double x, y, breite, hoehe;
    QString farbe;
};

// A written PDF, checked by qpdf: its words with their baseline and font
// size, the stroked rules and filled rectangles of each page, the strings
// each page shows, and the page sizes.
class PdfLeser
{
public:
    explicit PdfLeser(const QString &pfad);

    int seiten() const { return m_seiten; }
    const QStringList &formate() const { return m_formate; }
    const std::vector<PdfLinie> &linien() const { return m_linien; }
    const std::vector<PdfRechteck> &rechtecke() const { return m_rechtecke; }

    // The strings the page shows (Tj), as their WinAnsi bytes.
    QList<QByteArray> texte(int seite) const;

    // The text on the page's baseline y from x on, words joined by blanks.
    QString text_ab(int seite, double x, double y) const;

    // The word that begins at (x, y) on the page, or nullptr.
    const PdfWort *wort(int seite, double x, double y) const;

    // The left end of the first and the right end of the last word that
    // start from x_von up to x_bis on the page's baseline y; 0 and 0 without any.
    std::pair<double, double> ausdehnung(int seite, double x_von, double x_bis, double y) const;

    // The first word on the page that reads `text`, or nullptr.
    const PdfWort *finde(int seite, const QString &text) const;

    // The words starting at x on the page, top to bottom.
    std::vector<const PdfWort *> woerter_bei(int seite, double x) const;

private:
    // Unpacks the content streams with qpdf and follows w, RG, rg, re, m, l and S.
    void lies_linien(const QString &pfad);

    std::vector<PdfWort> m_woerter;
    std::vector<PdfLinie> m_linien;
    std::vector<PdfRechteck> m_rechtecke;
    QHash<int, QByteArray> m_inhalte;
    QStringList m_formate;
    int m_seiten = 0;
};
