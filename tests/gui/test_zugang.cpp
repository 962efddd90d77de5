/*
 * Looks at the program the way a screen reader does, through Qt's accessibility interfaces, and
 * checks names, roles, tab order, table cells, announcements and contrast. The tests open a screen
 * or dialog by its buttons, fetch the window by its title and hand it to `pruefe_fenster`.
 * Underneath, `schlecht_benannt` walks the accessible tree and returns the offending controls as
 * text, so a failed comparison with an empty list says which ones they are.
 */
#include "guihilfe.h"
#include "settings/speicherorte_dialog.h"
#include "ui/ergebnis_rahmen.h"
#include "ui/frage_fenster.h"
#include "ui/zugang.h"
#include "update/update_hinweis.h"

#include <QAccessible>
#include <QComboBox>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// Qt keeps and frees the interface, so callers must not delete it. The result is null when the
// object is null or has no interface.
QAccessibleInterface *zugang(QObject *objekt)
{
    return QAccessible::queryAccessibleInterface(objekt);
}

// A null interface gives an empty name, so a comparison fails with a readable message instead of
// crashing.
QString name(QAccessibleInterface *i)
{
    return i ? i->text(QAccessible::Name) : QString();
}

// Every control a person operates, found by walking the accessible tree.
bool ist_bedienelement(QAccessible::Role rolle)
{
    switch (rolle) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::MenuItem:
    // The logo is not operated, but a picture without a name says nothing to a screen reader, so
    // pictures are held to the same rule.
    case QAccessible::Graphic:
        return true;
    default:
        return false;
    }
}

// The controls under `wurzel` whose name is empty or starts with a symbol,
// as "role: name".
QStringList schlecht_benannt(QAccessibleInterface *wurzel)
{
    // `wurzel` must not be null, as its role is read directly; null children are left out below.
    QStringList schlecht;
    const QString n = name(wurzel);
    // Looks at the first character only: "Übersicht" passes, "📋 Übersicht" does not, because a
    // screen reader would read the symbol aloud. A leading blank counts as a symbol too.
    const bool symbol = !n.isEmpty() && !n.front().isLetterOrNumber();
    if (ist_bedienelement(wurzel->role()) && !wurzel->state().invisible
        && (n.trimmed().isEmpty() || symbol))
        schlecht << u"%1: %2"_s.arg(static_cast<int>(wurzel->role())).arg(n);
    // Runs for invisible controls and plain containers as well, since they can have children that
    // have to be checked.
    for (int i = 0; i < wurzel->childCount(); ++i) {
        if (QAccessibleInterface *kind = wurzel->child(i))
            schlecht << schlecht_benannt(kind);
    }
    return schlecht;
}

// The window that opened last among the visible top-level windows.
QWidget *neuestes_fenster(const QString &titel)
{
    // Null when no visible window bears the title. With several matches the last one in Qt's list
    // wins, as the loop does not stop at the first.
    QWidget *gefunden = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == titel)
            gefunden = w;
    }
    return gefunden;
}

} // namespace

class Zugang : public MitHauptfenster
{
protected:
    // Checks an open window: its role, its title as name, every control named.
    void pruefe_fenster(QWidget *fenster, QAccessible::Role rolle)
    {
        // A fatal assertion leaves only this helper; the test that called it carries on with its
        // next line.
        ASSERT_NE(fenster, nullptr);
        QAccessibleInterface *i = zugang(fenster);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), rolle) << fenster->windowTitle().toStdString();
        EXPECT_EQ(name(i), fenster->windowTitle());
        EXPECT_EQ(schlecht_benannt(i), QStringList()) << fenster->windowTitle().toStdString();
    }

    // The widgets Tab visits in the main window, starting at the first mode
    // button, in order.
    QList<QWidget *> tabfolge() const
    {
        QList<QWidget *> folge;
        // The focus chain is a ring through the widgets of the window, so the walk ends when it is
        // back at this button. The button must exist on the current screen.
        QWidget *start = knopf(u"Lernzielkontrolle (Punkte)"_s);
        QWidget *w = start;
        do {
            // The chain also holds widgets that are hidden, disabled or reachable by click only.
            // Testing the TabFocus bit keeps StrongFocus and drops ClickFocus.
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
                && w->window() == root.get())
                folge << w;
            w = w->nextInFocusChain();
        } while (w && w != start);
        return folge;
    }
};

TEST_F(Zugang, BeideBildschirmeSindVollstaendigBenannt)
{
    for (const QString &modus : {u"Lernzielkontrolle (Punkte)"_s, u"Diktat (Fehler)"_s}) {
        klicke(modus);
        EXPECT_EQ(schlecht_benannt(zugang(root.get())), QStringList()) << modus.toStdString();
        EXPECT_EQ(name(zugang(finde(u"logo"_s))), u"Kreidora-Logo"_s);
        EXPECT_EQ(name(zugang(knopf(u"📋 Übersicht"_s))), u"Übersicht"_s);

        // The menu's entries: their words, without the symbol.
        QMenu *menue = knopf(u"📋 Übersicht"_s)->menu();
        // The menu has to be open, because schlecht_benannt() passes over invisible entries and
        // would find nothing wrong in a closed one.
        menue->popup(root->mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitFor([menue] { return menue->isVisible(); }));
        QAccessibleInterface *liste = zugang(menue);
        QStringList eintraege;
        for (int i = 0; i < liste->childCount(); ++i) {
            // Separators have another role and are not entries.
            if (liste->child(i)->role() == QAccessible::MenuItem)
                eintraege << name(liste->child(i));
        }
        EXPECT_EQ(eintraege.first(), u"Änderungen anzeigen"_s);
        EXPECT_TRUE(eintraege.contains(u"Tabelle Endergebnis löschen"_s));
        EXPECT_EQ(schlecht_benannt(liste), QStringList());
        // Closed before the next mode is clicked, as an open popup takes the mouse and keyboard.
        menue->hide();
    }
}

TEST_F(Zugang, TabLaeuftVonObenNachUnten)
{
    for (const QString &modus : {u"Lernzielkontrolle (Punkte)"_s, u"Diktat (Fehler)"_s}) {
        klicke(modus);
        // tabfolge() leaves out hidden widgets, so the screen must be showing before the order is
        // read.
        ASSERT_TRUE(QTest::qWaitFor([this] { return finde(u"e_name"_s)->isVisible(); }));
        const QList<QWidget *> folge = tabfolge();
        // Fatal, since fixed positions are read from the list right after.
        ASSERT_GE(folge.size(), 6);
        EXPECT_EQ(folge.at(0), knopf(u"Lernzielkontrolle (Punkte)"_s));
        EXPECT_EQ(folge.at(1), knopf(u"Diktat (Fehler)"_s));
        EXPECT_EQ(folge.at(2), knopf(u"Klassenarbeit"_s));
        EXPECT_EQ(folge.at(3), finde(u"e_name"_s));
        // Row by row: nothing Tab reaches later sits higher up in the window.
        // Rows are told by the widgets' centres: a button whose font draws
        // taller starts higher in the same row.
        for (int i = 1; i < folge.size(); ++i) {
            const auto mitte
                = [this](QWidget *w) { return w->mapTo(root.get(), w->rect().center()); };
            const QPoint vorher = mitte(folge.at(i - 1));
            const QPoint jetzt = mitte(folge.at(i));
            // Centres are whole pixels, so two widgets of one row may differ by 1. With centres at
            // y 100 and 101 the second must lie further right; with 100 and 130 it must only lie
            // lower.
            const bool eine_reihe = std::abs(jetzt.y() - vorher.y()) <= 1;
            EXPECT_TRUE(eine_reihe ? jetzt.x() > vorher.x() : jetzt.y() > vorher.y())
                << modus.toStdString() << ": " << folge.at(i - 1)->objectName().toStdString()
                << " vor " << folge.at(i)->objectName().toStdString();
        }
    }
}

TEST_F(Zugang, EigeneFensterSindDialogeMitNamen)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    klicke(u"Prozente ändern"_s);
    pruefe_fenster(neuestes_fenster(u"Prozente ändern"_s), QAccessible::Dialog);

    klicke(u"Diktat (Fehler)"_s);
    klicke(u"Notengrenzen"_s);
    pruefe_fenster(neuestes_fenster(u"Notengrenzen (Fehler)"_s), QAccessible::Dialog);

    menue(u"🆕  Änderungen anzeigen"_s);
    QWidget *aenderungen = neuestes_fenster(u"📜 Änderungen (Changelog)"_s);
    pruefe_fenster(aenderungen, QAccessible::Dialog);
    EXPECT_EQ(name(zugang(aenderungen->findChild<QWidget *>(u"changelog"_s))), u"Änderungen"_s);

    // This dialog is handed over directly, so it need not be searched for by title.
    auto *speicherorte = open_speicherorte_dialog(root.get());
    pruefe_fenster(speicherorte, QAccessible::Dialog);
    QStringList namen;
    // Fetches all widgets and filters by type, so that fields and buttons come in one common
    // order. The two folder buttons need "(CSV)" and "(PDF)" in their names, or they would sound
    // alike.
    for (QWidget *w : speicherorte->findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPushButton *>(w))
            namen << name(zugang(w));
    }
    EXPECT_EQ(namen,
        (QStringList {u"CSV-Ordner:"_s, u"Ordner wählen… (CSV)"_s, u"PDF-Ordner:"_s,
            u"Ordner wählen… (PDF)"_s, u"Speichern"_s, u"Abbrechen"_s}));
    speicherorte->close();

    auto *hinweis = new UpdateHinweis(root.get(), {u"9.9"_s, {}, {}});
    // Name and button are expected without the symbols that are drawn on the screen.
    EXPECT_EQ(name(zugang(hinweis)), u"Update verfügbar"_s);
    EXPECT_NE(hinweis->findChild<QPushButton *>(), nullptr);
    EXPECT_EQ(name(zugang(hinweis->findChildren<QPushButton *>().at(0))), u"Jetzt herunterladen"_s);
}

TEST_F(Zugang, JaNeinFensterIstEinAlarmMitDerFrage)
{
    // Without an observer the question opens as a real window, which is what this test needs to
    // examine.
    setze_meldungsbeobachter({});
    QAccessible::Role rolle = QAccessible::NoRole;
    QString beschreibung;
    // Starts with a value that cannot pass, so the test fails if the timer never gets to examine
    // the window.
    QStringList schlecht = {u"nicht geprüft"_s};
    // frage_ja_nein() returns only after an answer, so the checks are queued beforehand and run in
    // the event loop of the open question. The locals captured by reference are still alive then.
    QTimer::singleShot(0, [&] {
        QWidget *fenster = nullptr;
        if (!QTest::qWaitFor(
                [&] { return (fenster = neuestes_fenster(u"Endergebnis löschen"_s)); }))
            return;
        rolle = zugang(fenster)->role();
        beschreibung = zugang(fenster)->text(QAccessible::Description);
        schlecht = schlecht_benannt(zugang(fenster));
        // Clicking "Nein" ends the question and lets the call below return false; the values have
        // to be read before that.
        for (QPushButton *k : fenster->findChildren<QPushButton *>()) {
            if (k->text() == u"Nein"_s)
                k->click();
        }
    });
    EXPECT_FALSE(frage_ja_nein(root.get(), u"Endergebnis löschen"_s, u"Wirklich löschen?"_s));
    EXPECT_EQ(rolle, QAccessible::AlertMessage);
    EXPECT_EQ(beschreibung, u"Wirklich löschen?"_s);
    EXPECT_EQ(schlecht, QStringList());
}

TEST_F(Zugang, NotenspiegelIstEineTabelle)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    // 50 and 49 points both give grade 1, 20 points give grade 5. Two of three is 66.7 %.
    for (const QString &punkte : {u"50"_s, u"20"_s, u"49"_s}) {
        tippe(finde<QLineEdit>(u"e_punkte"_s), punkte);
        klicke(u"Note berechnen"_s);
    }
    menue(u"📊  Notenspiegel anzeigen"_s);
    QWidget *fenster = neuestes_fenster(u"Notenspiegel"_s);
    pruefe_fenster(fenster, QAccessible::Dialog);
    QAccessibleInterface *tabelle = zugang(fenster->findChild<QWidget *>(u"tabelle"_s));
    ASSERT_NE(tabelle, nullptr);
    EXPECT_EQ(tabelle->role(), QAccessible::Table);
    QAccessibleTableInterface *t = tabelle->tableInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rowCount(), 6);
    EXPECT_EQ(t->columnCount(), 3);
    EXPECT_EQ(t->columnDescription(2), u"Prozent"_s);
    // Grade 1 was given twice of three: row 0, the second and third column.
    EXPECT_EQ(name(t->cellAt(0, 1)), u"2"_s);
    EXPECT_EQ(name(t->cellAt(0, 2)), u"66.7 %"_s);
    // Any cell would do; row 4 and column 2 differ from each other, so swapped indices would be
    // noticed.
    QAccessibleTableCellInterface *zelle = t->cellAt(4, 2)->tableCellInterface();
    ASSERT_NE(zelle, nullptr);
    EXPECT_EQ(zelle->rowIndex(), 4);
    EXPECT_EQ(zelle->columnIndex(), 2);
    // Qt hands the head cells over unregistered; registered, Qt frees them.
    const QList<QAccessibleInterface *> koepfe = zelle->columnHeaderCells();
    ASSERT_EQ(koepfe.size(), 1);
    EXPECT_EQ(name(koepfe.at(0)), u"Prozent"_s);
    for (QAccessibleInterface *kopf : koepfe)
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(kopf));
    // Compares the widgets behind the interfaces, as the cell need not return the same interface
    // object.
    EXPECT_EQ(zelle->table()->object(), tabelle->object());
}

namespace {

// Turns each channel from 0 to 1 back into linear light before weighting it. The weights add up to
// 1, so black gives 0 and white 1.
double relative_helligkeit(const QColor &farbe)
{
    const auto kanal
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanal(farbe.redF()) + 0.7152 * kanal(farbe.greenF())
        + 0.0722 * kanal(farbe.blueF());
}

// The order of the two colours does not matter. Black on white gives 1.05 / 0.05 = 21, equal
// colours give 1.
double kontrast(const QColor &a, const QColor &b)
{
    const double la = relative_helligkeit(a);
    const double lb = relative_helligkeit(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST_F(Zugang, NeueNoteWirdAngesagt)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    QStringList ansagen;
    // The observer writes into a local list by reference, so it has to be taken off again before
    // the test ends. The object name shows which label spoke.
    setze_ansagebeobachter([&](QWidget *anzeige, const QString &text) {
        ansagen << anzeige->objectName() + u": "_s + text;
    });
    for (const QString &punkte : {u"41"_s, u"x"_s, u"20"_s}) {
        tippe(finde<QLineEdit>(u"e_punkte"_s), punkte);
        klicke(u"Note berechnen"_s);
    }
    setze_ansagebeobachter({});
    // Each new grade once, by the words on the screen; a refused input says
    // nothing there (its error box speaks for itself).
    EXPECT_EQ(ansagen, (QStringList {u"lbl_note: gut (2-)"_s, u"lbl_note: mangelhaft (5)"_s}));
}

// Measured against the background really drawn behind each text: the grade
// is large text (3:1), the status line small (4.5:1).
TEST_F(Zugang, NotenfarbenUndStatuszeileErreichenDenKontrast)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    auto *note = finde<QLabel>(u"lbl_note"_s);
    auto *status = finde<QLabel>(u"lbl_calc_status"_s);
    // A pixel near the corner, where no text is drawn, so it shows the background and not a
    // letter.
    const QColor hinter_note = note->grab().toImage().pixelColor(1, 1);
    // Asks for the colours directly, which covers all six grades without entering points for each.
    for (int grundnote = 1; grundnote <= 6; ++grundnote)
        EXPECT_GE(kontrast(QColor(farbe_fuer_grundnote(grundnote)), hinter_note), 3.0) << grundnote;

    // The refused "x" and the accepted 41 give the status line two different states; its text
    // colour and background are read again for each.
    for (const QString &punkte : {u"x"_s, u"41"_s}) {
        tippe(finde<QLineEdit>(u"e_punkte"_s), punkte);
        klicke(u"Note berechnen"_s);
        const QColor hinter_status = status->grab().toImage().pixelColor(0, 0);
        EXPECT_GE(kontrast(status->palette().color(QPalette::WindowText), hinter_status), 4.5)
            << status->text().toStdString();
    }
}

// A list is named by its caption, not by the entry chosen; the result frame
// holds no empty line for a screen reader before the first grade.
TEST_F(Zugang, ListenNachBeschriftungUndKeineLeerenZeilen)
{
    klicke(u"Diktat (Fehler)"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return finde(u"e_name"_s)->isVisible(); }));
    EXPECT_EQ(name(zugang(finde(u"cmb_art"_s))), u"Art:"_s);
    // Collects the labels of the result frame that are visible to a screen reader but have no
    // text. Hidden empty labels are allowed.
    const auto leere_zeilen = [this] {
        QStringList leer;
        for (QLabel *label : root->findChild<ErgebnisRahmen *>()->findChildren<QLabel *>()) {
            QAccessibleInterface *i = zugang(label);
            if (i && !i->state().invisible && label->text().isEmpty())
                leer << label->objectName();
        }
        return leer;
    };
    EXPECT_EQ(leere_zeilen(), QStringList());
    tippe(finde<QLineEdit>(u"e_fehler"_s), u"3"_s);
    klicke(u"Note berechnen"_s);
    // Repeated after a grade, since the labels filled or shown by then could differ from the first
    // state.
    EXPECT_EQ(leere_zeilen(), QStringList());

    klicke(u"Lernzielkontrolle (Punkte)"_s);
    klicke(u"Prozente ändern"_s);
    QWidget *dialog = neuestes_fenster(u"Prozente ändern"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(name(zugang(dialog->findChild<QComboBox *>(u"vorlage"_s))), u"Vorlage:"_s);
}
