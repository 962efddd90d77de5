/*
 * Drives the main window with simulated clicks and typing and checks what the grade tables show,
 * print and save. The fixture answers input questions from the queue eingaben and notes their
 * titles; messages and opened files are read from meldungen and geoeffnet. A test switches the
 * mode, opens a panel or dialog, changes fields and then compares labels, the text of the written
 * PDF or the settings file. Both lists grow through a test, so an unchanged count also proves that
 * a refused step added nothing.
 */
#include "config/konstanten.h"
#include "config/orte.h"
#include "dictation/diktat_grenzen_dialog.h"
#include "grading/schluessel.h"
#include "guihilfe.h"
#include "modus/noten_balken.h"
#include "pdf_leser.h"
#include "points/prozent_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPointer>

using namespace Qt::StringLiterals;
using namespace zensomat;

// The points key, the presets of both table dialogs and their printed pages.
class Schluessel : public MitHauptfenster
{
protected:
    void SetUp() override
    {
        MitHauptfenster::SetUp();
        // Answers are taken in order, so a test fills eingaben before the click that asks. A
        // std::nullopt inside the list cancels that one question and leaves the later answers in
        // place.
        setze_eingabebeobachter([this](const QString &titel, const QString &) {
            eingabe_titel << titel;
            return eingaben.isEmpty() ? std::nullopt : eingaben.takeFirst();
        });
    }

    void TearDown() override
    {
        // The lambda holds this fixture and must be gone before the fixture is.
        setze_eingabebeobachter({});
        MitHauptfenster::TearDown();
    }

    // The main window takes its new size from the next layout pass: a button
    // is clicked once it lies inside the window.
    void klicke_sichtbar(const QString &text)
    {
        QPushButton *k = knopf(text);
        ASSERT_NE(k, nullptr);
        // The button's rectangle is mapped into window coordinates because the window's rect()
        // starts at 0,0. A failed ASSERT here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QWidget *fenster = k->window();
            return k->isVisible()
                && fenster->rect().contains(QRect(k->mapTo(fenster, QPoint()), k->size()));
        })) << text.toStdString();
        QTest::mouseClick(k, Qt::LeftButton);
    }

    QString zelle(const QString &note) const
    {
        return finde<QLabel>(u"schluessel_"_s + note)->text();
    }

    QLineEdit *eintrag(QWidget *dialog, int i) const
    {
        return dialog->findChild<QLineEdit *>(u"note_%1"_s.arg(i));
    }

    QStringList werte(QWidget *dialog) const
    {
        QStringList texte;
        // Counts up from note_1 until a field is missing, so it serves both dialogs whatever their
        // number of rows.
        for (int i = 1; QLineEdit *f = eintrag(dialog, i); ++i)
            texte << f->text();
        return texte;
    }

    void waehle_vorlage(QWidget *dialog, const QString &name)
    {
        auto *auswahl = dialog->findChild<QComboBox *>(u"vorlage"_s);
        const int index = auswahl->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        auswahl->setCurrentIndex(index);
        // setCurrentIndex() does not send activated(), which Qt keeps for choices by the user, so
        // it is sent by hand. That also covers picking the same preset again, where the index does
        // not change.
        emit auswahl->activated(index);
    }

    // The typed answers to the next input questions; none left cancels.
    QList<std::optional<QString>> eingaben;
    QStringList eingabe_titel;
};

TEST_F(Schluessel, TafelFolgtMaximumUndTabelle)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    auto *tafel = finde<QGroupBox>(u"punkteschluessel"_s);
    ASSERT_NE(tafel, nullptr);
    EXPECT_FALSE(tafel->isVisible());
    klicke_sichtbar(u"Punkteschlüssel"_s);
    EXPECT_TRUE(tafel->isVisible());

    // The default maximum of 50: every grade reachable.
    EXPECT_EQ(zelle(u"1-"_s), u"1-: 49.0"_s);
    // Points go in steps of 0.5 here: 34.5 of 35 is 98.6 % and already a 1, while 34.0 is 97.1 %
    // and below the 98 % of a 1-. No step is left for 1-, so it gets a dash.
    tippe(finde<QLineEdit>(u"e_max"_s), u"35"_s);
    EXPECT_EQ(zelle(u"1"_s), u"1: 34.5"_s);
    EXPECT_EQ(zelle(u"1-"_s), u"1-: –"_s); // 34.3 of 35 is still 2+
    EXPECT_EQ(zelle(u"2+"_s), u"2+: 33.0"_s);
    tippe(finde<QLineEdit>(u"e_max"_s), u"0"_s);
    EXPECT_EQ(finde<QLabel>(u"schluessel_kopf"_s)->text(),
        u"Die Maximalpunkte müssen größer als 0 sein."_s);
    EXPECT_EQ(zelle(u"2+"_s), u"2+: –"_s);
    tippe(finde<QLineEdit>(u"e_max"_s), u"100"_s);
    EXPECT_EQ(zelle(u"2+"_s), u"2+: 94.0"_s); // whole points from 60 on

    // A table saved in the dialog applies to the key at once.
    klicke(u"Prozente ändern"_s);
    auto *dialog = fenster<ProzentDialog>(u"Prozente ändern"_s).value(0);
    ASSERT_NE(dialog, nullptr);
    waehle_vorlage(dialog, u"IHK"_s);
    QTest::mouseClick(knopf(u"Speichern"_s), Qt::LeftButton);
    EXPECT_EQ(zelle(u"1-"_s), u"1-: 92.0"_s);
    EXPECT_EQ(zelle(u"4-"_s), u"4-: 50.0"_s);

    klicke_sichtbar(u"Punkteschlüssel"_s);
    EXPECT_FALSE(tafel->isVisible());
}

TEST_F(Schluessel, PunkteschluesselAlsPdf)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    klicke_sichtbar(u"Punkteschlüssel"_s);
    tippe(finde<QLineEdit>(u"e_fach"_s), u"Mathe"_s);
    tippe(finde<QLineEdit>(u"e_max"_s), u"35"_s);
    klicke_sichtbar(u"Als PDF speichern…"_s);
    const QString pfad = QDir(home()).filePath(u".zensomat/punkteschluessel.pdf"_s);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0].second, pfad);
    // simplified() turns line breaks and runs of blanks into single blanks, so the checks do not
    // depend on the table's layout.
    const QString text = pdf_text(pfad).simplified();
    EXPECT_TRUE(text.contains(u"Fach: Mathe Maximalpunkte: 35.0"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"2+ gut (2+) 33.0"_s)) << text.toStdString();

    // A maximum that does not read prints nothing.
    tippe(finde<QLineEdit>(u"e_max"_s), u"viel"_s);
    klicke_sichtbar(u"Als PDF speichern…"_s);
    EXPECT_EQ(geoeffnet.size(), 1);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Fehler"_s);
    EXPECT_TRUE(meldungen[0].text.contains(u"viel"_s)) << meldungen[0].text.toStdString();
}

TEST_F(Schluessel, VorlagenFuellenNurDieFelder)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    klicke(u"Prozente ändern"_s);
    // The dialog is deleted after saving; the QPointer then turns null, which the wait near the
    // end relies on.
    QPointer<ProzentDialog> dialog = fenster<ProzentDialog>(u"Prozente ändern"_s).value(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QComboBox *>(u"vorlage"_s)->currentIndex(), -1);

    // Equal steps lead from 100 % down to the pass mark: (100 - 50) / 4 = 12.5 gives 87.5, 75,
    // 62.5 and 50. Grade 5 starts at half the pass mark, 25, and grade 6 at 0.
    waehle_vorlage(dialog, u"4 ab 50 %"_s);
    EXPECT_EQ(werte(dialog),
        QStringList({u"87.5"_s, u"75.0"_s, u"62.5"_s, u"50.0"_s, u"25.0"_s, u"0.0"_s}));
    // The same rule with a typed pass mark: (100 - 40) / 4 = 15 gives 85, 70, 55 and 40, then 20
    // and 0.
    eingaben = {u"40"_s};
    waehle_vorlage(dialog, u"Linear"_s);
    EXPECT_EQ(eingabe_titel, QStringList({u"Linear"_s}));
    EXPECT_EQ(werte(dialog),
        QStringList({u"85.0"_s, u"70.0"_s, u"55.0"_s, u"40.0"_s, u"20.0"_s, u"0.0"_s}));
    // Cancelled or refused pass marks leave the fields as they are.
    eingaben = {std::nullopt, u"100"_s, u"x"_s};
    for (int i = 0; i < 3; ++i)
        waehle_vorlage(dialog, u"Linear"_s);
    EXPECT_EQ(werte(dialog).at(0), u"85.0"_s);
    // Three tries, two messages: cancelling is silent, 100 lies outside the allowed range and x is
    // not a number.
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[0].text, u"Die Grenze für die Note 4 muss zwischen 0 und 100 % liegen."_s);
    EXPECT_EQ(meldungen[1].titel, u"Fehler"_s);

    // Nothing is saved until "Speichern"; then the file holds the fields.
    EXPECT_FALSE(QFile::exists(CONFIG_FILE()));
    waehle_vorlage(dialog, u"Standard"_s);
    // A decimal comma must read like a point, and the edit shows that saving takes the fields, not
    // the preset.
    eintrag(dialog, 1)->setText(u"97,5"_s);
    QTest::mouseClick(knopf(u"Speichern"_s), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
    EXPECT_EQ(lade_schluessel(),
        NotenSchluessel({{1, 97.5}, {2, 80.0}, {3, 65.0}, {4, 48.0}, {5, 21.0}, {6, 0.0}}));
}

TEST_F(Schluessel, Pro100WoerterUndGrenzenAlsPdf)
{
    klicke(u"Diktat (Fehler)"_s);
    klicke(u"Notengrenzen"_s);
    QPointer<DiktatGrenzenDialog> dialog
        = fenster<DiktatGrenzenDialog>(u"Notengrenzen (Fehler)"_s).value(0);
    ASSERT_NE(dialog, nullptr);
    const QStringList vorher = werte(dialog);

    // 0 is below the range, 150,5 is not a whole number, and cancelling gives no message: two
    // messages for three questions.
    eingaben = {u"0"_s, u"150,5"_s, std::nullopt};
    for (int i = 0; i < 3; ++i)
        klicke(u"Pro 100 Wörter…"_s);
    EXPECT_EQ(werte(dialog), vorher);
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[0].text, u"Bitte eine ganze Wortzahl von 1 bis 100000 eingeben."_s);

    eingaben = {u"200"_s};
    klicke(u"Pro 100 Wörter…"_s);
    EXPECT_EQ(
        werte(dialog).mid(0, 5), QStringList({u"0.0"_s, u"1.0"_s, u"2.0"_s, u"4.0"_s, u"5.0"_s}));
    EXPECT_EQ(werte(dialog).last(), u"32.0"_s);

    // The page shows the fields as they stand, before any save.
    klicke_sichtbar(u"Als PDF speichern…"_s);
    const QString pfad = QDir(home()).filePath(u".zensomat/fehlergrenzen.pdf"_s);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0].second, pfad);
    const QString text = pdf_text(pfad).simplified();
    EXPECT_TRUE(text.contains(u"6 ungenügend (6) 32.0"_s)) << text.toStdString();
    EXPECT_FALSE(QFile::exists(DIKTAT_CONFIG_FILE()));

    // Limits that fall are refused for the page as for saving.
    meldungen.clear();
    // 99 lies above the next field, which holds 2.0, so the limits no longer ascend.
    eintrag(dialog, 2)->setText(u"99"_s);
    klicke_sichtbar(u"Als PDF speichern…"_s);
    EXPECT_EQ(geoeffnet.size(), 1);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].text, u"Grenzen müssen aufsteigend sein (z. B. 0, 0.5, 1, 2, …)."_s);
}

TEST_F(Schluessel, BalkenFolgenDenAnzahlen)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    // 1 x 2, 2 x 5, none of the others: 2 of 3 grades are 5 or 6.
    for (const char *punkte : {"42", "15", "15"}) {
        tippe(finde<QLineEdit>(u"e_punkte"_s), QString::fromLatin1(punkte));
        klicke(u"Note berechnen"_s);
    }
    menue(u"📊  Notenspiegel anzeigen"_s);
    QWidget *spiegel = fenster(u"Notenspiegel"_s).value(0);
    ASSERT_NE(spiegel, nullptr);
    // The bars get their width from the layout, so it is read only once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(spiegel));
    const auto balken
        = [&](int note) { return spiegel->findChild<NotenBalken *>(u"balken_%1"_s.arg(note)); };
    const int voll = balken(5)->width();
    EXPECT_EQ(balken(5)->laenge(), voll);
    // The largest count, two 5s, fills the width and the others are in proportion: one 2 gives
    // half, rounded up, so 201 pixels would give 101.
    EXPECT_EQ(balken(2)->laenge(), (voll + 1) / 2);
    for (int note : {1, 3, 4, 6})
        EXPECT_EQ(balken(note)->laenge(), 0) << note;
    EXPECT_EQ(balken(2)->farbe(), QColor(QRgb(NOTENFARBEN[0])));
    EXPECT_EQ(balken(5)->farbe(), QColor(QRgb(NOTENFARBEN[2])));

    // What is painted is the bar: coloured up to its length, blank after.
    const QImage bild = balken(2)->grab().toImage();
    const int y = bild.height() / 2;
    const qreal dpr = bild.devicePixelRatio();
    // grab() delivers device pixels while laenge() counts logical ones, hence the factor. Grade 2
    // is sampled because its bar ends half-way and leaves blank space behind it.
    EXPECT_EQ(bild.pixelColor(int((balken(2)->laenge() - 1) * dpr), y), balken(2)->farbe());
    EXPECT_NE(bild.pixelColor(int((balken(2)->laenge() + 1) * dpr), y), balken(2)->farbe());

    // (2 + 5 + 5) / 3 = 4.00.
    EXPECT_EQ(spiegel->findChild<QLabel *>(u"durchschnitt"_s)->text(), u"Durchschnitt: 4.00"_s);
    auto *anteil = spiegel->findChild<QLabel *>(u"anteil_5_6"_s);
    EXPECT_EQ(anteil->text(), u"Anteil Noten 5 und 6: 66.7 %"_s);
    EXPECT_EQ(anteil->palette().color(QPalette::WindowText), QColor(QRgb(NOTENFARBEN[2])));
}
