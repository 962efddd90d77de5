#include "common/csv.h"
#include "common/zahlen.h"
#include "grading/schluessel.h"
#include "pdf_leser.h"
#include "results/schluessel_pdf.h"
#include "results/uebersicht.h"
#include "testhilfe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zensomat;

// Reports in Latin script keep the bytes they had before right-to-left text
// was set: the overview and both keys are compared with files written then.
// Streams are compared unpacked, so another version of the compressor does
// not count as a change; names beyond Windows-1252 in Liberation Sans are
// compared too, with the font file's bytes left to HarfBuzz.
namespace {

// The file with every packed stream unpacked, its length and the cross
// reference table's offsets (which follow from the lengths) left out.
QByteArray entpackt(const QByteArray &pdf)
{
    QByteArray aus;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype anfang = pdf.indexOf("stream\n", pos);
        if (anfang < 0)
            break;
        if (pdf.mid(anfang - 3, 3) == "end") { // the end of the stream before
            aus += pdf.mid(pos, anfang + 7 - pos);
            pos = anfang + 7;
            continue;
        }
        const qsizetype laenge_bei = pdf.lastIndexOf("/Length ", anfang);
        const qsizetype ende = pdf.indexOf("\nendstream", anfang);
        const QByteArray kopf = pdf.mid(pos, anfang - pos);
        QByteArray ohne_laenge = kopf;
        const qsizetype in_kopf = laenge_bei - pos;
        qsizetype zahl_ende = in_kopf + 8;
        while (zahl_ende < kopf.size() && kopf[zahl_ende] >= '0' && kopf[zahl_ende] <= '9')
            ++zahl_ende;
        ohne_laenge.replace(in_kopf, zahl_ende - in_kopf, "/Length _");
        aus += ohne_laenge + "stream\n";
        const QByteArray inhalt = pdf.mid(anfang + 7, ende - anfang - 7);
        // A font file's subset bytes are HarfBuzz's: its length stands for them.
        if (kopf.contains("/Length1 "))
            aus += "(Schrift, " + QByteArray::number(entpacke(inhalt).size()) + " Bytes)";
        else
            aus += kopf.contains("/FlateDecode") ? entpacke(inhalt) : inhalt;
        pos = ende;
    }
    return aus + pdf.mid(pos, pdf.indexOf("xref\n", pos) - pos);
}

} // namespace

class Gleichstand : public MitTempHome
{
protected:
    // The stamps are drawn in local time: the expected bytes hold UTC's.
    const Zeitzone zone {"UTC"};

    QString pfad(const QString &name) const { return QDir(home()).filePath(name); }

    // The overview of twelve rows among `namen`, unpacked as compared.
    QByteArray uebersicht(const QStringList &namen) const
    {
        QByteArray daten = "Datum;Name;Fach;Punkte;Note;Beschreibung\r\n";
        for (int i = 0; i < 12; ++i)
            daten += csv_zeile({u"0%1.03.2025 10:00"_s.arg(i % 9 + 1), namen[i % namen.size()],
                u"Mathe (Brüche)"_s, zahl_text(12.5 + i), QString::number(i % 6 + 1) + u'-',
                u"gut – „fast“ … 5 €"_s});
        schreibe(pfad(u"noten_export.csv"_s), daten);
        const auto ergebnis = erstelle_gesamtuebersicht(
            pfad(u"noten_export.csv"_s), pfad(u"diktat_export.csv"_s),
            [this] { return pfad(u"gesamt_export.csv"_s); },
            [this] { return pfad(u"gesamt_export.pdf"_s); },
            [] { return QDateTime(QDate(2025, 3, 4), QTime(9, 5, 7), Qt::UTC); });
        EXPECT_EQ(ergebnis.art, Uebersichtsergebnis::Art::Fertig);
        return entpackt(lies(pfad(u"gesamt_export.pdf"_s)));
    }

    static QByteArray erwartet(const char *name)
    {
        return lies(QStringLiteral(ZENSOMAT_TESTDATEN "/") + QString::fromLatin1(name));
    }
};

TEST_F(Gleichstand, UebersichtInLateinischerSchrift)
{
    EXPECT_EQ(uebersicht({u"Änne Groß"_s, u"Jürgen Öztürk"_s, u"Zoë Müller-Lüdenscheidt"_s}),
        erwartet("gesamt_export.pdf.txt"));
}

TEST_F(Gleichstand, UebersichtMitPolnischenTuerkischenGriechischenNamen)
{
    if (!QFileInfo::exists(u"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"_s))
        GTEST_SKIP() << "Liberation Sans fehlt";
    EXPECT_EQ(uebersicht({u"Łukasz Wiśniewski"_s, u"Şükrü Yılmaz"_s, u"Γιώργος Παπαδόπουλος"_s,
                  u"Zoë 🦊"_s}),
        erwartet("gesamt_liberation.pdf.txt"));
}

TEST_F(Gleichstand, SchluesselInLateinischerSchrift)
{
    schreibe_schluessel_pdf(punkteschluessel_seite(u"Deutsch – Groß/klein"_s, 43.5,
                                DEFAULT_SCHLUESSEL, QDate(2025, 3, 7)),
        pfad(u"p.pdf"_s));
    EXPECT_EQ(entpackt(lies(pfad(u"p.pdf"_s))), erwartet("punkteschluessel.pdf.txt"));
    schreibe_schluessel_pdf(
        fehlergrenzen_seite(DIKTAT_DEFAULT, QDate(2025, 3, 7)), pfad(u"f.pdf"_s));
    EXPECT_EQ(entpackt(lies(pfad(u"f.pdf"_s))), erwartet("fehlergrenzen.pdf.txt"));
}
