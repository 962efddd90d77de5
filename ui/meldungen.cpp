/*
 * Shows messages and asks yes/no and text questions, blocking in exec() until the box closes. Each
 * path first checks a replaceable observer; when one is set, its reply is used and no box is
 * built. Text input has its own observer, so replacing one leaves the other's dialogs as they
 * were.
 */
#include "ui/meldungen.h"

#include "ui/knopfleiste.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

Meldungsbeobachter &beobachter()
{
    // Starts empty, which means no observer; returning a reference lets the setter replace it in
    // place.
    static Meldungsbeobachter b;
    return b;
}

Eingabebeobachter &eingabebeobachter()
{
    static Eingabebeobachter b;
    return b;
}

} // namespace

std::optional<Antwort> beobachtete_antwort(
    MeldungsArt art, const QString &titel, const QString &text)
{
    if (!beobachter())
        return std::nullopt;
    return beobachter()(art, titel, text);
}

void zeige_meldung(QWidget *eltern, MeldungsArt art, const QString &titel, const QString &text)
{
    // Tests only whether an observer replied, so even Antwort::Nein ends the call here.
    if (beobachtete_antwort(art, titel, text))
        return;
    const QMessageBox::Icon symbol = art == MeldungsArt::Information ? QMessageBox::Information
        : art == MeldungsArt::Warnung                                ? QMessageBox::Warning
                                                                     : QMessageBox::Critical;
    QMessageBox box(symbol, titel, text, QMessageBox::Ok, eltern);
    // Messages quote paths, names and the system's reasons: never HTML.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void zeige_fehler(QWidget *eltern, const QString &text)
{
    zeige_meldung(eltern, MeldungsArt::Fehler, u"Fehler"_s, text);
}

bool frage(QWidget *eltern, const QString &titel, const QString &text)
{
    // Nein and Geschlossen both come out as false.
    if (const auto antwort = beobachtete_antwort(MeldungsArt::Frage, titel, text))
        return *antwort == Antwort::Ja;
    QMessageBox box(QMessageBox::Question, titel, text, QMessageBox::NoButton, eltern);
    box.setTextFormat(Qt::PlainText);
    QPushButton *ja = box.addButton(u"Ja"_s, QMessageBox::YesRole);
    // Every question of the program deletes: keys typed without looking
    // answer no.
    QPushButton *nein = box.addButton(u"Nein"_s, QMessageBox::NoRole);
    box.setDefaultButton(nein);
    box.setEscapeButton(nein);
    box.exec();
    // With buttons added by role, exec() returns an opaque value, so the clicked button itself is
    // compared.
    return box.clickedButton() == static_cast<QAbstractButton *>(ja);
}

void setze_meldungsbeobachter(Meldungsbeobachter b)
{
    beobachter() = std::move(b);
}

std::optional<QString> frage_eingabe(QWidget *eltern, const QString &titel, const QString &text)
{
    if (eingabebeobachter())
        return eingabebeobachter()(titel, text);
    QInputDialog dialog(eltern);
    dialog.setWindowTitle(titel);
    dialog.setLabelText(text);
    dialog.setOkButtonText(u"OK"_s);
    dialog.setCancelButtonText(u"Abbrechen"_s);
    // QInputDialog offers no accessor for its button box, so it is looked up among the children.
    for (QDialogButtonBox *leiste : dialog.findChildren<QDialogButtonBox *>())
        ohne_symbole(leiste);
    // Cancelling gives nullopt, while OK on an empty field gives an empty string, so callers can
    // tell them apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void setze_eingabebeobachter(Eingabebeobachter b)
{
    eingabebeobachter() = std::move(b);
}

} // namespace zensomat
