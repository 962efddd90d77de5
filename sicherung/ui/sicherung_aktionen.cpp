/*
 * Carries out the menu's backup actions and shows the reminder. An action asks for a file, then
 * for the password, collects the program's files on the event loop and gives the slow part to
 * im_hintergrund(), whose second function reports the result. The actions return long before that,
 * because the password dialog and the thread call back later. Each stage therefore catches Fehler
 * itself: a try block around an earlier stage has already been left. Values that the work and its
 * follow-up share live in shared_ptr holders captured by both.
 */
#include "sicherung/ui/sicherung_aktionen.h"

#include "common/fehler.h"
#include "config/einstellungen.h"
#include "config/orte.h"
#include "sicherung/sicherung.h"
#include "sicherung/ui/passwort_dialog.h"
#include "ui/meldungen.h"
#include "ui/oeffnen.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

const QString DATEIFILTER = u"Zensomat-Sicherung (*.zsi)"_s;

// Holds the replacement file chooser. It starts out empty, and an empty function makes
// waehle_datei() use the platform's dialogs, so setze_dateiwahl({}) brings those back.
Dateiwahl &dateiwahl()
{
    static Dateiwahl wahl;
    return wahl;
}

QString waehle_datei(
    QWidget *eltern, const QString &titel, const QString &vorschlag, bool speichern)
{
    if (dateiwahl())
        return dateiwahl()(eltern, titel, vorschlag, speichern);
    return speichern ? QFileDialog::getSaveFileName(eltern, titel, vorschlag, DATEIFILTER)
                     : QFileDialog::getOpenFileName(eltern, titel, vorschlag, DATEIFILTER);
}

// Blocks the program's windows while the work runs and cannot be closed by
// the teacher; closes itself when told.
class Wartefenster : public QWidget
{
public:
    // The window hints leave a title bar without a close button. The window deletes itself once a
    // close is accepted, so no pointer to it may be used after beenden() has returned to the event
    // loop.
    Wartefenster(QWidget *root, const QString &text)
        : QWidget(root, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(u"Wartefenster"_s);
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowModality(Qt::ApplicationModal);
        setWindowTitle(u"Bitte warten…"_s);
        auto *spalte = new QVBoxLayout(this);
        spalte->setContentsMargins(24, 16, 24, 16);
        spalte->addWidget(new QLabel(text, this));
        spalte->setSizeConstraint(QLayout::SetFixedSize);
        show();
    }

    void beenden()
    {
        m_fertig = true;
        close();
    }

protected:
    // Without a close button the desktop can still ask for a close, for instance by a key
    // combination. Such a request is ignored until beenden() has set m_fertig, which must happen
    // before its own close().
    void closeEvent(QCloseEvent *ereignis) override
    {
        if (m_fertig)
            ereignis->accept();
        else
            ereignis->ignore();
    }

private:
    bool m_fertig = false;
};

// Runs `arbeit` on a thread of its own, then `danach` on the event loop; a
// failure of the work goes to the error box instead.
void im_hintergrund(
    QWidget *root, const QString &text, std::function<void()> arbeit, std::function<void()> danach)
{
    auto *warten = new Wartefenster(root, text);
    // The worker writes this and the finished handler reads it. The signal comes after the work
    // has ended, so the two never touch it at the same time and no lock is needed.
    auto fehler = std::make_shared<std::optional<QString>>();
    // An exception cannot travel from this thread to the event loop, so it is turned into text
    // here and shown later by the handler.
    QThread *faden = QThread::create([arbeit = std::move(arbeit), fehler] {
        try {
            arbeit();
        } catch (const Fehler &f) {
            *fehler = f.text();
        } catch (const std::exception &e) {
            *fehler = QString::fromLocal8Bit(e.what());
        }
    });
    // The wait window is the context object: it lives on the event loop's thread, so the handler
    // runs there and may use widgets and APP_CONFIG. The connection also ends if the window is
    // destroyed with its parent.
    QObject::connect(faden, &QThread::finished, warten,
        [root, warten, faden, fehler, danach = std::move(danach)] {
            faden->deleteLater();
            // The application-modal wait window must go first, or it would block the message or
            // question that follows.
            warten->beenden();
            try {
                if (*fehler)
                    zeige_fehler(root, **fehler);
                else
                    danach();
            } catch (const Fehler &f) {
                zeige_fehler(root, f.text());
            }
        });
    faden->start();
}

// Asks for the password, then hands it on; it is wiped after `mit` is done.
void mit_passwort(QWidget *root, const QString &titel, PasswortDialog::Art art,
    std::function<void(const std::shared_ptr<QByteArray> &)> mit)
{
    // Returns as soon as the dialog is open. `mit` runs only after a password was accepted; if the
    // teacher cancels, it is never called.
    new PasswortDialog(root, titel, art, [root, mit = std::move(mit)](QByteArray &passwort) {
        // The password is moved, not copied, into a buffer whose deleter wipes it. `mit` usually
        // returns while the thread is still working, so wiping at the end of this callback would
        // take the password away from the work; the last holder to let go triggers it instead.
        auto geheim
            = std::shared_ptr<QByteArray>(new QByteArray(std::move(passwort)), [](QByteArray *p) {
                  wische(*p);
                  delete p;
              });
        try {
            mit(geheim);
        } catch (const Fehler &f) {
            zeige_fehler(root, f.text());
        }
    });
}

QString vorschlag(const QString &name)
{
    return QDir::home().filePath(name);
}

// No state gives "keine". A negative line count means that no count is shown; otherwise 0 gives ",
// 0 Zeilen", 1 gives ", 1 Zeile" and 12 gives ", 12 Zeilen" after the local time.
QString beschreibe(const std::optional<Dateistand> &stand)
{
    if (!stand)
        return u"keine"_s;
    QString text = stand->geaendert.toLocalTime().toString(u"dd.MM.yyyy HH:mm"_s);
    if (stand->zeilen >= 0)
        text += stand->zeilen == 1 ? u", 1 Zeile"_s : u", %1 Zeilen"_s.arg(stand->zeilen);
    return text;
}

QString ersetzungsliste(const QList<Ersetzung> &ersetzungen)
{
    QString text = u"Die Sicherung ersetzt diese Dateien (bisher → aus der Sicherung):\n\n"_s;
    for (const Ersetzung &e : ersetzungen) {
        // An absent old state reads "keine", but an absent new one means that restoring removes
        // the file. All three values go into a single arg() call, which replaces them in one pass,
        // so a "%1" inside a name stays as it is.
        text += u"• %1: %2 → %3\n"_s.arg(
            e.datei.name, beschreibe(e.alt), e.neu ? beschreibe(e.neu) : u"wird entfernt"_s);
    }
    text += u"\nDie bisherigen Dateien werden vorher aufbewahrt.\nJetzt wiederherstellen?"_s;
    return text;
}

// The journals hold lines a backup would keep.
bool daten_vorhanden()
{
    // QFileInfo reports size 0 for a file that does not exist, so an absent journal counts as an
    // empty one. One journal with content is enough. If a path cannot be determined, the answer is
    // false and no error box appears.
    try {
        for (const QString &pfad : {get_noten_export_file(), get_diktat_export_file()}) {
            if (QFileInfo(pfad).size() > 0)
                return true;
        }
    } catch (const Fehler &) { }
    return false;
}

// Handles its own failure, for two callers: the reminder choices are connected without the menu's
// catch, and after a backup the success message must still appear, since the backup file is
// already written.
void speichere_einstellungen(QWidget *root)
{
    try {
        save_app_config(APP_CONFIG);
    } catch (const Fehler &f) {
        zeige_fehler(root, f.text());
    }
}

// The note at start: beside the main window, never active. Where the
// platform activates it all the same, the window that was active gets the
// activation back at once, with its focused field.
class Sicherungserinnerung : public QWidget
{
public:
    Sicherungserinnerung(QWidget *root, const QString &text)
        : QWidget(root, Qt::Tool | Qt::WindowDoesNotAcceptFocus)
    {
        // Remembered before show(), while the other window is still the active one. The QPointer
        // turns null if that window is destroyed, and the handler then does nothing.
        QPointer<QWidget> vorher = QApplication::activeWindow();
        if (!vorher)
            vorher = root->window();
        // Connected before show() so that an activation during showing is noticed too. The test
        // for a null `fenster` is needed: the signal carries null when no window of the program
        // has the focus, and windowHandle() is null as well until the native window exists.
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this, vorher](QWindow *fenster) {
            if (fenster && fenster == windowHandle() && vorher)
                vorher->activateWindow();
        });
        setObjectName(u"Sicherungserinnerung"_s);
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setWindowTitle(u"Sicherung"_s);
        auto *spalte = new QVBoxLayout(this);
        spalte->setContentsMargins(16, 12, 16, 12);
        auto *label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        spalte->addWidget(label);
        auto *schliessen = new QPushButton(u"Schließen"_s, this);
        schliessen->setFocusPolicy(Qt::NoFocus);
        spalte->addWidget(schliessen, 0, Qt::AlignRight);
        connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
        show();
    }
};

} // namespace

void setze_dateiwahl(Dateiwahl wahl)
{
    dateiwahl() = std::move(wahl);
}

// The path comes first, so cancelling the file dialog ends the action before a password is asked
// for.
void sicherung_erstellen(QWidget *root, Argon2Grenzen grenzen)
{
    const QString ziel = waehle_datei(
        root, u"Sicherung speichern"_s, vorschlag(sicherungsname(QDate::currentDate())), true);
    if (ziel.isEmpty())
        return;
    mit_passwort(root, u"Passwort für die Sicherung"_s, PasswortDialog::Art::Neu,
        [root, ziel, grenzen](const std::shared_ptr<QByteArray> &passwort) {
            const QList<Datei> dateien = programmdateien();
            im_hintergrund(
                root, u"Die Sicherung wird geschrieben und geprüft…"_s,
                [ziel, dateien, passwort, grenzen] {
                    erstelle_sicherung(ziel, dateien, *passwort, grenzen);
                },
                [root, ziel] {
                    // Reached only when the work threw nothing, so a failed backup is not recorded
                    // as made.
                    merke_sicherung(APP_CONFIG, QDate::currentDate());
                    speichere_einstellungen(root);
                    zeige_meldung(root, MeldungsArt::Information, u"Sicherung"_s,
                        u"Sicherung gespeichert: %1"_s.arg(QDir::toNativeSeparators(ziel)));
                });
        });
}

// Works in two steps: the thread opens the backup and prepares the restore, then the teacher sees
// what would be replaced and decides. ausfuehren() is called only after a yes, and it runs on the
// event loop, not on the thread.
void sicherung_wiederherstellen(QWidget *root, const std::function<void()> &daten_ersetzt)
{
    const QString quelle = waehle_datei(root, u"Sicherung wiederherstellen"_s, QString(), false);
    if (quelle.isEmpty())
        return;
    mit_passwort(root, u"Passwort der Sicherung"_s, PasswortDialog::Art::Vorhanden,
        [root, quelle, daten_ersetzt](const std::shared_ptr<QByteArray> &passwort) {
            const QList<Datei> dateien = programmdateien();
            // The thread gets a copy of the settings, since the event loop owns APP_CONFIG and may
            // change it meanwhile.
            const Einstellungen aktuell = APP_CONFIG;
            // std::function needs copyable captures, which a unique_ptr is not, so a shared holder
            // is wrapped around it. The work fills the holder; the follow-up runs only if that
            // succeeded, so its double dereference finds an object.
            auto vorbereitet = std::make_shared<std::unique_ptr<Wiederherstellung>>();
            im_hintergrund(
                root, u"Die Sicherung wird entschlüsselt und geprüft…"_s,
                [quelle, passwort, dateien, aktuell, vorbereitet] {
                    *vorbereitet = std::make_unique<Wiederherstellung>(
                        quelle, *passwort, dateien, CONFIG_DIR(), aktuell, programmordner());
                },
                [root, vorbereitet, daten_ersetzt] {
                    Wiederherstellung &w = **vorbereitet;
                    if (!frage(root, u"Sicherung wiederherstellen"_s,
                            ersetzungsliste(w.ersetzungen())))
                        return;
                    // The order matters: the files are replaced, then the settings are read again
                    // from them, and only then do the screens start afresh and see the new
                    // settings. If ausfuehren() throws, the rest is skipped and im_hintergrund()
                    // shows the error.
                    const QString behalten = w.ausfuehren(QDateTime::currentDateTime());
                    APP_CONFIG = load_app_config();
                    daten_ersetzt();
                    zeige_meldung(root, MeldungsArt::Information, u"Sicherung"_s,
                        u"Die Sicherung wurde wiederhergestellt.\n\nDie bisherigen Dateien "
                        "liegen in „%1“."_s.arg(QDir::toNativeSeparators(behalten)));
                });
        });
}

// The question comes before anything else because there is no later one: unlike a restore, the
// whole change happens inside the work on the thread. Cancelling the question, the file dialog or
// the password leaves the year open.
void schuljahr_abschliessen(
    QWidget *root, const std::function<void()> &daten_ersetzt, Argon2Grenzen grenzen)
{
    if (!frage(root, u"Schuljahr abschließen"_s,
            u"Das Schuljahr wird in ein verschlüsseltes Archiv geschrieben und geprüft. Erst "
            "danach kommen beide Journale und die Klassenarbeiten in den Papierkorb, und neue, "
            "leere Journale "
            "beginnen.\nTabellen und Einstellungen bleiben.\n\nFortfahren?"_s))
        return;
    const QString ziel = waehle_datei(root, u"Archiv des Schuljahres speichern"_s,
        vorschlag(u"zensomat-archiv-%1.zsi"_s.arg(QDate::currentDate().toString(Qt::ISODate))),
        true);
    if (ziel.isEmpty())
        return;
    mit_passwort(root, u"Passwort für das Archiv"_s, PasswortDialog::Art::Neu,
        [root, ziel, daten_ersetzt, grenzen](const std::shared_ptr<QByteArray> &passwort) {
            const QList<Datei> dateien = programmdateien();
            im_hintergrund(
                root, u"Das Archiv wird geschrieben und geprüft…"_s,
                [ziel, dateien, passwort, grenzen] {
                    schliesse_schuljahr(ziel, dateien, *passwort, grenzen);
                },
                [root, ziel, daten_ersetzt] {
                    // Runs only after the archive and the emptying went through without an
                    // exception; after a failure the open screens are left alone.
                    daten_ersetzt();
                    zeige_meldung(root, MeldungsArt::Information, u"Schuljahr abgeschlossen"_s,
                        u"Archiv gespeichert: %1\n\nDie Journale sind jetzt leer."_s.arg(
                            QDir::toNativeSeparators(ziel)));
                });
        });
}

void archiv_ansehen(QWidget *root)
{
    const QString quelle = waehle_datei(root, u"Archiv ansehen"_s, QString(), false);
    if (quelle.isEmpty())
        return;
    mit_passwort(root, u"Passwort des Archivs"_s, PasswortDialog::Art::Vorhanden,
        [root, quelle](const std::shared_ptr<QByteArray> &passwort) {
            // Kept after this run, since the viewer reads the report later;
            // only the teacher can read the folder.
            auto ordner = std::make_shared<QTemporaryDir>(
                QDir::temp().filePath(u"zensomat-archiv-XXXXXX"_s));
            // Thrown inside the password callback, so mit_passwort() catches it and shows the
            // error box; the thread is never started.
            if (!ordner->isValid())
                throw Fehler(ordner->errorString());
            ordner->setAutoRemove(false);
            auto ergebnis = std::make_shared<Uebersichtsergebnis>();
            im_hintergrund(
                root, u"Das Archiv wird entschlüsselt…"_s,
                [quelle, passwort, ordner, ergebnis] {
                    *ergebnis = baue_archivuebersicht(quelle, *passwort, ordner->path());
                },
                [root, ergebnis] {
                    // Without grades there is no report to open, so this case must return before
                    // pdf_pfad is used.
                    if (ergebnis->art == Uebersichtsergebnis::Art::KeineDaten) {
                        zeige_meldung(root, MeldungsArt::Information, u"Archiv"_s,
                            u"Das Archiv enthält keine Noten."_s);
                        return;
                    }
                    const QString pdf = ergebnis->pdf_pfad;
                    // Success needs no message, as the viewer itself shows the report. On failure
                    // the message names the path, so the teacher can open the file by hand.
                    oeffne_datei(pdf, root, [root, pdf](const std::optional<QString> &fehler) {
                        if (fehler)
                            zeige_meldung(root, MeldungsArt::Information, u"Archiv"_s,
                                u"Übersicht des Archivs erstellt: %1\n\nKonnte nicht automatisch "
                                "geöffnet werden:\n%2"_s.arg(
                                    QDir::toNativeSeparators(pdf), *fehler));
                    });
                });
        });
}

void baue_sicherungsmenue(QMenu *menue, QWidget *root, const std::function<void()> &daten_ersetzt)
{
    // Turns an action into a slot that shows a Fehler instead of letting it escape into Qt's event
    // loop. It covers the part up to the opening of the password dialog; later stages have their
    // own catch. `aktion` is captured by copy because the slot outlives this call.
    const auto fange = [root](const std::function<void()> &aktion) {
        return [root, aktion] {
            try {
                aktion();
            } catch (const Fehler &f) {
                zeige_fehler(root, f.text());
            }
        };
    };
    QObject::connect(menue->addAction(u"Sicherung erstellen…"_s), &QAction::triggered, root,
        fange([root] { sicherung_erstellen(root); }));
    QObject::connect(menue->addAction(u"Sicherung wiederherstellen…"_s), &QAction::triggered, root,
        fange([root, daten_ersetzt] { sicherung_wiederherstellen(root, daten_ersetzt); }));

    QMenu *erinnern = menue->addMenu(u"An Sicherung erinnern"_s);
    auto *gruppe = new QActionGroup(erinnern);
    const std::optional<int> jetzt = erinnerung_tage(APP_CONFIG);
    // The empty optional stands for "nie" and equals an empty setting. With a setting of 30 only
    // "nach 30 Tagen" is checked; a value not offered here, such as 14, leaves all four unchecked.
    for (const std::optional<int> tage :
        {std::optional(7), std::optional(30), std::optional(90), std::optional<int>()}) {
        QAction *wahl = erinnern->addAction(tage ? u"nach %1 Tagen"_s.arg(*tage) : u"nie"_s);
        wahl->setCheckable(true);
        wahl->setChecked(tage == jetzt);
        gruppe->addAction(wahl);
        // triggered is emitted when the teacher picks an entry, not by setChecked() above, so
        // building the menu does not write the settings.
        QObject::connect(wahl, &QAction::triggered, root, [root, tage] {
            setze_erinnerung_tage(APP_CONFIG, tage);
            speichere_einstellungen(root);
        });
    }

    menue->addSeparator();
    QObject::connect(menue->addAction(u"Schuljahr abschließen…"_s), &QAction::triggered, root,
        fange([root, daten_ersetzt] { schuljahr_abschliessen(root, daten_ersetzt); }));
    QObject::connect(menue->addAction(u"Archiv ansehen…"_s), &QAction::triggered, root,
        fange([root] { archiv_ansehen(root); }));
}

// Without a text nothing is shown. The note belongs to `root` and deletes itself when closed, so
// no pointer to it is kept.
void zeige_sicherungserinnerung(QWidget *root, QDate heute)
{
    if (const auto text = sicherungserinnerung(APP_CONFIG, heute, daten_vorhanden()))
        new Sicherungserinnerung(root, *text);
}

} // namespace zensomat
