/*
 * Asks for a printout with one tick box beside the question, and hands back either nothing for a
 * refusal or the state of the box. An answer from beobachtete_antwort is taken first; the dialog
 * is built and run only when there is none.
 */
#include "klassenarbeit/druck_frage.h"

#include "ui/meldungen.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zensomat {

std::optional<bool> frage_druck(
    QWidget *eltern, const QString &titel, const QString &text, const QString &wahl, bool vorgabe)
{
    if (const auto antwort = beobachtete_antwort(MeldungsArt::Frage, titel, text)) {
        if (*antwort != Antwort::Ja)
            return std::nullopt;
        return vorgabe;
    }
    QDialog fenster(eltern);
    fenster.setWindowTitle(titel);
    auto *spalte = new QVBoxLayout(&fenster);
    auto *frage = new QLabel(text, &fenster);
    // Plain text keeps a "<" or "&" in the question from being read as markup.
    frage->setTextFormat(Qt::PlainText);
    frage->setWordWrap(true);
    spalte->addWidget(frage);
    auto *haken = new QCheckBox(wahl, &fenster);
    haken->setChecked(vorgabe);
    spalte->addWidget(haken);
    auto *knoepfe = new QDialogButtonBox(&fenster);
    QPushButton *drucken = knoepfe->addButton(u"&Drucken"_s, QDialogButtonBox::AcceptRole);
    knoepfe->addButton(u"Abbrechen"_s, QDialogButtonBox::RejectRole);
    drucken->setDefault(true);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &fenster, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &fenster, &QDialog::reject);
    spalte->addWidget(knoepfe);
    drucken->setFocus();
    // A refusal must stay apart from an unticked box: callers test whether there is a value before
    // they read it, since false still means print.
    if (fenster.exec() != QDialog::Accepted)
        return std::nullopt;
    return haken->isChecked();
}

} // namespace zensomat
