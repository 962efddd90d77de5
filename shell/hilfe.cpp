/*
 * Shows the keyboard and file help in a separate window that does not block the main one. The text
 * is put together each time a window is built, with the folders read from APP_CONFIG at that
 * moment. The window is found again by its object name among the main window's direct children,
 * which is how a second request reaches the open one instead of building another.
 */
#include "shell/hilfe.h"

#include "config/einstellungen.h"
#include "config/orte.h"
#include "ui/modales_fenster.h"
#include "ui/stil.h"
#include "ui/zugang.h"

#include <QDir>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// A folder of the settings as the teacher would look for it.
QString ordner(const QString &schluessel)
{
    const QString wert = APP_CONFIG.wert(u"paths"_s, schluessel);
    // isEmpty() is true for a missing and for an empty value, so both show the application folder.
    // On Windows "C:/Noten" appears as "C:\Noten".
    return QDir::toNativeSeparators(wert.isEmpty() ? CONFIG_DIR() : wert);
}

QString hilfetext()
{
    // All three folders go into one arg() call, which replaces %1 to %3 in a single pass. With
    // chained calls, a folder whose name contains "%2" would itself be filled in. The order of the
    // arguments must match the numbers in the text: CSV, PDF, settings.
    return u"Arbeiten mit der Tastatur\n"
           "• Name eintippen, Return: weiter zu den Punkten (bei Diktaten zur Fehlerzahl).\n"
           "• Punkte eintippen, Return oder Tab: Die Note wird berechnet und gespeichert, "
           "danach steht der Name markiert bereit für das nächste Blatt.\n"
           "• Steht noch der eben bewertete Name im Feld, bleibt Return im Namensfeld. "
           "Derselbe Name zweimal hintereinander wird erst nach einer Frage gespeichert.\n"
           "• Punkte über dem Maximum oder unter 0 werden erst nach einer Frage gespeichert.\n"
           "• Strg+Z: Die letzte Eingabe dieses Bildschirms wird nach einer Frage wieder "
           "aus dem Endergebnis gelöscht.\n"
           "• Alt+E oder F10: Menü „Einstellungen“. F1: diese Hilfe. Escape schließt "
           "ein Fenster.\n"
           "• Fach, Maximalpunkte, Thema, Art und der Notenspiegel der Punkte bleiben beim "
           "Wechsel zwischen den Modi erhalten, bis das Programm endet.\n"
           "\n"
           "Wo die Dateien liegen\n"
           "• Endergebnisse (noten_export.csv, diktat_export.csv) und Gesamtübersicht "
           "(gesamt_export.csv): %1\n"
           "• PDF-Dateien (gesamt_export.pdf, Punkteschlüssel, Fehlergrenzen): %2\n"
           "• Einstellungen, Prozent- und Fehlergrenzen, Update-Protokoll: %3\n"
           "Die Ordner für CSV und PDF lassen sich unter „Einstellungen → Speicherorte "
           "(CSV / PDF)…“ ändern.\n"
           "\n"
           "Das Menü „📋 Übersicht“\n"
           "• Änderungen anzeigen: was in den Versionen neu ist.\n"
           "• Feedback / Fehler melden: öffnet eine E-Mail an uns.\n"
           "• Notenspiegel anzeigen: wie oft jede Note vorkommt.\n"
           "• Notenspiegel zurücksetzen: bei Punkten die Zählung dieses Programmlaufs auf 0; "
           "bei Diktaten wird nach einer Frage das Diktat-Journal gelöscht.\n"
           "• Endergebnis öffnen: die CSV-Datei des Modus in der Tabellenkalkulation.\n"
           "• Gesamtübersicht (CSV + PDF) erstellen: beide Endergebnisse nach Schüler "
           "geordnet, als CSV und PDF.\n"
           "• Tabelle Endergebnis löschen: die CSV-Datei des Modus, nach einer Frage.\n"
           "• Gesamtübersicht löschen: alle vier Ergebnisdateien, nach einer Frage.\n"
           "Gelöschte Dateien kommen in den Papierkorb, wo es einen gibt."_s.arg(
               ordner(u"csv_dir"_s), ordner(u"pdf_dir"_s), QDir::toNativeSeparators(CONFIG_DIR()));
}

} // namespace

void zeige_hilfe(QWidget *hauptfenster)
{
    // The name must equal the one set on the new window below, or each request opens another. A
    // window with a parent still counts as its child, so the search finds it. The open window
    // keeps the text it was built with; changed folders appear once it is closed and opened again.
    if (auto *offen = hauptfenster->findChild<QWidget *>(u"hilfe"_s, Qt::FindDirectChildrenOnly)) {
        offen->raise();
        offen->activateWindow();
        return;
    }
    // Qt::Window gives it a frame of its own, while the main window owns it and deletes it at the
    // latest with itself.
    auto *fenster = new QWidget(hauptfenster, Qt::Window);
    fenster->setObjectName(u"hilfe"_s);
    // Without this a closed window would only be hidden: the search above would still find it, and
    // raise() does not show a hidden window.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setWindowTitle(u"Hilfe"_s);
    setze_fensterrolle(fenster, QAccessible::Dialog);
    schliesse_mit_escape(fenster);
    fenster->resize(560, 520);
    auto *raster = new QGridLayout(fenster);
    raster->setContentsMargins(10, 10, 10, 6);
    auto *text = new QPlainTextEdit(fenster);
    text->setObjectName(u"hilfetext"_s);
    text->setFont(standard_schrift(10));
    text->setAccessibleName(u"Hilfe"_s);
    text->setPlainText(hilfetext());
    // Read-only text can still be selected and copied, for instance a folder path.
    text->setReadOnly(true);
    raster->addWidget(text, 0, 0);
    auto *schliessen = new QPushButton(u"Schließen"_s, fenster);
    // Goes through close() and not hide(), because only closing triggers WA_DeleteOnClose.
    QObject::connect(schliessen, &QPushButton::clicked, fenster, &QWidget::close);
    raster->addWidget(schliessen, 1, 0, Qt::AlignHCenter);
    fenster->show();
}

} // namespace zensomat
