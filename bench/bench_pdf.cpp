/*
 * Times drawing a complete report through PdfSchreiber, from opening the document to finishing it.
 * The table texts are made beforehand and reused in a cycle, while positions, fonts and rules are
 * set anew on each page as a real report would need. File size and page count go out as counters
 * beside the time.
 */
#include "pdf/pdf_schreiber.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// The overview report at its largest expected size: 2,400 full pages of 42
// rows with six texts each, the page header, section title and table header
// with their rules, as the report draws them.
void BM_PdfBericht(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath(u"gesamt_export.pdf"_s);
    constexpr int SEITEN = 2400;
    constexpr int ZEILEN = 42;
    const double links = 2 * PT_PRO_CM;
    const double rechts = A4_BREITE - 2 * PT_PRO_CM;
    // Left edges of the six columns, in points from the left side of the page; titles and row
    // texts share them, so both stay aligned.
    const std::array<double, 6> spalten = {links, links + 3.0 * PT_PRO_CM, links + 7.8 * PT_PRO_CM,
        links + 11.5 * PT_PRO_CM, links + 14.2 * PT_PRO_CM, links + 15.8 * PT_PRO_CM};
    const std::array<QString, 6> titel
        = {u"Datum"_s, u"Fach/Thema"_s, u"Art"_s, u"Punkte/Fehler"_s, u"Note"_s, u"Beschreibung"_s};

    // The rows exist before the report is drawn; only drawing is measured.
    constexpr int REIHEN = 97;
    std::vector<std::array<QString, 6>> zeilen;
    zeilen.reserve(REIHEN);
    // The day runs from 01 to 28, which is valid in any month, and the minute from 00 to 59; both
    // are padded to two digits, so row 5 reads 06.03.2025 14:05.
    for (int i = 0; i < REIHEN; ++i)
        zeilen.push_back({u"%1.03.2025 14:%2"_s.arg(1 + i % 28, 2, 10, QChar(u'0'))
                              .arg(i % 60, 2, 10, QChar(u'0')),
            u"Mathematik – Brüche %1"_s.arg(i), i % 3 ? u"Lernzielkontrolle"_s : u"Diktat"_s,
            u"%1.5"_s.arg(i % 50), u"%1-"_s.arg(1 + i % 6),
            u"befriedigend (3) – Übung „Größen“ …"_s});

    for (auto _ : state) {
        PdfSchreiber pdf(pfad);
        for (int seite = 0; seite < SEITEN; ++seite) {
            pdf.neue_seite();
            pdf.schrift(PdfSchrift::HelveticaBold, 16);
            pdf.text(links, 785.2, u"Zensomat – Gesamtübersicht");
            pdf.schrift(PdfSchrift::Helvetica, 9);
            pdf.text_rechts(rechts, 787.2, u"16.12.2026 14:05");
            pdf.strichfarbe(0.5, 0.5, 0.5);
            pdf.schrift(PdfSchrift::HelveticaBold, 12);
            // Integer division gives three successive pages the same number: pages 0 to 2 show 0,
            // pages 3 to 5 show 1.
            pdf.text(links, 757.2, u"Schülerin Nummer %1 (Fortsetzung)"_s.arg(seite / 3));
            pdf.linienbreite(0.5);
            pdf.linie(links, 749.2, rechts, 749.2);
            pdf.schrift(PdfSchrift::HelveticaBold, 10);
            for (std::size_t spalte = 0; spalte < 6; ++spalte)
                pdf.text(spalten[spalte], 739.2, titel[spalte]);
            pdf.linienbreite(0.5);
            pdf.linie(links, 737.2, rechts, 737.2);
            pdf.schrift(PdfSchrift::Helvetica, 10);
            // The first row sits 14 points below the rule at 737.2; with 14 points a row, the last
            // of the 42 lands at 149.2.
            double y = 723.2;
            for (int zeile = 0; zeile < ZEILEN; ++zeile, y -= 14) {
                // Counts rows through the whole report and wraps at 97: page 3 starts at row 126,
                // which is entry 29. As 42 and 97 share no factor, neighbouring pages start at
                // different entries.
                const auto &werte = zeilen[std::size_t(seite * ZEILEN + zeile) % zeilen.size()];
                for (std::size_t spalte = 0; spalte < 6; ++spalte)
                    pdf.text(spalten[spalte], y, werte[spalte]);
            }
        }
        pdf.abschliessen();
    }
    // Read after the loop, so it is the size of the file the last round left at this path.
    state.counters["Bytes"] = double(QFileInfo(pfad).size());
    state.counters["Seiten"] = SEITEN;
}
BENCHMARK(BM_PdfBericht)->Unit(benchmark::kMillisecond);

} // namespace
