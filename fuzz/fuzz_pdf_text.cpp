// Any text through the PDF writer: the bidirectional order, shaping, cutting
// with "…" and the font subsets, in both weights, written to a file.
#include "fuzzhilfe.h"
#include "pdf/pdf_schreiber.h"

using namespace zensomat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    if (groesse > 4096)
        return 0;
    static QTemporaryDir ordner;
    const QString text = QString::fromUtf8(fuzz_bytes(daten, groesse));
    PdfSchreiber pdf(QDir(ordner.path()).filePath(QStringLiteral("text.pdf")));
    for (const PdfSchrift schrift : {PdfSchrift::Helvetica, PdfSchrift::HelveticaBold}) {
        pdf.schrift(schrift, 10);
        pdf.text(60, 780, text);
        pdf.text_rechts(500, 760, text);
        for (const double grenze : {61.0, 120.0, 400.0})
            pdf.text_bis(60, 740, text, grenze);
    }
    pdf.abschliessen();
    FUZZ_PRUEFE(pdf.seitenzahl() == 1);
    return 0;
}
