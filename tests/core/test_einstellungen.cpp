/*
 * Checks the settings file from its text form up to the output paths that depend on it. lies_ini
 * turns text into an Einstellungen object and throws on any of the faults tried here;
 * load_app_config catches such faults and keeps the defaults, whereas save_app_config throws when
 * it cannot write. The later tests change the global APP_CONFIG, which the path functions consult
 * on each call before they make the folder. Tests without a temporary home pass their own paths to
 * the load and save functions.
 */
#include "common/dateien.h"
#include "common/fehler.h"
#include "config/einstellungen.h"
#include "config/orte.h"
#include "testhilfe.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// Settings compared as their written form, so a failure shows readable text.
std::string text_von(const Einstellungen &e)
{
    // A fixed line ending keeps the comparison independent of the platform.
    return ini_text(e, "\n").toStdString();
}

// A file that cannot be opened reads as empty, so comparing with an empty text would not prove
// that the file exists.
QByteArray lies(const QString &pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// A failed assertion leaves only this function, and the calling test goes on. The data is on disk
// by the return, since the destructor closes the file.
void schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
}

// A settings file and an application folder inside a temporary folder.
class EinstellungenDatei : public ::testing::Test
{
protected:
    // QTemporaryDir reports failure only through isValid(); stopping here keeps the tests from
    // running with an unusable folder.
    void SetUp() override { ASSERT_TRUE(m_ordner.isValid()); }

    QString ini() const { return m_ordner.filePath(u"config.ini"_s); }
    // Only a path: the fixture does not create the folder, and the tests use it as the default
    // value for both settings.
    QString app() const { return m_ordner.filePath(u"app"_s); }
    QString pfad(const QString &name) const { return m_ordner.filePath(name); }

private:
    QTemporaryDir m_ordner;
};

TEST_F(EinstellungenDatei, LeererOrdnerGiltNurImSpeicherAlsAnwendungsordner)
{
    // Blank means more than ASCII spaces: the last value is a tab, an ideographic space and a
    // no-break space.
    for (const QByteArray &leer :
        {QByteArray(""), QByteArray("   "), QByteArray("\t\xE3\x80\x80\xC2\xA0")}) {
        SCOPED_TRACE(leer.toStdString());
        const QByteArray inhalt = "[paths]\ncsv_dir =" + leer + "\npdf_dir = /pdf\n";
        // Written afresh for each value, because the save at the end of the loop replaces the
        // file.
        schreibe(ini(), inhalt);

        const Einstellungen cfg = load_app_config(ini(), app());
        EXPECT_EQ(cfg.wert(u"paths"_s, u"csv_dir"_s), app());
        EXPECT_EQ(cfg.wert(u"paths"_s, u"pdf_dir"_s), u"/pdf"_s);
        // The default fills the gap in memory only; a load leaves an existing file byte for byte
        // as it was. The save below is what puts the folder into the file.
        EXPECT_EQ(lies(ini()), inhalt);

        save_app_config(cfg, ini());
        EXPECT_EQ(lies(ini()).toStdString(),
            "[paths]\ncsv_dir = " + app().toStdString() + "\npdf_dir = /pdf\n\n");
    }
}

TEST_F(EinstellungenDatei, OhnePathsGeltenDieStandardsUndPathsKommtBeimSpeichernZuerst)
{
    const QByteArray inhalt = "[andere]\nschluessel = wert\n";
    schreibe(ini(), inhalt);

    const Einstellungen cfg = load_app_config(ini(), app());
    EXPECT_EQ(lies(ini()), inhalt);

    // The added section goes in front of the one that was read, and a blank line closes each
    // section.
    save_app_config(cfg, ini());
    EXPECT_EQ(lies(ini()).toStdString(),
        "[paths]\ncsv_dir = " + app().toStdString() + "\npdf_dir = " + app().toStdString()
            + "\n\n[andere]\nschluessel = wert\n\n");
}

TEST_F(EinstellungenDatei, SchluesselWerdenKleinGeschriebenAbschnitteNicht)
{
    schreibe(ini(), "[paths]\nCSV_DIR = /csv\n[Paths]\nPdf_Dir = /pdf\n");

    const Einstellungen cfg = load_app_config(ini(), app());
    EXPECT_EQ(cfg.wert(u"paths"_s, u"csv_dir"_s), u"/csv"_s);
    // The value under [Paths] must not leak into [paths], so pdf_dir keeps its default here.
    EXPECT_EQ(cfg.wert(u"paths"_s, u"pdf_dir"_s), app());
    EXPECT_EQ(cfg.wert(u"Paths"_s, u"pdf_dir"_s), u"/pdf"_s);

    save_app_config(cfg, ini());
    EXPECT_EQ(lies(ini()).toStdString(),
        "[paths]\ncsv_dir = /csv\npdf_dir = " + app().toStdString()
            + "\n\n[Paths]\npdf_dir = /pdf\n\n");
}

TEST_F(EinstellungenDatei, SpeichernLaesstKommentareFallenUndBehaeltUnbekanntes)
{
    // Mixes what a file edited by hand may hold: comments, one of them indented, a line of mere
    // blanks, keys out of order, an empty section and a last line without an ending.
    schreibe(ini(),
        "# von Hand\r\n"
        "[DEFAULT]\r\n"
        "farbe = blau\r\n"
        "\r\n"
        "[paths]\r\n"
        "  ; eingerückter Kommentar\r\n"
        "extra = 1\r\n"
        "pdf_dir = /pdf\r\n"
        " \t \r\n"
        "csv_dir = /csv\r\n"
        "[leer]\r\n"
        "[ende]\r\n"
        "a = b");

    // The argument is evaluated first, so the file is read completely before the save replaces it.
    save_app_config(load_app_config(ini(), app()), ini());

    // [paths] keeps its place in front, csv_dir and pdf_dir lead it; DEFAULT is
    // an ordinary section, and a section without keys is kept.
    EXPECT_EQ(lies(ini()).toStdString(),
        "[paths]\n"
        "csv_dir = /csv\n"
        "pdf_dir = /pdf\n"
        "extra = 1\n"
        "\n"
        "[DEFAULT]\n"
        "farbe = blau\n"
        "\n"
        "[leer]\n"
        "\n"
        "[ende]\n"
        "a = b\n"
        "\n");
}

TEST(Einstellungen, EintragszeileTeiltAmErstenTrenner)
{
    const struct
    {
        QByteArray zeile;
        // What follows the first "=" or ":" with the outer blanks removed. In "csv_dir: /a=b:c"
        // the colon comes first, so "/a=b:c" stays whole. Inner blanks and percent signs are kept
        // as they are.
        QString wert;
    } faelle[] = {
        {"csv_dir = C:\\Users\\anna", u"C:\\Users\\anna"_s},
        {"csv_dir: /a=b:c", u"/a=b:c"_s},
        {"csv_dir=/ohne/leer", u"/ohne/leer"_s},
        {"csv_dir = 100 % fertig %(x)s", u"100 % fertig %(x)s"_s},
        {"csv_dir =", u""_s},
        {"csv_dir = \xE3\x80\x80/breit\xE2\x80\xAF", u"/breit"_s},
        {"csv_dir\t=\tmit  innerem   Leerraum ", u"mit  innerem   Leerraum"_s},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.zeile.toStdString());
        // Starts empty rather than with the defaults, so the value can only come from the parsed
        // line.
        Einstellungen e;
        lies_ini("[paths]\n" + fall.zeile, e);
        EXPECT_EQ(e.wert(u"paths"_s, u"csv_dir"_s), fall.wert);
    }
}

// A lone carriage return ends a line as well. The last text indents the section line and the first
// entry, which is allowed; indenting a line after an entry is an error, as the faulty files
// further down show.
TEST(Einstellungen, JedesZeilenendeUndEinrueckungVorDemErstenEintrag)
{
    const QByteArray faelle[] = {
        "[paths]\ncsv_dir = /x\npdf_dir = /y\n",
        "[paths]\r\ncsv_dir = /x\r\npdf_dir = /y",
        "[paths]\rcsv_dir = /x\rpdf_dir = /y\r",
        "  [paths]\n\t csv_dir = /x\npdf_dir = /y\n",
    };
    for (const QByteArray &inhalt : faelle) {
        SCOPED_TRACE(inhalt.toStdString());
        Einstellungen e;
        lies_ini(inhalt, e);
        EXPECT_EQ(e.wert(u"paths"_s, u"csv_dir"_s), u"/x"_s);
        EXPECT_EQ(e.wert(u"paths"_s, u"pdf_dir"_s), u"/y"_s);
    }
}

TEST_F(EinstellungenDatei, PfadeMitLeerzeichenUmlautenUndProzentBleibenErhalten)
{
    Einstellungen cfg = standard_einstellungen(app());
    cfg.setze(u"paths"_s, u"csv_dir"_s, u"/home/jörg/Noten 2025/Klasse 5ä"_s);
    cfg.setze(u"paths"_s, u"pdf_dir"_s, u"C:\\Lehrer\\100%\\Zeugnisse 😀"_s);
    // The placeholder must come back as plain text and not be replaced by the folder. The section
    // keeps its capital letter, unlike a key.
    cfg.setze(u"Größe"_s, u"ß"_s, u"%(csv_dir)s %"_s);

    save_app_config(cfg, ini());
    // The umlauts are stored as plain UTF-8 bytes, without escapes.
    EXPECT_TRUE(lies(ini()).contains("/home/j\xC3\xB6rg/Noten 2025/Klasse 5\xC3\xA4"));
    EXPECT_EQ(text_von(load_app_config(ini(), app())), text_von(cfg));
}

// Besides broken UTF-8 the cases cover a key before any section, a section given twice, and keys
// that become equal in small letters, such as csv_dir and Csv_Dir. An indented line after an entry
// is refused even when it looks like an entry, so it is neither a continuation nor a new key.
TEST_F(EinstellungenDatei, FehlerhafteDateiLaesstStandardsUndDateiStehen)
{
    // Each file starts with a good line, so a half-applied read would show.
    const QByteArray faelle[] = {
        "\xEF\xBB\xBF[paths]\ncsv_dir = /x\n",
        "[paths]\ncsv_dir = /x\xFF\n",
        "[paths]\ncsv_dir = /x\xC3",
        "[paths]\ncsv_dir = /x\xED\xA0\x80\n",
        "csv_dir = /x\n[paths]\n",
        "[paths]\ncsv_dir = /x\n[andere]\n[paths]\n",
        "[paths]\ncsv_dir = /x\nCsv_Dir = /y\n",
        "[paths]\ncsv_dir = /x\nnur text\n",
        "[paths]\ncsv_dir = /x\n  fortsetzung\n",
        "[paths]\ncsv_dir = /x\n  pdf_dir = /y\n",
        "[paths]\ncsv_dir = /x\n\tpdf_dir = /y\n",
        "[paths]\ncsv_dir = /x\n = ohne Namen\n",
        "[paths]\ncsv_dir = /x\n[]\n",
        "[paths]\ncsv_dir = /x\n[offen\n",
    };
    const Einstellungen standard = standard_einstellungen(app());
    for (const QByteArray &inhalt : faelle) {
        SCOPED_TRACE(inhalt.toStdString());
        // Filled with the defaults first, because the throw must leave the target untouched. Had
        // the good line been applied before the error, csv_dir would now be /x.
        Einstellungen ziel = standard;
        EXPECT_THROW(lies_ini(inhalt, ziel), Fehler);
        EXPECT_EQ(text_von(ziel), text_von(standard));

        schreibe(ini(), inhalt);
        // The same text read through the file raises nothing: the program starts with the
        // defaults, and the file stays for its owner to correct.
        EXPECT_EQ(text_von(load_app_config(ini(), app())), text_von(standard));
        EXPECT_EQ(lies(ini()), inhalt);
    }
}

// A file beyond the limit is not the program's: it is not read (the defaults
// hold), and saving over it keeps it whole as config.ini.bak. One byte less is
// still read.
TEST_F(EinstellungenDatei, UebergrosseDateiGiltAlsUnlesbar)
{
    const Einstellungen standard = standard_einstellungen(app());
    const QByteArray kopf = "[paths]\ncsv_dir = /x\n";
    // Exactly KLEINE_DATEI_GRENZE bytes long. The padding is empty lines, which mean nothing to
    // the parser, so size is the only difference between this file and the refused one.
    const QByteArray gross = kopf + QByteArray(KLEINE_DATEI_GRENZE - kopf.size(), '\n');
    schreibe(ini(), gross);
    EXPECT_EQ(load_app_config(ini(), app()).wert(u"paths"_s, u"csv_dir"_s), u"/x"_s);

    schreibe(ini(), gross + "\n");
    EXPECT_EQ(text_von(load_app_config(ini(), app())), text_von(standard));
    // The returned path tells the caller where the old file went.
    EXPECT_EQ(save_app_config(standard, ini()), ini() + u".bak"_s);
    EXPECT_EQ(lies(ini() + u".bak"_s), gross + "\n");
    EXPECT_EQ(lies(ini()), ini_text(standard, zeilenende()));
}

TEST_F(EinstellungenDatei, UnlesbareOderUnschreibbareDateiLaesstStandards)
{
    const Einstellungen standard = standard_einstellungen(app());

    // A folder in place of the file cannot be read, and loading must survive that too.
    ASSERT_TRUE(QDir().mkpath(ini()));
    EXPECT_EQ(text_von(load_app_config(ini(), app())), text_von(standard));

    // First start where the folder cannot be made: the program still starts.
    schreibe(pfad(u"datei"_s), "x");
    EXPECT_EQ(
        text_von(load_app_config(pfad(u"datei/ordner/config.ini"_s), app())), text_von(standard));
}

TEST_F(EinstellungenDatei, MisslungenesSpeichernWirftUndLaesstAlteDateiStehen)
{
    const Einstellungen cfg = standard_einstellungen(app());

    schreibe(pfad(u"datei"_s), "x");
    // The same kind of path that loading puts up with is an error here, since the user's changes
    // would be lost silently.
    EXPECT_THROW(save_app_config(cfg, pfad(u"datei/ordner/config.ini"_s)), Fehler);

    // The name leaves no room for the temporary file beside it, so the write
    // fails even with root rights.
    const QString lang = pfad(QString(250, u'k'));
    schreibe(lang, "alt");
    EXPECT_THROW(save_app_config(cfg, lang), Fehler);
    EXPECT_EQ(lies(lang), QByteArray("alt"));
}

using EinstellungenStart = MitTempHome;

TEST_F(EinstellungenStart, ErsterStartLegtOrdnerUndDateiAn)
{
    const QString ordner = home() + u"/.zensomat"_s;
    // Makes this a true first start, whatever the fixture has put there.
    ASSERT_TRUE(QDir(ordner).removeRecursively());

    // Without arguments the paths come from the home folder. A missing file is written at once,
    // with both settings pointing to the application folder.
    const Einstellungen cfg = load_app_config();
    EXPECT_EQ(text_von(cfg), text_von(standard_einstellungen(ordner)));
    EXPECT_TRUE(QFileInfo(ordner).isDir());
    EXPECT_EQ(lies(ordner + u"/config.ini"_s).toStdString(),
        "[paths]\ncsv_dir = " + ordner.toStdString() + "\npdf_dir = " + ordner.toStdString()
            + "\n\n");
}

// One row for each output file: the function that gives its path, the setting that chooses its
// folder and the expected name. The PDF alone follows pdf_dir. The function is stored and not its
// result, so that every call looks at the settings and the folder again.
const struct Ausgabe
{
    QString (*datei)();
    QString schluessel;
    QString name;
} AUSGABEN[] = {
    {get_noten_export_file, u"csv_dir"_s, u"noten_export.csv"_s},
    {get_diktat_export_file, u"csv_dir"_s, u"diktat_export.csv"_s},
    {get_gesamt_csv_file, u"csv_dir"_s, u"gesamt_export.csv"_s},
    {get_gesamt_pdf_file, u"pdf_dir"_s, u"gesamt_export.pdf"_s},
};

using Ausgabedateien = MitTempHome;

TEST_F(Ausgabedateien, LiegenOhneEinstellungImAnwendungsordner)
{
    // The list copies APP_CONFIG before the loop starts, so the assignment below does not disturb
    // it. The second pass uses settings without any [paths] section.
    for (const Einstellungen &cfg : {APP_CONFIG, Einstellungen()}) {
        APP_CONFIG = cfg;
        ASSERT_TRUE(QDir(CONFIG_DIR()).removeRecursively());
        for (const Ausgabe &ausgabe : AUSGABEN) {
            EXPECT_EQ(ausgabe.datei().toStdString(),
                (CONFIG_DIR() + u"/"_s + ausgabe.name).toStdString());
        }
        EXPECT_TRUE(QFileInfo(CONFIG_DIR()).isDir());
    }
}

TEST_F(Ausgabedateien, FolgenDenEinstellungenUndLegenDenOrdnerNeuAn)
{
    const QString csv = home() + u"/Ausgabe csv/tief"_s;
    const QString pdf = home() + u"/Ausgabe pdf/tief"_s;
    APP_CONFIG.setze(u"paths"_s, u"csv_dir"_s, csv);
    APP_CONFIG.setze(u"paths"_s, u"pdf_dir"_s, pdf);
    for (const Ausgabe &ausgabe : AUSGABEN) {
        SCOPED_TRACE(ausgabe.name.toStdString());
        // Mirrors the rule under test: csv_dir and pdf_dir differ here, so a function that reads
        // the wrong key gives the wrong folder.
        const QString ordner = ausgabe.schluessel == u"csv_dir"_s ? csv : pdf;
        // Deleted while the program runs: the next call makes it again.
        QDir(ordner).removeRecursively();
        EXPECT_EQ(ausgabe.datei().toStdString(), (ordner + u"/"_s + ausgabe.name).toStdString());
        EXPECT_TRUE(QFileInfo(ordner).isDir());
        // Asking for a path makes the folder but not the file itself.
        EXPECT_FALSE(QFileInfo::exists(ausgabe.datei()));
    }
}

TEST_F(Ausgabedateien, OrdnerDerEineDateiIstWirft)
{
    // The name is taken by a plain file, so no folder can be made there. All four functions must
    // throw instead of returning a path that nothing can be written to.
    const QString datei = home() + u"/keinordner"_s;
    schreibe(datei, "x");
    APP_CONFIG.setze(u"paths"_s, u"csv_dir"_s, datei);
    APP_CONFIG.setze(u"paths"_s, u"pdf_dir"_s, datei);
    for (const Ausgabe &ausgabe : AUSGABEN)
        EXPECT_THROW(ausgabe.datei(), Fehler) << ausgabe.name.toStdString();
}

TEST_F(Ausgabedateien, RelativerOrdnerGiltAbArbeitsordnerTildeBleibtName)
{
    const QString alt = QDir::currentPath();
    // Moves into the temporary home, so that the folders made from relative paths land there.
    ASSERT_TRUE(QDir::setCurrent(home()));
    APP_CONFIG.setze(u"paths"_s, u"csv_dir"_s, u"exports"_s);
    APP_CONFIG.setze(u"paths"_s, u"pdf_dir"_s, u"~/pdf"_s);

    // The path comes back relative, so it holds only as long as the working folder stays the same.
    EXPECT_EQ(get_noten_export_file().toStdString(), "exports/noten_export.csv");
    EXPECT_EQ(get_gesamt_pdf_file().toStdString(), "~/pdf/gesamt_export.pdf");
    EXPECT_TRUE(QFileInfo(home() + u"/exports"_s).isDir());
    // The tilde is an ordinary folder name below the working folder and does not stand for the
    // home.
    EXPECT_TRUE(QFileInfo(home() + u"/~/pdf"_s).isDir());
    // Back before the fixture ends, so that the process does not stand in the temporary home when
    // it is cleared away.
    QDir::setCurrent(alt);
}

} // namespace
