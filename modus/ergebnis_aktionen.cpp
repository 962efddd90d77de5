/*
 * Carries out the menu entries for the changelog, the feedback mail, the journals, the combined
 * overview and the printed key. Most follow one path: find the file, stop if there is nothing to
 * act on, ask before deleting, do the work and report the outcome in a box. Finding a path can
 * itself fail, so the helpers turn that into an empty optional after showing the box, and the
 * caller just returns. Opening a file or an address answers through a callback that receives an
 * error text or nothing.
 */
#include "modus/ergebnis_aktionen.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/utf8.h"
#include "config/orte.h"
#include "results/feedback.h"
#include "results/schluessel_pdf.h"
#include "results/uebersicht.h"
#include "ui/frage_fenster.h"
#include "ui/meldungen.h"
#include "ui/modales_fenster.h"
#include "ui/oeffnen.h"
#include "ui/stil.h"
#include "ui/zugang.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

void info(QWidget *eltern, const QString &titel, const QString &text)
{
    zeige_meldung(eltern, MeldungsArt::Information, titel, text);
}

// Where the files are: a folder that cannot be created is reported, and the
// entry ends there.
std::optional<QStringList> finde(QWidget *eltern, std::initializer_list<Ort> orte)
{
    try {
        QStringList pfade;
        // The first location that throws ends the loop, so callers get either all the paths or
        // none, not a shortened list.
        for (Ort ort : orte)
            pfade << ort();
        return pfade;
    } catch (const Fehler &fehler) {
        // The message is shown here, so a caller that gets nothing back must return without a
        // second box.
        zeige_fehler(eltern, fehler.text());
        return std::nullopt;
    }
}

// Where deleted result files go, said after the question's own words.
QString wohin_geloescht(bool mehrere)
{
    return mehrere ? u"\n\nDie Dateien kommen in den Papierkorb; wo es keinen gibt, werden sie "
                     "endgültig gelöscht."_s
                   : u"\n\nDie Datei kommt in den Papierkorb; wo es keinen gibt, wird sie "
                     "endgültig gelöscht."_s;
}

QString lies_changelog(const QString &pfad)
{
    const QByteArray daten = lies_datei(pfad);
    // Has to come before the conversion: fromUtf8 does not fail on invalid bytes but puts
    // replacement characters in their place, and the damage would go unreported.
    if (!ist_utf8(daten))
        throw Fehler(u"Die Datei „%1“ ist kein gültiger UTF-8-Text."_s.arg(pfad));
    QString text = QString::fromUtf8(daten);
    // Pairs go first. If single carriage returns were replaced before them, "a\r\nb" would turn
    // into "a\n\nb" and gain an empty line.
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

// A written PDF that the desktop cannot open is still there: say where.
void oeffne_pdf(QWidget *eltern, const QString &pfad)
{
    // The path is copied into the callback, which therefore does not depend on the caller's string
    // still existing. Success shows no box, since the opened PDF speaks for itself.
    oeffne_datei(pfad, eltern, [eltern, pfad](const std::optional<QString> &fehler) {
        if (fehler)
            info(eltern, u"Fertig"_s,
                u"PDF erstellt: %1\n\nKonnte nicht automatisch geöffnet werden:\n%2"_s.arg(
                    QDir::toNativeSeparators(pfad), *fehler));
    });
}

// The screen's journal when it exists; otherwise the box `titel` with `text`,
// and nothing. A folder that cannot be created ends the entry, as in `finde`.
std::optional<QString> vorhandenes_journal(
    QWidget *eltern, Ort ort, const QString &titel, const QString &text)
{
    const auto pfade = finde(eltern, {ort});
    if (!pfade)
        return std::nullopt;
    // A missing journal is an ordinary state before the first result is saved, so it is told as
    // information and not as an error.
    if (!QFileInfo::exists(pfade->at(0))) {
        info(eltern, titel, text);
        return std::nullopt;
    }
    return pfade->at(0);
}

} // namespace

void zeige_changelog(QWidget *besitzer, const QString &pfad)
{
    // No file at all gets a plain notice; a file that exists but cannot be read or is not UTF-8
    // ends in the error box below.
    if (!QFileInfo::exists(pfad)) {
        info(besitzer, u"Changelog"_s, u"Keine Changelog-Datei gefunden."_s);
        return;
    }
    try {
        // Read before any widget is created, so a failure leaves no half-built window behind.
        const QString text = lies_changelog(pfad);
        // The Window flag makes it a top-level window although it has a parent; besitzer still
        // owns it and destroys it along with itself.
        auto *fenster = new QWidget(besitzer, Qt::Window);
        schliesse_mit_escape(fenster);
        // Frees the window as soon as it is closed. Without this each opening would leave a hidden
        // window behind for as long as besitzer lives.
        fenster->setAttribute(Qt::WA_DeleteOnClose);
        fenster->setWindowTitle(u"📜 Änderungen (Changelog)"_s);
        setze_fensterrolle(fenster, QAccessible::Dialog);
        fenster->resize(500, 400);
        auto *raster = new QGridLayout(fenster);
        raster->setContentsMargins(0, 0, 0, 0);
        auto *ansicht = new QPlainTextEdit(fenster);
        ansicht->setObjectName(u"changelog"_s);
        ansicht->setFont(standard_schrift(10));
        ansicht->setWordWrapMode(QTextOption::WordWrap);
        ansicht->setAccessibleName(u"Änderungen"_s);
        // Long paragraphs wrap at the window's width; a long text scrolls.
        ansicht->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        ansicht->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ansicht->setPlainText(text);
        ansicht->setReadOnly(true);
        auto *zelle = new QVBoxLayout;
        zelle->setContentsMargins(10, 10, 10, 10);
        zelle->addWidget(ansicht);
        raster->addLayout(zelle, 0, 0);
        // Extra height goes to the text alone, and the button row keeps its size when the window
        // grows.
        raster->setRowStretch(0, 1);
        auto *schliessen = new QPushButton(u"Schließen"_s, fenster);
        QObject::connect(schliessen, &QPushButton::clicked, fenster, &QWidget::close);
        auto *knopfzelle = new QVBoxLayout;
        knopfzelle->setContentsMargins(0, 6, 0, 6);
        knopfzelle->addWidget(schliessen, 0, Qt::AlignHCenter);
        raster->addLayout(knopfzelle, 1, 0);
        // Returns at once without waiting for the window to close, so the window has to live on
        // the heap and not in this function.
        fenster->show();
    } catch (const Fehler &fehler) {
        zeige_fehler(
            besitzer, u"Changelog konnte nicht angezeigt werden:\n%1"_s.arg(fehler.text()));
    }
}

void zeige_feedback_dialog(QWidget *eltern)
{
    // Strict: the address reaches the mail program byte for byte as encoded.
    const QUrl adresse = QUrl::fromEncoded(feedback_adresse(), QUrl::StrictMode);
    // Strict parsing does not repair a malformed address, so one must be caught here before it is
    // handed on.
    if (!adresse.isValid()) {
        zeige_fehler(
            eltern, u"Feedback konnte nicht geöffnet werden:\n%1"_s.arg(adresse.errorString()));
        return;
    }
    oeffne_adresse(adresse, eltern, [eltern](const std::optional<QString> &fehler) {
        // When no mail program opens, the box names the recipient so the user can write by hand.
        // Both values go into one arg call, so a "%2" inside the error text is not taken for a
        // placeholder.
        if (fehler) {
            info(eltern, u"Danke für dein Feedback!"_s,
                u"Es konnte kein Mailprogramm geöffnet werden:\n%1\n\nSchreib dein Feedback "
                "oder deinen Fehlerbericht bitte an %2.\nVielen Dank für deine Unterstützung!"_s
                    .arg(*fehler, FEEDBACK_EMPFAENGER));
            return;
        }
        info(eltern, u"Danke für dein Feedback!"_s,
            u"Dein Standard-Mailprogramm wurde geöffnet.\n\nDort kannst du dein Feedback oder "
            "deinen Fehlerbericht direkt absenden.\nVielen Dank für deine Unterstützung!"_s);
    });
}

void oeffne_csv(QWidget *eltern, Ort ort)
{
    const auto journal
        = vorhandenes_journal(eltern, ort, u"Info"_s, u"Noch keine CSV-Datei vorhanden."_s);
    if (!journal)
        return;
    oeffne_datei(*journal, eltern, [eltern](const std::optional<QString> &fehler) {
        // Only failure is reported; on success the opened journal is answer enough.
        if (fehler)
            zeige_fehler(eltern, *fehler);
    });
}

void csv_loeschen(QWidget *eltern, Ort ort)
{
    const auto journal = vorhandenes_journal(
        eltern, ort, u"Keine Datei"_s, u"Es existiert noch keine CSV-Datei."_s);
    if (!journal)
        return;
    // Asked only once the file is known to exist, so nobody has to confirm a deletion that has
    // nothing to delete. Any answer but yes ends the entry with the file in place.
    if (!frage_ja_nein(eltern, u"Endergebnis löschen"_s,
            u"Möchtest du wirklich die gesamte Tabelle löschen?\n\nAlle gespeicherten Noten gehen "
            "verloren!"_s
                + wohin_geloescht(false)))
        return;
    try {
        in_papierkorb(*journal);
        // Reached only if the move did not throw, so success is not announced for a file that is
        // still there.
        info(eltern, u"Gelöscht"_s, u"Die Datei wurde erfolgreich gelöscht."_s);
    } catch (const Fehler &fehler) {
        zeige_fehler(eltern, u"Die Datei konnte nicht gelöscht werden:\n%1"_s.arg(fehler.text()));
    }
}

void gesamtuebersicht(QWidget *eltern)
{
    // Declared outside the try block because the result is still needed after it, where only
    // finished work is handled.
    Uebersichtsergebnis ergebnis;
    try {
        ergebnis = combine_csvs_and_export_pdf_grouped_by_student();
    } catch (const Fehler &fehler) {
        zeige_fehler(eltern, u"Gesamtübersicht fehlgeschlagen:\n%1"_s.arg(fehler.text()));
        return;
    } catch (const std::exception &fehler) {
        // Other exceptions carry just a byte string, which is read in the system's local encoding,
        // whereas a Fehler brings its own text.
        zeige_fehler(eltern,
            u"Gesamtübersicht fehlgeschlagen:\n%1"_s.arg(QString::fromLocal8Bit(fehler.what())));
        return;
    }
    // Having nothing to combine is a regular result, not an exception, and there is no report to
    // open then.
    if (ergebnis.art == Uebersichtsergebnis::Art::KeineDaten) {
        info(eltern, u"Keine Daten"_s, u"Es wurden noch keine Ergebnisse gespeichert."_s);
        return;
    }
    oeffne_pdf(eltern, ergebnis.pdf_pfad);
}

void drucke_schluessel(QWidget *eltern, const std::function<SchluesselSeite()> &seite, Ort ort)
{
    QString pfad;
    try {
        // The page is built first: if seite throws, no path is asked for and no file is written.
        const SchluesselSeite inhalt = seite();
        pfad = ort();
        schreibe_schluessel_pdf(inhalt, pfad);
    } catch (const Fehler &fehler) {
        zeige_fehler(eltern, fehler.text());
        return;
    }
    oeffne_pdf(eltern, pfad);
}

void gesamtuebersicht_loeschen(QWidget *eltern)
{
    // All four paths are settled before the question and the first deletion, so a location that
    // fails ends the entry with nothing removed.
    const auto pfade = finde(eltern,
        {get_gesamt_csv_file, get_gesamt_pdf_file, get_noten_export_file, get_diktat_export_file});
    if (!pfade)
        return;
    const QStringList &dateien = *pfade;
    // One existing file is enough to go on; the notice appears only when all four are absent.
    if (std::none_of(dateien.begin(), dateien.end(),
            [](const QString &pfad) { return QFileInfo::exists(pfad); })) {
        info(eltern, u"Keine Dateien"_s, u"Es existieren noch keine gespeicherten Ergebnisse."_s);
        return;
    }
    if (!frage_ja_nein(eltern, u"Gesamtübersicht löschen"_s,
            u"Möchtest du wirklich alle gespeicherten Ergebnisse löschen?\n\nDabei werden "
            "entfernt:\n• gesamt_export.csv\n• gesamt_export.pdf\n• noten_export.csv\n• "
            "diktat_export.csv"_s
                + wohin_geloescht(true)))
        return;
    try {
        QStringList geloescht;
        for (const QString &pfad : dateien) {
            // Looked up again because some of the four may be absent from the start, or may have
            // gone while the question was open. With two of them present, two are moved and the
            // other two passed over.
            if (!QFileInfo::exists(pfad))
                continue;
            in_papierkorb(pfad);
            // Noted after the move, so the list names only files that were really removed. A throw
            // from the move leaves the loop, and the error box takes the place of the list.
            geloescht << QFileInfo(pfad).fileName();
        }
        // Possible only if the files found before the question had disappeared by the time the
        // loop reached them.
        if (geloescht.isEmpty())
            info(eltern, u"Info"_s, u"Es waren keine Dateien zu löschen."_s);
        else
            info(eltern, u"Gelöscht"_s,
                u"Folgende Dateien wurden entfernt:\n\n%1"_s.arg(geloescht.join(u'\n')));
    } catch (const Fehler &fehler) {
        zeige_fehler(
            eltern, u"Die Dateien konnten nicht gelöscht werden:\n%1"_s.arg(fehler.text()));
    }
}

} // namespace zensomat
