/*
 * Shows a modal message box or, while an observer is set, hands it the kind, title and text and
 * shows nothing. Errors take the same path under a fixed title, so a single check decides for
 * both.
 */
#include "app/meldungen.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

Meldungsbeobachter &beobachter()
{
    // Starts out empty, so real boxes appear until one is set.
    static Meldungsbeobachter b;
    return b;
}

} // namespace

void zeige_meldung(QWidget *eltern, MeldungsArt art, const QString &titel, const QString &text)
{
    if (beobachter()) {
        beobachter()(art, titel, text);
        return;
    }
    const QMessageBox::Icon symbol = art == MeldungsArt::Information ? QMessageBox::Information
        : art == MeldungsArt::Warnung                                ? QMessageBox::Warning
                                                                     : QMessageBox::Critical;
    QMessageBox box(symbol, titel, text, QMessageBox::Ok, eltern);
    box.exec();
}

void zeige_fehler(QWidget *eltern, const QString &text)
{
    zeige_meldung(eltern, MeldungsArt::Fehler, u"Fehler"_s, text);
}

void setze_meldungsbeobachter(Meldungsbeobachter b)
{
    beobachter() = std::move(b);
}

} // namespace zensomat
