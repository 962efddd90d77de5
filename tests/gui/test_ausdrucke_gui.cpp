// The class-test screen's printouts: the remark typed into the grid by keys,
// the two buttons with their question, the remembered choice, the PDF in
// the PDF folder handed to the default opener.
#include "config/einstellungen.h"
#include "config/orte.h"
#include "guihilfe.h"
#include "klassenarbeit/arbeit.h"
#include "klassenarbeit/druckwerte.h"
#include "klassenarbeit/klasse.h"
#include "klassenarbeit/klassenarbeit_gui.h"
#include "klassenarbeit/namensordnung.h"
#include "testhilfe.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace zensomat;

class DruckBildschirm : public MitHauptfenster
{
protected:
    // A test of three students, "Ada Arslan", "Dana Cohen" and "Mila Nowak",
    // with two papers graded and one absent, opened on the screen.
    QString oeffne_arbeit()
    {
        Klasse klasse;
        klasse.name = u"7b"_s;
        fuege_hinzu(klasse,
            {{u"Ada"_s, u"Arslan"_s}, {u"Dana"_s, u"Cohen"_s}, {u"Mila"_s, u"Nowak"_s}},
            Namensordnung());
        speichere_klasse(klasse, klassen_ordner());
        Klassenarbeit arbeit = neue_arbeit(klasse, Arbeitsart::Punkte, u"Mathe"_s,
            QDate(2025, 3, 7), 40.0, {}, 0, DEFAULT_SCHLUESSEL, {});
        arbeit.zeilen.at(0).eingabe = u"31"_s;
        arbeit.zeilen.at(1).eingabe = u"12,5"_s;
        arbeit.zeilen.at(2).eingabe = u"f"_s;
        QString pfad = neue_arbeitsdatei(arbeiten_ordner(), arbeit);
        speichere_arbeit(arbeit, pfad);
        klicke(u"Klassenarbeit"_s);
        finde<KlassenarbeitGUI>(u"KlassenarbeitGUI"_s)->oeffne(pfad);
        return pfad;
    }

    static QString pdftext(const QString &pfad)
    {
        return starte(u"pdftotext"_s, {pfad, u"-"_s}).ausgabe;
    }
};

TEST_F(DruckBildschirm, BemerkungMitTastenUndAufDerRueckmeldung)
{
    const QString pfad = oeffne_arbeit();
    auto *eingabe = finde<QLineEdit>(u"eingabe_0"_s);
    eingabe->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == eingabe; }, 3000));
    // Right at the end of the number goes to the remark; Return to the next
    // row's remark; Left at its start back to the number.
    QTest::keyClick(eingabe, Qt::Key_End);
    QTest::keyClick(eingabe, Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), finde(u"bemerkung_0"_s));
    QTest::keyClicks(QApplication::focusWidget(), u"Klar gegliedert"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), finde(u"bemerkung_1"_s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), finde(u"eingabe_1"_s));
    EXPECT_EQ(lade_arbeit(pfad).zeilen.at(0).bemerkung, u"Klar gegliedert"_s);

    antworten = {Antwort::Ja};
    QTest::mouseClick(finde<QPushButton>(u"btn_rueckmeldungen"_s), Qt::LeftButton);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen.at(0).titel, u"Rückmeldungen drucken"_s);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet.at(0).first, OeffnenArt::Datei);
    const QString pdf = geoeffnet.at(0).second;
    EXPECT_EQ(QFileInfo(pdf).fileName(), u"Rückmeldungen 2025-03-07 7b Mathe.pdf"_s);
    const QString text = pdftext(pdf);
    EXPECT_TRUE(text.contains(u"Klar gegliedert"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Ada Arslan"_s));
    EXPECT_FALSE(text.contains(u"Mila Nowak"_s)); // absent: no slip
}

TEST_F(DruckBildschirm, NotenspiegelFragtUndMerktSichDieNamensliste)
{
    oeffne_arbeit();
    // "Nein" prints nothing.
    antworten = {Antwort::Nein};
    QTest::mouseClick(finde<QPushButton>(u"btn_notenspiegel"_s), Qt::LeftButton);
    EXPECT_TRUE(geoeffnet.isEmpty());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen.at(0).titel, u"Notenspiegel drucken"_s);

    // Without the name list the sheet has no name; the choice remembered
    // in the settings adds it.
    antworten = {Antwort::Ja};
    QTest::mouseClick(finde<QPushButton>(u"btn_notenspiegel"_s), Qt::LeftButton);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet.at(0).second,
        notenspiegel_pdf_datei(lade_arbeiten(arbeiten_ordner()).arbeiten.at(0).arbeit));
    EXPECT_FALSE(pdftext(geoeffnet.at(0).second).contains(u"Ada Arslan"_s));

    setze_notenspiegel_mit_namensliste(APP_CONFIG, true);
    antworten = {Antwort::Ja};
    QTest::mouseClick(finde<QPushButton>(u"btn_notenspiegel"_s), Qt::LeftButton);
    ASSERT_EQ(geoeffnet.size(), 2);
    const QString text = pdftext(geoeffnet.at(1).second);
    EXPECT_EQ(text.count(u"Ada Arslan"_s), 1);
    EXPECT_EQ(text.count(u"Mila Nowak"_s), 1);
    EXPECT_TRUE(text.contains(u"Seite 2 von 2"_s));
}
