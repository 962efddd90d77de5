/*
 * Checks the PDF writer by reading back what it wrote, and the helpers for character codes, widths
 * and font subsets directly. The file tests share a fixture with a temporary folder. They draw,
 * call abschliessen(), and then compare the unpacked page contents byte for byte or hand the file
 * to qpdf and the Poppler tools. Where a failure is tested, the folder is checked for what must
 * and must not be left in it. The external programs have to be installed; only the font test skips
 * itself when its font is missing.
 */
#include "common/dateien.h"
#include "common/fehler.h"
#include "pdf/eingebettete_schrift.h"
#include "pdf/pdf_schreiber.h"
#include "pdf/winansi.h"
#include "pdf_leser.h"
#include "testhilfe.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <hb.h>

#include <clocale>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

QByteArray lies_pdf(const QString &pfad)
{
    QFile datei(pfad);
    // A file that cannot be opened reads as empty, so the comparison or page count in the test
    // fails instead.
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// The unpacked content stream of every page, in page order.
QList<QByteArray> seiteninhalte(const QByteArray &pdf)
{
    static const QRegularExpression strom(u"<< /Length (\\d+) /Filter /FlateDecode >>\nstream\n"_s);
    QList<QByteArray> inhalte;
    // Latin-1 turns each byte into exactly one character, so a position found in the text is also
    // the position in the bytes. UTF-8 would shift it at the first byte above 0x7F.
    const QString text = QString::fromLatin1(pdf);
    for (const auto &treffer : strom.globalMatch(text)) {
        const qsizetype anfang = treffer.capturedEnd();
        inhalte.append(entpacke(QByteArrayView(pdf).sliced(anfang, treffer.captured(1).toInt())));
    }
    return inhalte;
}

// A small report of three pages with the characters that matter.
void schreibe_bericht(const QString &pfad)
{
    // The left margin is 2 cm (56.6929 pt) and the right edge 595.2756 - 56.6929 = 538.5827. Other
    // tests rely on these positions, on the three pages and on the texts.
    PdfSchreiber pdf(pfad);
    for (int seite = 1; seite <= 3; ++seite) {
        pdf.neue_seite();
        pdf.schrift(PdfSchrift::HelveticaBold, 16);
        pdf.text(56.6929, 785.2, ohne_emoji(u"📘 Zensomat – Gesamtübersicht"));
        pdf.schrift(PdfSchrift::Helvetica, 9);
        pdf.text_rechts(538.5827, 787.2, u"16.12.2026 14:05");
        pdf.linienbreite(0.5);
        pdf.strichfarbe(128 / 255.0, 128 / 255.0, 128 / 255.0);
        pdf.linie(56.6929, 749.2, 538.5827, 749.2);
        pdf.schrift(PdfSchrift::Helvetica, 10);
        pdf.text(56.6929, 723.2, u"Seite %1: Jürgen Öztürk, Straße, Äpfel…"_s.arg(seite));
        pdf.text(141.7323, 709.2, u"Klammer (a) und \\ sowie 5 €"_s);
    }
    pdf.abschliessen();
}

class PdfDatei : public ::testing::Test
{
protected:
    QString pfad(const QString &name = u"gesamt_export.pdf"_s) const
    {
        return QDir(m_ordner.path()).filePath(name);
    }
    // Lists files but no folders, so a test can put a folder in the way and still compare the list
    // with the one file it expects.
    QStringList dateien() const { return QDir(m_ordner.path()).entryList(QDir::Files); }

private:
    QTemporaryDir m_ordner;
};

} // namespace

TEST(WinAnsi, ZeichenWerdenAufCodepage1252Abgebildet)
{
    // Two byte strings are split because a hex escape takes every hex digit after it: "\xF3d"
    // would be read as one number, not as ó followed by d.
    const struct
    {
        QString text;
        QByteArray bytes;
    } faelle[] = {
        {u"äöüÄÖÜß"_s, "\xE4\xF6\xFC\xC4\xD6\xDC\xDF"},
        {u"Note 1–6 …"_s,
            "Note 1\x96"
            "6 \x85"},
        {u"5 € „gut“ ‚x‘ Œ š Ÿ"_s, "5 \x80 \x84gut\x93 \x82x\x91 \x8C \x9A \x9F"},
        {u"\u00A0©°"_s, "\xA0\xA9\xB0"},
        // Characters Helvetica lacks become one '?' each, pairs of surrogates
        // included; marks that only modify their neighbour draw nothing.
        {u"📘 Titel"_s, "? Titel"},
        {u"❤️ 👍🏽 x"_s, "? ? x"},
        {u"Łódź Жук"_s,
            "?\xF3"
            "d? ???"},
        {QString(QChar(0xD83D)) + u"x"_s, "?x"},
        // Line breaks and tabs from a quoted CSV field become blanks.
        {u"a\tb\r\nc"_s, "a b  c"},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(zu_winansi(fall.text), fall.bytes) << fall.text.toStdString();
}

TEST(WinAnsi, OhneEmojiNimmtNurDasSymbolUndSeinLeerzeichen)
{
    // The symbol goes only together with a blank after it, so "📘Titel" stays whole. A letter or a
    // plain question mark before a blank is no symbol and stays too.
    const struct
    {
        QString titel;
        QString erwartet;
    } faelle[] = {
        {u"📘 Zensomat – Gesamtübersicht"_s, u"Zensomat – Gesamtübersicht"_s},
        {u"👤 "_s, u""_s},
        {u"❤️ Anna"_s, u"Anna"_s},
        {u"📘Titel"_s, u"📘Titel"_s},
        {u"Łukasz"_s, u"Łukasz"_s},
        {u"Ärger"_s, u"Ärger"_s},
        {u"? Frage"_s, u"? Frage"_s},
        {u"é Akut"_s, u"é Akut"_s},
        {u""_s, u""_s},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(ohne_emoji(fall.titel).toString(), fall.erwartet) << fall.titel.toStdString();
}

TEST(WinAnsi, BreitenNachDenStandardmetriken)
{
    // Width in points at the size, as the writer measures a WinAnsi text.
    const auto textbreite = [](PdfSchrift schrift, double groesse, const QString &text) {
        // Widths are added as whole thousandths of the font size and scaled once at the end.
        // "Hello" in Helvetica is 722 + 556 + 222 + 222 + 556 = 2278, which gives 22.78 at 10 pt.
        long tausendstel = 0;
        // char may be signed; without the cast a byte such as 0xE4 could arrive as a negative
        // number.
        for (const char byte : zu_winansi(text))
            tausendstel += zeichenbreite(schrift, static_cast<unsigned char>(byte));
        return double(tausendstel) * groesse / 1000.0;
    };
    EXPECT_DOUBLE_EQ(textbreite(PdfSchrift::Helvetica, 10, u"Hello"_s), 22.78);
    EXPECT_DOUBLE_EQ(textbreite(PdfSchrift::HelveticaBold, 10, u"Hello"_s), 24.45);
    EXPECT_DOUBLE_EQ(textbreite(PdfSchrift::Helvetica, 10, u"0123456789"_s), 55.6);
    EXPECT_DOUBLE_EQ(textbreite(PdfSchrift::HelveticaBold, 1000, u"0"_s), 556.0);
    EXPECT_DOUBLE_EQ(textbreite(PdfSchrift::Helvetica, 1000, u"…–€ß"_s), 1000.0 + 556 + 556 + 611);
    EXPECT_DOUBLE_EQ(textbreite(PdfSchrift::HelveticaBold, 1000, u"äW@"_s), 556.0 + 944 + 975);
}

TEST_F(PdfDatei, SeiteninhaltZahlenUndKlammernOhneGebietsschema)
{
    // A German locale writes 0,5 with printf; the content must not follow it.
    QTemporaryDir locale_ordner;
    // setlocale returns null when the German locale is not installed. It is then built into the
    // temporary folder, and LOCPATH makes the C library look there; a failed build shows in the
    // assertion on the second attempt.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        const QString ziel = QDir(locale_ordner.path()).filePath(u"de_DE.UTF-8"_s);
        starte(u"localedef"_s, {u"-i"_s, u"de_DE"_s, u"-f"_s, u"UTF-8"_s, ziel});
        qputenv("LOCPATH", locale_ordner.path().toUtf8());
        ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    }
    // Without a decimal comma in force the test would pass even if the writer followed the locale.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    {
        PdfSchreiber pdf(pfad());
        pdf.schrift(PdfSchrift::HelveticaBold, 12.5);
        pdf.text(2 * PT_PRO_CM, 723.2, u"a(b)c\\d"_s);
        pdf.text(5 * PT_PRO_CM, 723.2, u"x"_s);
        pdf.text(2 * PT_PRO_CM, 709.2, u"y"_s);
        pdf.linienbreite(0.5);
        pdf.strichfarbe(128 / 255.0, 0, 1);
        // -0.001 and 1e-7 both round to a plain 0, with neither a minus sign nor an exponent,
        // which PDF numbers do not allow. 1234567.891 keeps two decimals.
        pdf.linie(-0.001, 1e-7, -1.25, 1234567.891);
        // Width and colour have not changed since the line before, so the expected content sets
        // them only once.
        pdf.linie(0, 0, 1, 1);
        pdf.abschliessen();
    }
    // Locale and environment belong to the whole process, so both are put back before the results
    // are compared and other tests run.
    std::setlocale(LC_NUMERIC, "C");
    qunsetenv("LOCPATH");

    // Texts in a row move by differences of the rounded positions, so they
    // land exactly where asked.
    const QList<QByteArray> inhalte = seiteninhalte(lies_pdf(pfad()));
    ASSERT_EQ(inhalte.size(), 1);
    // The second text starts at 141.73 and the first at 56.69, hence the move by 85.04; the third
    // goes back by as much and down 723.2 - 709.2 = 14. The colour 128/255 is written with three
    // decimals as 0.502.
    EXPECT_EQ(inhalte[0].toStdString(),
        "/F2 12.5 Tf\n"
        "BT\n56.69 723.2 Td (a\\(b\\)c\\\\d) Tj\n"
        "85.04 0 Td (x) Tj\n"
        "-85.04 -14 Td (y) Tj\nET\n"
        "0.5 w\n0.502 0 1 RG\n"
        "0 0 m -1.25 1234567.89 l S\n"
        "0 0 m 1 1 l S\n");
}

TEST_F(PdfDatei, JedeSeiteBeginntMitDenVorgaben)
{
    // Each page's content must set what it uses, also when the page before
    // ended with the same settings, and the writer's defaults come back.
    {
        PdfSchreiber pdf(pfad());
        for (int seite = 0; seite < 2; ++seite) {
            pdf.neue_seite();
            pdf.schrift(PdfSchrift::HelveticaBold, 16);
            pdf.linienbreite(0.5);
            pdf.strichfarbe(0.5, 0.5, 0.5);
            pdf.text_rechts(100, 20, u"drei"_s);
            pdf.linie(1, 2, 3, 4);
        }
        // This page sets nothing, so it must show the default font F1 at 12 pt and no width or
        // colour operator, although the page before it changed all three.
        pdf.neue_seite();
        pdf.text(10, 20, u"zwei"_s);
        pdf.linie(1, 2, 3, 4);
        // A page counts once it is finished: the third is still open here and is added by
        // abschliessen().
        EXPECT_EQ(pdf.seitenzahl(), 2);
        pdf.abschliessen();
        EXPECT_EQ(pdf.seitenzahl(), 3);
    }
    const QList<QByteArray> inhalte = seiteninhalte(lies_pdf(pfad()));
    ASSERT_EQ(inhalte.size(), 3);
    // "drei" is 611 + 389 + 556 + 278 thousandths of 16 pt wide.
    const std::string gesetzt
        = "/F2 16 Tf\nBT\n70.66 20 Td (drei) Tj\nET\n0.5 w\n0.5 0.5 0.5 RG\n1 2 m 3 4 l S\n";
    EXPECT_EQ(inhalte[0].toStdString(), gesetzt);
    EXPECT_EQ(inhalte[1].toStdString(), gesetzt);
    EXPECT_EQ(inhalte[2].toStdString(), "/F1 12 Tf\nBT\n10 20 Td (zwei) Tj\nET\n1 2 m 3 4 l S\n");
}

TEST_F(PdfDatei, LangerBerichtBehaeltJedeSeiteAnIhrerStelle)
{
    // A long report's pages are packed a batch at a time beside the drawing:
    // each must come back whole, in its place and with its own foot.
    constexpr int SEITEN = 600;
    {
        PdfSchreiber pdf(pfad());
        // The foot needs the total number of pages, which is known only when the document is
        // finished, long after the first pages were drawn.
        pdf.seitenfuss({297.64, 28.35, 8, 0.5,
            [](int seite, int seiten) { return u"Seite %1 von %2"_s.arg(seite).arg(seiten); }});
        for (int seite = 1; seite <= SEITEN; ++seite) {
            pdf.neue_seite();
            for (int zeile = 0; zeile < 40; ++zeile) {
                const QByteArray text = "Blatt " + QByteArray::number(seite) + ", Zeile "
                    + QByteArray::number(zeile) + ": (a) \\ b";
                pdf.text_bis(56.69, 780.0 - zeile * 14, QUtf8StringView(text), 581.1);
            }
        }
        pdf.abschliessen();
        EXPECT_EQ(pdf.seitenzahl(), SEITEN);
    }
    const QByteArray pdf = lies_pdf(pfad());
    const QList<QByteArray> inhalte = seiteninhalte(pdf);
    ASSERT_EQ(inhalte.size(), SEITEN);
    for (int seite = 1; seite <= SEITEN; ++seite) {
        const QByteArray &inhalt = inhalte[seite - 1];
        ASSERT_EQ(inhalt.count(" Tj\n"), 40) << seite;
        ASSERT_TRUE(inhalt.endsWith(
            "(Blatt " + QByteArray::number(seite) + ", Zeile 39: \\(a\\) \\\\ b) Tj\nET\n"))
            << seite << inhalt.right(60).toStdString();
    }
    // The "/Parent" in the pattern keeps the page tree's own "/Type /Pages" out of the count.
    EXPECT_EQ(pdf.count("/Type /Page /Parent"), SEITEN);

    const Lauf pruefung = starte(u"qpdf"_s, {u"--check"_s, pfad()});
    EXPECT_EQ(pruefung.code, 0) << pruefung.ausgabe.toStdString();
    const Lauf text
        = starte(u"pdftotext"_s, {u"-f"_s, u"600"_s, u"-l"_s, u"600"_s, pfad(), u"-"_s});
    ASSERT_EQ(text.code, 0);
    EXPECT_TRUE(text.ausgabe.contains(u"Blatt 600, Zeile 0: (a) \\ b"_s))
        << text.ausgabe.toStdString();
    EXPECT_TRUE(text.ausgabe.contains(u"Seite 600 von 600"_s));
}

TEST_F(PdfDatei, QuerverweistabelleZeigtAufJedesObjekt)
{
    schreibe_bericht(pfad());
    const QByteArray pdf = lies_pdf(pfad());
    ASSERT_TRUE(pdf.startsWith("%PDF-1.4\n"));
    ASSERT_TRUE(pdf.endsWith("%%EOF\n"));

    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    ASSERT_GT(startxref, 0);
    // "startxref\n" is 10 bytes long; the number after it is the byte position of the table.
    const qsizetype xref = pdf.mid(startxref + 10).split('\n').first().toLongLong();
    ASSERT_EQ(pdf.mid(xref, 5), "xref\n");
    const QList<QByteArray> zeilen = pdf.mid(xref).split('\n');
    const int anzahl = zeilen[1].split(' ')[1].toInt();
    // Three pages take two objects each; the 7 are the entries that do not depend on the pages,
    // with entry 0 among them, which makes 13.
    EXPECT_EQ(anzahl, 7 + 3 * 2);
    EXPECT_EQ(zeilen[2], "0000000000 65535 f ");
    for (int nummer = 1; nummer < anzahl; ++nummer) {
        const QByteArray &eintrag = zeilen[2 + nummer];
        ASSERT_EQ(eintrag.size(), 19) << nummer; // 20 bytes with the line end
        EXPECT_TRUE(eintrag.endsWith(" 00000 n ")) << nummer;
        const qsizetype versatz = eintrag.left(10).toLongLong();
        // " 0 obj" has 6 bytes, so for object 12 the 8 bytes at its offset must read "12 0 obj".
        EXPECT_EQ(pdf.mid(versatz, QByteArray::number(nummer).size() + 6),
            QByteArray::number(nummer) + " 0 obj")
            << nummer;
    }
    EXPECT_EQ(zeilen[2 + anzahl], "trailer");
    EXPECT_EQ(pdf.count("/MediaBox [0 0 595.2756 841.8898]"), 3);
}

TEST_F(PdfDatei, QpdfUndPopplerLesenDenBericht)
{
    schreibe_bericht(pfad());

    const Lauf pruefung = starte(u"qpdf"_s, {u"--check"_s, pfad()});
    EXPECT_EQ(pruefung.code, 0) << pruefung.ausgabe.toStdString();
    EXPECT_TRUE(pruefung.ausgabe.contains(u"No syntax or stream encoding errors"_s))
        << pruefung.ausgabe.toStdString();

    // With a page range pdfinfo prints a size line for each page instead of one for the document.
    const Lauf info = starte(u"pdfinfo"_s, {u"-f"_s, u"1"_s, u"-l"_s, u"3"_s, pfad()});
    ASSERT_EQ(info.code, 0) << info.ausgabe.toStdString();
    EXPECT_TRUE(info.ausgabe.contains(QRegularExpression(u"Pages:\\s+3\n"_s)));
    EXPECT_TRUE(info.ausgabe.contains(QRegularExpression(u"Producer:\\s+Zensomat\n"_s)));
    for (int seite = 1; seite <= 3; ++seite)
        EXPECT_TRUE(info.ausgabe.contains(
            QRegularExpression(u"Page\\s+%1 size:\\s+595.276 x 841.89 pts \\(A4\\)"_s.arg(seite))))
            << info.ausgabe.toStdString();

    const QString text = pdf_text(pfad());
    EXPECT_EQ(text.count(u"Zensomat – Gesamtübersicht"_s), 3) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Seite 3: Jürgen Öztürk, Straße, Äpfel…"_s));
    EXPECT_TRUE(text.contains(u"Klammer (a) und \\ sowie 5 €"_s));

    // Poppler measures the right-aligned stamp with its own metrics: it ends
    // at the margin, and a left text starts at its x.
    const PdfLeser leser(pfad());
    const PdfWort *stempel = leser.finde(1, u"14:05"_s);
    const PdfWort *titel = leser.finde(1, u"Zensomat"_s);
    ASSERT_NE(stempel, nullptr);
    ASSERT_NE(titel, nullptr);
    EXPECT_NEAR(stempel->x_ende, 538.5827, 0.01);
    // The title's first word can start at the margin only because ohne_emoji removed the symbol
    // and its blank before drawing.
    EXPECT_NEAR(titel->x, 56.6929, 0.01);
}

TEST_F(PdfDatei, MisslungenesSchreibenLaesstDieAlteDatei)
{
    schreibe_atomar(pfad(), "alt");

    // The disk fills up while the pages are written.
    {
        // The limit ends with this block, so the checks after it run without it. The writer lives
        // inside the statement that throws and is already destroyed when the folder is looked at.
        const Dateigrenze grenze(2000);
        EXPECT_THROW(
            {
                PdfSchreiber pdf(pfad());
                for (int seite = 0; seite < 200; ++seite) {
                    pdf.neue_seite();
                    // The error may come from any call up to abschliessen(); the test asks only
                    // that it is a Fehler and does not get lost.
                    for (int zeile = 0; zeile < 40; ++zeile)
                        pdf.text(
                            56, 700 - zeile * 14, u"Zeile %1 auf Seite %2"_s.arg(zeile).arg(seite));
                }
                pdf.abschliessen();
            },
            Fehler);
    }
    // The old content must be untouched, and the list of files shows that no half-written file
    // stays beside it.
    EXPECT_EQ(lies_pdf(pfad()), "alt");
    EXPECT_EQ(dateien(), QStringList {u"gesamt_export.pdf"_s});

    // A folder stands where the file should go, or the file's folder is a
    // file: nothing can be created there.
    QDir().mkpath(pfad(u"ordner.pdf"_s));
    for (const QString &ziel : {pfad(u"ordner.pdf"_s), pfad() + u"/bericht.pdf"_s}) {
        try {
            // The constructor itself has to throw, so a caller learns of an impossible target
            // before drawing anything.
            PdfSchreiber pdf(ziel);
            ADD_FAILURE() << "kein Fehler für " << ziel.toStdString();
        } catch (const Fehler &fehler) {
            // Only the part before the first ": " is compared, because what follows it is not
            // fixed by this test.
            EXPECT_EQ(fehler.text().section(u": "_s, 0, 0),
                u"Die Datei „%1“ konnte nicht geschrieben werden"_s.arg(ziel));
        }
    }
    EXPECT_EQ(lies_pdf(pfad()), "alt");
    EXPECT_EQ(dateien(), QStringList {u"gesamt_export.pdf"_s});
}

TEST_F(PdfDatei, OhneAbschliessenEntstehtKeineDatei)
{
    {
        // The writer is destroyed without abschliessen(), so neither the target nor a partial file
        // may be left.
        PdfSchreiber pdf(pfad());
        pdf.text(10, 10, u"verworfen"_s);
        pdf.neue_seite();
    }
    EXPECT_TRUE(dateien().isEmpty());

    // An empty document still gets one page, as a reader expects.
    PdfSchreiber leer(pfad());
    leer.abschliessen();
    EXPECT_EQ(leer.seitenzahl(), 1);
    EXPECT_EQ(starte(u"qpdf"_s, {u"--check"_s, pfad()}).code, 0);
}

// The page draws each character by its glyph number in the full font; the
// subset must hold that very glyph at that number (its map from characters
// and its outline), or a reader draws other glyphs while copying right text.
TEST(EingebetteteSchrift, TeilmengeBehaeltDieGlyphennummern)
{
    auto schrift = EingebetteteSchrift::lade(LIBERATION_REGULAR.toString());
    if (!schrift)
        GTEST_SKIP() << "Liberation Sans fehlt";
    QFile datei(LIBERATION_REGULAR.toString());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray ganz_bytes = datei.readAll();

    const std::u32string zeichen = U"ĆőŞЖДαΩ€ä";
    std::vector<std::uint16_t> nummern;
    // teilmenge() takes no list of characters, so the glyphs asked for here, before the call, are
    // the ones the subset is expected to hold.
    for (const char32_t z : zeichen)
        nummern.push_back(schrift->glyphe(z).nummer);
    const QByteArray teil_bytes = schrift->teilmenge();

    const auto oeffne = [](const QByteArray &bytes) {
        // HarfBuzz does not copy the bytes in this mode, so the arrays must outlive the fonts made
        // from them, as `ganz_bytes` and `teil_bytes` do.
        hb_blob_t *blob = hb_blob_create(bytes.constData(), static_cast<unsigned int>(bytes.size()),
            HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hb_face_t *face = hb_face_create(blob, 0);
        hb_font_t *font = hb_font_create(face);
        // The font keeps its face and the face its blob. Dropping our own references here leaves
        // the font as the one thing the caller has to destroy.
        hb_face_destroy(face);
        hb_blob_destroy(blob);
        return font;
    };
    hb_font_t *ganz = oeffne(ganz_bytes);
    hb_font_t *teil = oeffne(teil_bytes);
    for (std::size_t i = 0; i < zeichen.size(); ++i) {
        SCOPED_TRACE(static_cast<unsigned>(zeichen[i]));
        hb_codepoint_t im_teil = 0;
        ASSERT_TRUE(hb_font_get_nominal_glyph(teil, zeichen[i], &im_teil));
        EXPECT_EQ(im_teil, nummern[i]);
        hb_glyph_extents_t soll {};
        hb_glyph_extents_t ist {};
        // Both fonts are asked with the number from the full font. A subset that renumbered its
        // glyphs would return the outline of another character, or none.
        ASSERT_TRUE(hb_font_get_glyph_extents(ganz, nummern[i], &soll));
        ASSERT_TRUE(hb_font_get_glyph_extents(teil, nummern[i], &ist));
        EXPECT_EQ(ist.x_bearing, soll.x_bearing);
        EXPECT_EQ(ist.width, soll.width);
        EXPECT_EQ(ist.height, soll.height);
        // Two empty glyphs would agree in every measure, so the width must also be more than zero.
        EXPECT_GT(soll.width, 0);
    }
    hb_font_destroy(teil);
    hb_font_destroy(ganz);
}
