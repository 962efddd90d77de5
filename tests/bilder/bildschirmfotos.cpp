// Renders every screen and dialog of the program into PNG files, from the real
// windows driven the way a teacher would use them: buttons clicked, fields
// typed into, menu entries chosen, questions answered with "Nein". Runs with
// the offscreen platform and a home folder of its own (scripts/screenshots.sh).
#include "config/einstellungen.h"
#include "config/orte.h"
#include "klassenarbeit/klasse.h"
#include "klassenarbeit/klassenarbeit_gui.h"
#include "klassenarbeit/namensordnung.h"
#include "shell/main_view.h"
#include "shell/splash.h"
#include "sicherung/ui/passwort_dialog.h"
#include "sicherung/ui/sicherung_aktionen.h"
#include "update/update_hinweis.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// The target folder; main sets it before the first shot, and foto builds each file name from it.
QString ziel;
// Number of problems reported so far; it decides the exit code.
int fehler = 0;

// Reports a problem and carries on, so one missing window does not cost the remaining shots.
void melde(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    ++fehler;
}

// Menus are left out because an open popup is a top-level widget too and would pass for a newly
// opened window.
QSet<QWidget *> offene_fenster()
{
    QSet<QWidget *> offen;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !qobject_cast<QMenu *>(w))
            offen.insert(w);
    }
    return offen;
}

// The window that opened since `vorher`, once it is shown and laid out.
QWidget *neues_fenster(const QSet<QWidget *> &vorher)
{
    QWidget *neu = nullptr;
    // qWaitFor keeps the event loop running until the condition holds or its time limit passes, so
    // windows that appear with a delay are found too.
    const bool offen = QTest::qWaitFor([&] {
        for (QWidget *w : offene_fenster()) {
            if (!vorher.contains(w))
                neu = w;
        }
        return neu != nullptr;
    });
    QTest::qWait(50);
    return offen ? neu : nullptr;
}

// Accepts null, so callers can pass on the result of a failed search; it is then reported under
// the name of the shot.
void foto(QWidget *fenster, const QString &name)
{
    if (!fenster) {
        melde(u"Kein Fenster für "_s + name);
        return;
    }
    const QString datei = ziel + u"/"_s + name + u".png"_s;
    if (!fenster->grab().save(datei))
        melde(u"Nicht geschrieben: "_s + datei);
}

// Two windows side by side in one picture, as they stand on the desktop.
void nebeneinander(QWidget *links, QWidget *rechts, const QString &name)
{
    if (!links || !rechts) {
        melde(u"Kein Fenster für "_s + name);
        return;
    }
    const QPixmap a = links->grab();
    const QPixmap b = rechts->grab();
    constexpr int abstand = 8;
    QPixmap bild(a.width() + abstand + b.width(), std::max(a.height(), b.height()));
    bild.setDevicePixelRatio(a.devicePixelRatio());
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.drawPixmap(0, 0, a);
    maler.drawPixmap(a.width() + abstand, 0, b);
    maler.end();
    const QString datei = ziel + u"/"_s + name + u".png"_s;
    if (!bild.save(datei))
        melde(u"Nicht geschrieben: "_s + datei);
}

// Searches all levels below `in` and returns the first match, or null. Callers name T explicitly,
// since it cannot be deduced from a lambda.
template<typename T> T *finde(QWidget *in, const std::function<bool(T *)> &passt)
{
    for (T *kind : in->findChildren<T *>()) {
        if (passt(kind))
            return kind;
    }
    return nullptr;
}

QAbstractButton *knopf(QWidget *in, const QString &text)
{
    // The caption must match exactly, symbols included. Hidden buttons are skipped, so one with
    // the same caption elsewhere is not clicked by mistake.
    QAbstractButton *k = finde<QAbstractButton>(
        in, [&](QAbstractButton *b) { return b->text() == text && b->isVisible(); });
    if (!k)
        melde(u"Kein Knopf "_s + text);
    return k;
}

// Widgets added to a shown window appear on the next turn of the event loop.
void klicke(QWidget *in, const QString &text)
{
    if (QAbstractButton *k = knopf(in, text))
        k->click();
    QTest::qWait(50);
}

// Finds the field by object name and replaces its whole text rather than adding to it.
void tippe(QWidget *in, const QString &feld, const QString &text)
{
    auto *f = in->findChild<QLineEdit *>(feld);
    if (!f) {
        melde(u"Kein Feld "_s + feld);
        return;
    }
    f->setText(text);
}

// Returns null when the button is missing; menue_foto and waehle both accept that and report it.
QMenu *uebersicht(QWidget *root)
{
    auto *k = qobject_cast<QPushButton *>(knopf(root, u"📋 Übersicht"_s));
    return k ? k->menu() : nullptr;
}

void waehle(QMenu *menue, const QString &text)
{
    // A null menu counts as an empty list and so ends in the message below.
    for (QAction *aktion : menue ? menue->actions() : QList<QAction *>()) {
        if (aktion->text() == text) {
            aktion->trigger();
            return;
        }
    }
    melde(u"Kein Menüeintrag "_s + text);
}

// Opens a window with `ausloeser`, photographs it and closes it. A window
// that asks is answered with `antwort`; the shot is taken while its own event
// loop runs.
void fange(
    const QString &name, const std::function<void()> &ausloeser, const QString &antwort = QString())
{
    const QSet<QWidget *> vorher = offene_fenster();
    bool fertig = false;
    QTimer::singleShot(0, [&] {
        QPointer<QWidget> neu = neues_fenster(vorher);
        foto(neu, name);
        if (neu && !antwort.isEmpty())
            klicke(neu, antwort);
        else if (neu)
            neu->close();
        // A window the answer left open would hold the walk for ever.
        if (neu && !QTest::qWaitFor([&] { return !neu || !neu->isVisible(); }, 3000)) {
            melde(u"Nicht geschlossen: "_s + name);
            if (auto *dialog = qobject_cast<QDialog *>(neu.data()))
                dialog->reject();
            else
                neu->deleteLater();
        }
        fertig = true;
    });
    ausloeser();
    if (!QTest::qWaitFor([&] { return fertig; }))
        melde(u"Nicht beendet: "_s + name);
}

void menue_foto(QWidget *root, QMenu *menue, const QString &name)
{
    if (!menue) {
        melde(u"Kein Menü für "_s + name);
        return;
    }
    // popup() returns at once, where exec() would block until the menu closes and leave no chance
    // for the shot.
    menue->popup(root->mapToGlobal(QPoint(40, 40)));
    if (!QTest::qWaitFor([&] { return menue->isVisible(); }))
        melde(u"Menü nicht geöffnet: "_s + name);
    QTest::qWait(50);
    foto(menue, name);
    menue->hide();
}

// The grade animation grows the grade to 30 pt and ends in the resting font
// and the final colour; the photo waits for that end.
void rechne(QMainWindow *root, const QString &name)
{
    auto *note = root->findChild<QLabel *>(u"lbl_note"_s);
    if (!note) {
        melde(u"Keine Notenanzeige für "_s + name);
        return;
    }
    const QFont ruhe = note->font();
    klicke(root, u"Note berechnen"_s);
    if (!QTest::qWaitFor([&] { return note->font().pointSize() == 30; })
        || !QTest::qWaitFor([&] { return note->font() == ruhe; }))
        melde(u"Animation nicht beendet: "_s + name);
    foto(root, name);
}

} // namespace

// A class of 28 with a graded test, its key then turned to "IHK", so the
// changed grades show their marks.
void klassenarbeit(QMainWindow *root, MainView *view)
{
    Klasse klasse;
    klasse.name = u"7b"_s;
    fuege_hinzu(klasse,
        lies_namensliste(u"Acar, Elif\nBauer, Jonas\nBecker, Mia\nBöhm, Paul\nDemir, Aylin\n"
                         "Fischer, Lea\nGroß, Noah\nHahn, Emma\nHoffmann, Ben\nJung, Lina\n"
                         "Klein, Finn\nKöhler, Sophie\nKrüger, Luis\nLange, Hanna\n"
                         "Meier, Felix\nMüller, Marie\nNeumann, Elias\nÖzdemir, Can\n"
                         "Richter, Lara\nSchäfer, Leon\nSchmidt, Ida\nSchulz, Anton\n"
                         "Wagner, Clara\nWeber, Tim\nWeiß, Frieda\nWolf, Emil\n"
                         "Zimmermann, Nele\nZorn, Oskar"_s),
        Namensordnung());
    speichere_klasse(klasse, klassen_ordner());
    Klassenarbeit arbeit = neue_arbeit(klasse, Arbeitsart::Punkte, u"Mathematik: Brüche"_s,
        QDate(2025, 3, 7), 40.0, {}, 0, DEFAULT_SCHLUESSEL, {});
    const QStringList punkte {u"38"_s, u"31,5"_s, u"27"_s, u"f"_s, u"35"_s, u"22,5"_s, u"18"_s,
        u"40"_s, u"29"_s, u"33"_s, u"12"_s, u"36,5"_s, u"25"_s, u"30"_s, u"19,5"_s, u"39"_s,
        u"24"_s, u"28,5"_s, u"34"_s, u"-"_s, u"21"_s, u"26"_s, u"37"_s, u"16"_s, u"32"_s, u"23"_s,
        u"30,5"_s, u"45"_s};
    for (qsizetype i = 0; i < punkte.size(); ++i)
        arbeit.zeilen.at(std::size_t(i)).eingabe = punkte.at(i);
    const QString pfad = neue_arbeitsdatei(arbeiten_ordner(), arbeit);
    speichere_arbeit(arbeit, pfad);

    klicke(root, u"Klassenarbeit"_s);
    auto *bildschirm = view->content->findChild<KlassenarbeitGUI *>();
    if (!bildschirm) {
        melde(u"Kein Klassenarbeit-Bildschirm"_s);
        return;
    }
    bildschirm->oeffne(pfad);
    if (auto *vorlage = bildschirm->findChild<QComboBox *>(u"vorlage"_s)) {
        vorlage->setCurrentIndex(1);
        emit vorlage->activated(1);
    }
    QTest::qWait(100);
    foto(root, u"klassenarbeit"_s);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("Aufruf: bildschirmfotos ZIELORDNER\n", stderr);
        return 2;
    }
    ziel = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(ziel)) {
        std::fprintf(stderr, "Ordner nicht angelegt: %s\n", argv[1]);
        return 1;
    }
    APP_CONFIG = load_app_config();

    QMainWindow root;
    {
        auto *splash = new Splash(
            &root, [] {}, LOGO_PATH());
        QTest::qWait(100);
        foto(splash, u"splash"_s);
        splash->hide();
        splash->deleteLater();
    }

    auto *view = new MainView(&root);
    root.show();
    if (!QTest::qWaitForWindowExposed(&root))
        melde(u"Hauptfenster nicht sichtbar"_s);
    QTest::qWait(100);
    foto(&root, u"start"_s);

    klicke(&root, u"Lernzielkontrolle (Punkte)"_s);
    tippe(view, u"e_name"_s, u"Mia Beispiel"_s);
    tippe(view, u"e_fach"_s, u"Mathematik"_s);
    tippe(view, u"e_punkte"_s, u"41,5"_s);
    rechne(&root, u"punkte"_s);
    klicke(&root, u"Punkteschlüssel"_s);
    nebeneinander(&root, root.findChild<QWidget *>(u"punkteschluessel"_s), u"punkteschluessel"_s);
    klicke(&root, u"Punkteschlüssel"_s);
    fange(u"prozente"_s, [&] { klicke(&root, u"Prozente ändern"_s); });

    QMenu *menue = uebersicht(&root);
    menue_foto(&root, menue, u"menue_punkte"_s);
    // Ten papers in all, so the distribution shows its bars; each under a
    // name of its own, as the same name twice in a row is asked about.
    int blatt = 0;
    for (const QString &punkte :
        {u"48"_s, u"44"_s, u"40"_s, u"39"_s, u"35"_s, u"30"_s, u"27"_s, u"18"_s, u"9"_s}) {
        tippe(view, u"e_name"_s, u"Kind %1"_s.arg(++blatt));
        tippe(view, u"e_punkte"_s, punkte);
        klicke(&root, u"Note berechnen"_s);
    }
    fange(u"notenspiegel_balken"_s, [&] { waehle(menue, u"📊  Notenspiegel anzeigen"_s); });
    fange(u"aenderungen"_s, [&] { waehle(menue, u"🆕  Änderungen anzeigen"_s); });
    fange(
        u"frage_loeschen"_s, [&] { waehle(menue, u"🗑️  Tabelle Endergebnis löschen"_s); },
        u"Nein"_s);
    tippe(view, u"e_max"_s, u"0"_s);
    fange(
        u"fehler_maximum"_s, [&] { klicke(&root, u"Note berechnen"_s); }, u"OK"_s);

    klicke(&root, u"Diktat (Fehler)"_s);
    tippe(view, u"e_name"_s, u"Mia Beispiel"_s);
    tippe(view, u"e_thema"_s, u"Der Herbstwald"_s);
    tippe(view, u"e_fehler"_s, u"2,5"_s);
    rechne(&root, u"diktat"_s);
    fange(u"notengrenzen"_s, [&] { klicke(&root, u"Notengrenzen"_s); });
    menue = uebersicht(&root);
    menue_foto(&root, menue, u"menue_diktat"_s);
    fange(u"diktat_notenspiegel"_s, [&] { waehle(menue, u"📊  Notenspiegel anzeigen"_s); });
    fange(
        u"frage_zuruecksetzen"_s, [&] { waehle(menue, u"🔁  Notenspiegel zurücksetzen"_s); },
        u"Nein"_s);

    fange(u"speicherorte"_s, [&] {
        waehle(root.menuBar()->actions().constFirst()->menu(), u"Speicherorte (CSV / PDF)…"_s);
    });
    menue_foto(&root, root.menuBar()->actions().constFirst()->menu(), u"menue_einstellungen"_s);
    fange(u"passwort"_s, [&] {
        new PasswortDialog(
            &root, u"Passwort für die Sicherung"_s, PasswortDialog::Art::Neu, [](QByteArray &) {});
    });
    // The journals hold the grades above, and no backup was made.
    fange(u"erinnerung"_s, [&] { zeige_sicherungserinnerung(&root, QDate(2027, 1, 15)); });
    // The update notice is a bar in the main window.
    auto *hinweis = new UpdateHinweis(&root,
        {u"1.7.0"_s, u"Neue Version mit Diktatmodus und Gesamtübersicht."_s,
            u"https://kreidora.de/files/downloads/zensomat.deb"_s});
    if (!QTest::qWaitFor([&] { return hinweis->isVisible(); }))
        melde(u"Kein Update-Hinweis"_s);
    QTest::qWait(50);
    foto(&root, u"update"_s);
    hinweis->schliesse();
    klassenarbeit(&root, view);
    return fehler == 0 ? 0 : 1;
}
