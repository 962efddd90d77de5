#include "common/csv.h"
#include "common/zahlen.h"
#include "config/einstellungen.h"
#include "config/konstanten.h"
#include "guihilfe.h"
#include "ui/ergebnis_rahmen.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QPointer>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace zensomat;

class Punktebildschirm : public MitHauptfenster
{
protected:
    void SetUp() override
    {
        MitHauptfenster::SetUp();
        klicke(u"Lernzielkontrolle (Punkte)"_s);
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // screen being there.
        ASSERT_NE(finde(u"NotenGUI"_s), nullptr);
    }

    // Looked up on each call, since a mode switch destroys the fields.
    QLineEdit *feld(const QString &name) const { return finde<QLineEdit>(name); }
    QString note() const { return finde<QLabel>(u"lbl_note"_s)->text(); }
    QString status() const { return finde<QLabel>(u"lbl_calc_status"_s)->text(); }
    QString journal() const { return QDir(home()).filePath(u".zensomat/noten_export.csv"_s); }

    // Fills the four fields and then clicks. The typing alone already marks an earlier result as
    // out of date.
    void berechne(
        const QString &name, const QString &fach, const QString &max_p, const QString &punkte)
    {
        tippe(feld(u"e_name"_s), name);
        tippe(feld(u"e_fach"_s), fach);
        tippe(feld(u"e_max"_s), max_p);
        tippe(feld(u"e_punkte"_s), punkte);
        klicke(u"Note berechnen"_s);
    }

    // Index 0 is the header, so the first grade is at index 1.
    QList<QStringList> journalzeilen() const { return lies_csv(lies(journal())); }
};

TEST_F(Punktebildschirm, StartetMitLeerenEingabenUndStandardtabelle)
{
    EXPECT_EQ(feld(u"e_max"_s)->text(), u"50"_s);
    EXPECT_EQ(feld(u"e_punkte"_s)->text(), QString());
    EXPECT_EQ(note(), u"–"_s);
    EXPECT_EQ(status(), u"Noch nicht berechnet"_s);
    EXPECT_EQ(finde<QLabel>(u"lbl_info"_s)->text(),
        u"Prozentgrenzen:  1:98  2:80  3:65  4:48  5:21  6:0"_s);
    // alignment() holds vertical bits as well; the mask drops them.
    EXPECT_EQ(feld(u"e_max"_s)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(Punktebildschirm, KnopfUndReturnBerechnenUndSchreibenDasJournal)
{
    berechne(u"  Anna "_s, u"Mathe"_s, u"50"_s, u"37,5"_s);
    EXPECT_EQ(note(), u"befriedigend (3)"_s);
    EXPECT_EQ(status(), u"Note berechnet"_s);

    // Return in the points field computes; its release is no edit. The same
    // name again is asked about first.
    tippe(feld(u"e_punkte"_s), u"40"_s);
    EXPECT_EQ(status(), u"Noch nicht berechnet"_s);
    antworten = {Antwort::Ja};
    QTest::keyClick(feld(u"e_punkte"_s), Qt::Key_Return);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].art, MeldungsArt::Frage);
    EXPECT_EQ(meldungen[0].text,
        u"„Anna“ hat eben schon eine Note bekommen. Noch eine Note für „Anna“ eintragen?"_s);
    meldungen.clear();
    EXPECT_EQ(note(), u"gut (2-)"_s);
    EXPECT_EQ(status(), u"Note berechnet"_s);

    // Return elsewhere computes nothing, and any other key is an edit.
    QTest::keyClick(feld(u"e_fach"_s), Qt::Key_Return);
    EXPECT_EQ(status(), u"Note berechnet"_s);
    QTest::keyClick(feld(u"e_fach"_s), Qt::Key_End);
    EXPECT_EQ(status(), u"Noch nicht berechnet"_s);

    const QByteArray daten = lies(journal());
    EXPECT_TRUE(daten.startsWith("Datum;Name;Fach;Punkte;Note;Beschreibung\r\n"));
    const auto zeilen = journalzeilen();
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen[1].mid(1),
        (QStringList {u"Anna"_s, u"Mathe"_s, u"37.5"_s, u"3"_s, u"befriedigend (3)"_s}));
    EXPECT_EQ(
        zeilen[2].mid(1), (QStringList {u"Anna"_s, u"Mathe"_s, u"40.0"_s, u"2-"_s, u"gut (2-)"_s}));
    EXPECT_TRUE(QDateTime::fromString(zeilen[1][0], u"dd.MM.yyyy HH:mm"_s).isValid());
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Punktebildschirm, LeererNameUndLeeresFachWerdenStrich)
{
    berechne(u" \u00A0"_s, QString(), u"40"_s, u"3"_s);
    EXPECT_EQ(journalzeilen().at(1).mid(1),
        (QStringList {u"-"_s, u"-"_s, u"3.0"_s, u"6"_s, u"ungenügend (6)"_s}));
}

// Points outside 0..maximum are written only when the teacher says so, as
// typed; "Nein" (the default) leaves everything as it was and the number
// ready to be mended.
TEST_F(Punktebildschirm, PunkteAusserhalbFragenVorDemEintragen)
{
    const struct
    {
        QString punkte;
        QString frage;
        QString note;
    } faelle[] = {
        {u"445"_s, u"445 Punkte liegen über dem Maximum von 50. Trotzdem eintragen?"_s, u"1"_s},
        {u"50,5"_s, u"50.5 Punkte liegen über dem Maximum von 50. Trotzdem eintragen?"_s, u"1"_s},
        {u"-3"_s, u"-3 Punkte liegen unter 0. Trotzdem eintragen?"_s, u"6"_s},
    };
    int zeilen = 1;
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.punkte.toStdString());
        for (const Antwort antwort : {Antwort::Nein, Antwort::Ja}) {
            meldungen.clear();
            antworten = {antwort};
            const QString vorher = note();
            tippe(feld(u"e_name"_s), u"Kind %1"_s.arg(zeilen));
            tippe(feld(u"e_punkte"_s), fall.punkte);
            QTest::keyClick(feld(u"e_punkte"_s), Qt::Key_Return);
            ASSERT_EQ(meldungen.size(), 1);
            EXPECT_EQ(meldungen[0].art, MeldungsArt::Frage);
            EXPECT_EQ(meldungen[0].text, fall.frage);
            if (antwort == Antwort::Nein) {
                EXPECT_EQ(note(), vorher);
                EXPECT_EQ(status(), u"Noch nicht berechnet"_s);
                EXPECT_EQ(feld(u"e_punkte"_s)->text(), fall.punkte);
                EXPECT_EQ(feld(u"e_punkte"_s)->selectedText(), fall.punkte);
                EXPECT_TRUE(feld(u"e_punkte"_s)->hasFocus());
                EXPECT_EQ(QFile::exists(journal()) ? journalzeilen().size() : 1, zeilen);
            } else {
                ++zeilen;
                ASSERT_EQ(journalzeilen().size(), zeilen);
                EXPECT_EQ(journalzeilen().last().value(3), zahl_text(lies_dezimal(fall.punkte)));
                EXPECT_EQ(journalzeilen().last().value(4), fall.note);
            }
        }
    }
    // On the edges nothing is asked.
    meldungen.clear();
    for (const QString &punkte : {u"50"_s, u"0"_s}) {
        tippe(feld(u"e_name"_s), punkte);
        tippe(feld(u"e_punkte"_s), punkte);
        klicke(u"Note berechnen"_s);
    }
    EXPECT_TRUE(meldungen.isEmpty());
}

// A line break or tab pasted into a single-line field would break the
// journal's line: it is written as a blank.
TEST_F(Punktebildschirm, ZeilenumbruchImNamenWirdZumLeerzeichen)
{
    feld(u"e_name"_s)->setText(u"Anna\r\nMüller\tB."_s);
    feld(u"e_fach"_s)->setText(u"Mathe\nGeo"_s);
    tippe(feld(u"e_punkte"_s), u"40"_s);
    klicke(u"Note berechnen"_s);
    const QList<QStringList> zeilen = journalzeilen();
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[1].mid(1, 2), (QStringList {u"Anna  Müller B."_s, u"Mathe Geo"_s}));
    EXPECT_FALSE(lies(journal()).contains('"'));
}

TEST_F(Punktebildschirm, FalscheEingabenAendernNichts)
{
    // With both fields wrong the maximum is the one reported, as in the row x and y. The row -0,0
    // shows that negative zero, written with a comma, is treated as 0.
    const struct
    {
        QString max_p;
        QString punkte;
        QString text;
    } faelle[] = {
        {u"abc"_s, u"10"_s, u"„abc“ ist keine gültige Zahl."_s},
        {u" "_s, u"10"_s, u"Das Feld „Maximalpunkte“ ist leer."_s},
        {u"50"_s, u""_s, u"Das Feld „Erreichte Punkte“ ist leer."_s},
        {u"50"_s, u"1.2.3"_s, u"„1.2.3“ ist keine gültige Zahl."_s},
        {u"x"_s, u"y"_s, u"„x“ ist keine gültige Zahl."_s},
        {u"0"_s, u"10"_s,
            u"Die Maximalpunkte dürfen nicht 0 sein. Bitte die höchste erreichbare Punktzahl eintragen."_s},
        {u"-0,0"_s, u"10"_s,
            u"Die Maximalpunkte dürfen nicht 0 sein. Bitte die höchste erreichbare Punktzahl eintragen."_s},
    };
    for (const auto &fall : faelle) {
        meldungen.clear();
        berechne(u"A"_s, u"B"_s, fall.max_p, fall.punkte);
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_EQ(meldungen[0].art, MeldungsArt::Fehler);
        EXPECT_EQ(meldungen[0].titel, u"Fehler"_s);
        EXPECT_EQ(meldungen[0].text, fall.text);
        EXPECT_EQ(note(), u"–"_s);
    }
    // No wrong input reached the journal or, as the notice Leer below shows, the tally.
    EXPECT_FALSE(QFile::exists(journal()));
    meldungen.clear();
    menue(u"📊  Notenspiegel anzeigen"_s);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Leer"_s);
    EXPECT_EQ(meldungen[0].text, u"Noch keine Noten berechnet."_s);
}

TEST_F(Punktebildschirm, FehlerLaesstDenStatusStehen)
{
    berechne(u"A"_s, u"B"_s, u"50"_s, u"50"_s);
    ASSERT_EQ(status(), u"Note berechnet"_s);
    // A click that fails changes neither the status nor the grade shown.
    finde<QLineEdit>(u"e_max"_s)->setText(u"0"_s);
    // setText sends no key, so the status still stands before the click and the check is about the
    // failing click alone.
    klicke(u"Note berechnen"_s);
    EXPECT_EQ(meldungen.size(), 1);
    EXPECT_EQ(status(), u"Note berechnet"_s);
    EXPECT_EQ(note(), u"sehr gut (1)"_s);
}

// A grade whose line was not written is shown but not counted: pressed
// again once the cause is gone, it counts once.
TEST_F(Punktebildschirm, NichtSchreibbaresJournalZeigtOhneZuZaehlenUndOhneAnimation)
{
    QDir().mkpath(journal()); // a folder where the journal should be
    berechne(u"A"_s, u"B"_s, u"50"_s, u"25"_s);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Fehler"_s);
    EXPECT_TRUE(meldungen[0].text.contains(u"noten_export.csv"_s));
    EXPECT_EQ(note(), u"ausreichend (4-)"_s);
    EXPECT_EQ(status(), u"Noch nicht berechnet"_s);
    EXPECT_EQ(finde<QLabel>(u"lbl_note"_s)->font().pointSize(), 22);
    EXPECT_NE(finde<QLabel>(u"lbl_note"_s)->palette().color(QPalette::WindowText),
        QColor(farbe_fuer_grundnote(4)));

    meldungen.clear();
    menue(u"📊  Notenspiegel anzeigen"_s);
    EXPECT_TRUE(fenster(u"Notenspiegel"_s).isEmpty());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Leer"_s);

    ASSERT_TRUE(QDir(journal()).removeRecursively());
    meldungen.clear();
    klicke(u"Note berechnen"_s);
    EXPECT_TRUE(meldungen.isEmpty());
    menue(u"📊  Notenspiegel anzeigen"_s);
    const auto offen = fenster(u"Notenspiegel"_s);
    ASSERT_EQ(offen.size(), 1);
    EXPECT_EQ(spiegel_zellen(offen[0]).at(3), (QStringList {u"4"_s, u"1"_s, u"100.0 %"_s}));
}

// Records each font size a label takes, with its text colour at that moment.
class Schrittschreiber : public QObject
{
public:
    explicit Schrittschreiber(QLabel *label)
        : m_label(label)
    {
        label->installEventFilter(this);
    }
    bool gesehen(int groesse, const std::optional<QColor> &farbe) const
    {
        return std::any_of(m_schritte.begin(), m_schritte.end(), [&](const auto &schritt) {
            return schritt.first == groesse && (!farbe || schritt.second == *farbe);
        });
    }
    void vergiss() { m_schritte.clear(); }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (objekt == m_label && ereignis->type() == QEvent::FontChange)
            m_schritte.emplace_back(
                m_label->font().pointSize(), m_label->palette().color(QPalette::WindowText));
        return false;
    }

private:
    QLabel *m_label;
    std::vector<std::pair<int, QColor>> m_schritte;
};

TEST_F(Punktebildschirm, AnimationWaechstSchrumpftUndBehaeltDieFarbe)
{
    auto *anzeige = finde<QLabel>(u"lbl_note"_s);
    const QFont ruhe = anzeige->font();
    berechne(u"A"_s, u"B"_s, u"50"_s, u"30"_s);
    EXPECT_EQ(anzeige->palette().color(QPalette::WindowText), QColor(QRgb(NOTENFARBEN[1])));
    EXPECT_TRUE(anzeige->font().bold());
    EXPECT_TRUE(QTest::qWaitFor([&] { return anzeige->font().pointSize() == 30; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return anzeige->font() == ruhe; }, 2000));
    EXPECT_EQ(anzeige->palette().color(QPalette::WindowText), QColor(QRgb(NOTENFARBEN[1])));

    // A second grade during a run: both end in the resting font, in the later colour.
    // Every font the label takes is recorded with its colour then, since two
    // runs that overlap may show a step for a moment only.
    const auto farbe = [anzeige] { return anzeige->palette().color(QPalette::WindowText); };
    Schrittschreiber schritte(anzeige);
    antworten = {Antwort::Ja, Antwort::Ja};
    tippe(feld(u"e_punkte"_s), u"5"_s);
    klicke(u"Note berechnen"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return schritte.gesehen(26, std::nullopt); }, 2000));
    schritte.vergiss();
    tippe(feld(u"e_punkte"_s), u"50"_s);
    klicke(u"Note berechnen"_s);
    // The later run's step 0 shows 22 pt in green already, so its peak comes first.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return schritte.gesehen(30, QColor(QRgb(NOTENFARBEN[0]))); }, 2000));
    const auto ruhig_gruen
        = [&] { return anzeige->font() == ruhe && farbe() == QColor(QRgb(NOTENFARBEN[0])); };
    EXPECT_TRUE(QTest::qWaitFor(ruhig_gruen, 2000));
    // Step 8 has the resting size already; the last step must leave it so.
    EXPECT_FALSE(QTest::qWaitFor([&] { return !ruhig_gruen(); }, 300));
}

TEST_F(Punktebildschirm, NotenspiegelZaehltZeigtAnteileUndSetztZurueck)
{
    for (const char *blatt : {"A 40", "B 35", "C 35"}) // 2-, 3, 3
        berechne(QString::fromLatin1(blatt).section(u' ', 0, 0), u"B"_s, u"50"_s,
            QString::fromLatin1(blatt).section(u' ', 1));
    menue(u"📊  Notenspiegel anzeigen"_s);
    const auto offen = fenster(u"Notenspiegel"_s);
    ASSERT_EQ(offen.size(), 1);
    QStringList texte;
    for (QLabel *label : offen[0]->findChildren<QLabel *>())
        texte << label->text();
    EXPECT_EQ(texte,
        (QStringList {
            u"Notenspiegel"_s, u"Durchschnitt: 2.67"_s, u"Anteil Noten 5 und 6: 0.0 %"_s}));
    // Each number in the cell of its grade and column.
    EXPECT_EQ(spiegel_zellen(offen[0]),
        (QList<QStringList> {{u"1"_s, u"0"_s, u"0.0 %"_s}, {u"2"_s, u"1"_s, u"33.3 %"_s},
            {u"3"_s, u"2"_s, u"66.7 %"_s}, {u"4"_s, u"0"_s, u"0.0 %"_s},
            {u"5"_s, u"0"_s, u"0.0 %"_s}, {u"6"_s, u"0"_s, u"0.0 %"_s}}));

    // The open window keeps the counts of its moment, through a further grade
    // (a 6, so the reset must clear the last grade too) and the reset.
    berechne(u"D"_s, u"B"_s, u"50"_s, u"0"_s);
    menue(u"🔁  Notenspiegel zurücksetzen"_s);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Zurückgesetzt"_s);
    EXPECT_EQ(meldungen[0].text, u"Der Notenspiegel wurde auf 0 gesetzt."_s);
    EXPECT_EQ(spiegel_zellen(offen[0]).value(1).value(2), u"33.3 %"_s);
    EXPECT_EQ(spiegel_zellen(offen[0]).value(5).value(1), u"0"_s);
    menue(u"📊  Notenspiegel anzeigen"_s);
    EXPECT_EQ(meldungen.last().titel, u"Leer"_s);
    EXPECT_EQ(journalzeilen().size(), 5); // the journal keeps its lines

    QTest::mouseClick(offen[0]->findChild<QPushButton *>(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenster(u"Notenspiegel"_s).isEmpty(); }));
}

TEST_F(Punktebildschirm, GleichstandImAnteilGehtZurGeradenZiffer)
{
    berechne(u"A"_s, u"B"_s, u"50"_s, u"50"_s);
    // The same student again and again, each time confirmed.
    antworten = QList<Antwort>(15, Antwort::Ja);
    for (int i = 0; i < 14; ++i)
        klicke(u"Note berechnen"_s); // fifteen grades 1
    tippe(feld(u"e_punkte"_s), u"0"_s);
    klicke(u"Note berechnen"_s); // one grade 6
    menue(u"📊  Notenspiegel anzeigen"_s);
    const QList<QStringList> zellen = spiegel_zellen(fenster(u"Notenspiegel"_s).at(0));
    EXPECT_EQ(zellen.value(0).value(2), u"93.8 %"_s); // 93.75
    EXPECT_EQ(zellen.value(5).value(2), u"6.2 %"_s); // 6.25
}

TEST_F(Punktebildschirm, TastenEinfuegenUndFokuswechselMachenDenStatusUngueltig)
{
    berechne(u"A"_s, u"B"_s, u"50"_s, u"50"_s);
    ASSERT_EQ(status(), u"Note berechnet"_s);
    antworten = {Antwort::Ja, Antwort::Ja};
    QTest::keyClick(feld(u"e_max"_s), Qt::Key_Left); // a release without an edit
    EXPECT_EQ(status(), u"Noch nicht berechnet"_s);

    klicke(u"Note berechnen"_s);
    feld(u"e_fach"_s)->setFocus();
    QTest::keyClick(feld(u"e_fach"_s), Qt::Key_Tab); // the focus moves on
    EXPECT_EQ(status(), u"Noch nicht berechnet"_s);

    // Clicking a button of the screen is no edit, nor is the dialog it opens
    // taking the focus from the field.
    feld(u"e_punkte"_s)->setFocus();
    QTest::keyClick(feld(u"e_punkte"_s), Qt::Key_Return);
    ASSERT_EQ(status(), u"Note berechnet"_s);
    QTest::mouseClick(knopf(u"Prozente ändern"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !feld(u"e_punkte"_s)->hasFocus(); }));
    EXPECT_EQ(status(), u"Note berechnet"_s);
    QTest::mouseClick(knopf(u"Abbrechen"_s), Qt::LeftButton);

    QApplication::clipboard()->setText(u"Ben"_s);
    feld(u"e_name"_s)->paste();
    EXPECT_EQ(status(), u"Noch nicht berechnet"_s);
}

TEST_F(Punktebildschirm, ModuswechselGibtNeuenBildschirmUndSchliesstFenster)
{
    // Several windows side by side: each delete during the switch shortens the
    // list of the area's children.
    berechne(u"A"_s, u"B"_s, u"40"_s, u"30"_s);
    for (int i = 0; i < 3; ++i)
        menue(u"📊  Notenspiegel anzeigen"_s);
    QList<QPointer<QWidget>> offen;
    for (QWidget *w : view->content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        offen.append(w);
    ASSERT_EQ(offen.size(), 4); // the screen and three windows

    klicke(u"Lernzielkontrolle (Punkte)"_s);
    for (const QPointer<QWidget> &w : offen)
        EXPECT_FALSE(w);
    EXPECT_EQ(feld(u"e_name"_s)->text(), QString());
    EXPECT_EQ(feld(u"e_punkte"_s)->text(), QString());
    EXPECT_EQ(note(), u"–"_s);
}

// What the teacher set stays for the program's run: subject, maximum, topic,
// kind and the points distribution come back after a switch to the other
// mode and back.
TEST_F(Punktebildschirm, ModuswechselBehaeltEinstellungenUndNotenspiegel)
{
    tippe(feld(u"e_fach"_s), u"Mathe"_s);
    tippe(feld(u"e_max"_s), u"40"_s);
    for (const QString &name : {u"A"_s, u"B"_s})
        berechne(name, u"Mathe"_s, u"40"_s, u"30"_s);
    klicke(u"Diktat (Fehler)"_s);
    tippe(feld(u"e_thema"_s), u"Der Igel"_s);
    auto *art = finde<QComboBox>(u"cmb_art"_s);
    art->setFocus();
    QTest::keyClick(art, Qt::Key_End);
    ASSERT_EQ(art->currentText(), u"anderes"_s);

    for (int runde = 0; runde < 2; ++runde) {
        klicke(u"Lernzielkontrolle (Punkte)"_s);
        EXPECT_EQ(feld(u"e_fach"_s)->text(), u"Mathe"_s);
        EXPECT_EQ(feld(u"e_max"_s)->text(), u"40"_s);
        EXPECT_EQ(feld(u"e_name"_s)->text(), QString());
        EXPECT_TRUE(finde<QLabel>(u"schluessel_kopf"_s)->text().contains(u"von 40.0 Punkten"_s));
        meldungen.clear();
        menue(u"📊  Notenspiegel anzeigen"_s);
        EXPECT_TRUE(meldungen.isEmpty());
        ASSERT_FALSE(fenster(u"Notenspiegel"_s).isEmpty());
        EXPECT_EQ(spiegel_zellen(fenster(u"Notenspiegel"_s).last()).value(2),
            (QStringList {u"3"_s, u"2"_s, u"100.0 %"_s}));
        klicke(u"Diktat (Fehler)"_s);
        EXPECT_EQ(feld(u"e_thema"_s)->text(), u"Der Igel"_s);
        EXPECT_EQ(finde<QComboBox>(u"cmb_art"_s)->currentText(), u"anderes"_s);
        EXPECT_EQ(feld(u"e_fehler"_s)->text(), u"0"_s);
    }
    // The reset still sets the kept distribution to 0.
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    menue(u"🔁  Notenspiegel zurücksetzen"_s);
    klicke(u"Diktat (Fehler)"_s);
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    meldungen.clear();
    menue(u"📊  Notenspiegel anzeigen"_s);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].titel, u"Leer"_s);
}
