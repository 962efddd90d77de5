/*
 * Builds the password window and checks what was typed before handing it on. The constructor lays
 * out one or two fields and shows the window without waiting for an answer. The OK button and the
 * Return key lead to bestaetigen(), which either empties the fields and asks again or closes the
 * window and calls the callback. Whether m_wiederholung is null decides between the two kinds of
 * question after construction.
 */
#include "sicherung/ui/passwort_dialog.h"

#include "ui/meldungen.h"
#include "ui/modales_fenster.h"
#include "ui/zugang.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

QLineEdit *passwortfeld(QWidget *eltern, const QString &name)
{
    auto *feld = new QLineEdit(eltern);
    feld->setObjectName(name);
    feld->setEchoMode(QLineEdit::Password);
    // Neither the desktop's input methods nor the clipboard get the text.
    feld->setAttribute(Qt::WA_InputMethodEnabled, false);
    feld->setContextMenuPolicy(Qt::NoContextMenu);
    feld->setMinimumWidth(260);
    return feld;
}

} // namespace

PasswortDialog::PasswortDialog(QWidget *eltern, const QString &titel, Art art,
    std::function<void(QByteArray &passwort)> fertig)
    : QWidget(eltern, Qt::Dialog)
    , m_fertig(std::move(fertig))
{
    setObjectName(u"PasswortDialog"_s);
    QFrame *rahmen = baue_modales_fenster(this, titel);
    setze_fensterrolle(this, QAccessible::Dialog);
    auto *raster = new QGridLayout(rahmen);
    raster->setContentsMargins(12, 12, 12, 12);

    m_passwort = passwortfeld(rahmen, u"passwort"_s);
    auto *beschriftung = new QLabel(u"Passwort:"_s, rahmen);
    beschriftung->setBuddy(m_passwort);
    raster->addWidget(beschriftung, 0, 0, Qt::AlignRight);
    raster->addWidget(m_passwort, 0, 1);
    if (art == Art::Neu) {
        m_wiederholung = passwortfeld(rahmen, u"wiederholung"_s);
        auto *noch_einmal = new QLabel(u"Noch einmal:"_s, rahmen);
        noch_einmal->setBuddy(m_wiederholung);
        raster->addWidget(noch_einmal, 1, 0, Qt::AlignRight);
        raster->addWidget(m_wiederholung, 1, 1);
        auto *hinweis = new QLabel(u"Ohne das Passwort lässt sich die Sicherung nicht mehr "
                                   "öffnen.\nEs wird nirgends gespeichert."_s,
            rahmen);
        raster->addWidget(hinweis, 2, 0, 1, 2);
    }
    auto *abbrechen = new QPushButton(u"Abbrechen"_s, rahmen);
    auto *ok = new QPushButton(u"OK"_s, rahmen);
    raster->addWidget(abbrechen, 3, 0, Qt::AlignLeft);
    raster->addWidget(ok, 3, 1, Qt::AlignRight);
    connect(abbrechen, &QPushButton::clicked, this, &QWidget::close);
    connect(ok, &QPushButton::clicked, this, &PasswortDialog::bestaetigen);
    // With a second field, Return only moves on to it; confirming here would compare the password
    // with a repetition not typed yet.
    connect(m_passwort, &QLineEdit::returnPressed, this, [this] {
        if (m_wiederholung)
            m_wiederholung->setFocus();
        else
            bestaetigen();
    });
    if (m_wiederholung)
        connect(m_wiederholung, &QLineEdit::returnPressed, this, &PasswortDialog::bestaetigen);

    // The teacher opened this window, so the first field takes the keys.
    m_passwort->setFocus();
    show();
    activateWindow();
}

// Each refusal returns with the window open and m_fertig still in place, so the next attempt can
// succeed. An existing backup's password is refused here only when empty; its length is not
// checked.
void PasswortDialog::bestaetigen()
{
    const auto neu_fragen = [this](const QString &grund) {
        zeige_fehler(this, grund);
        m_passwort->clear();
        if (m_wiederholung)
            m_wiederholung->clear();
        m_passwort->setFocus();
    };
    QString passwort = m_passwort->text();
    if (passwort.isEmpty())
        return neu_fragen(u"Bitte ein Passwort eingeben."_s);
    if (m_wiederholung) {
        if (passwort != m_wiederholung->text())
            return neu_fragen(u"Die beiden Passwörter stimmen nicht überein."_s);
        // The length counts UTF-16 units, not UTF-8 bytes: "Müllere" has 7 units and is refused,
        // although it takes 8 bytes in UTF-8.
        if (passwort.size() < PASSWORT_MINDESTLAENGE)
            return neu_fragen(u"Das Passwort muss mindestens %1 Zeichen lang sein."_s.arg(
                PASSWORT_MINDESTLAENGE));
    }
    QByteArray utf8 = passwort.toUtf8();
    // The fields are cleared before the fill below: QString shares its buffer between copies, and
    // filling a shared one would detach and overwrite only a new copy.
    m_passwort->clear();
    if (m_wiederholung)
        m_wiederholung->clear();
    // The fields gave up their text, so this copy is the last one.
    passwort.fill(QChar());
    // The callback is moved into a local first, so calling it after close() needs nothing from the
    // dialog. Closing comes before the call because the callback may open windows of its own.
    const auto fertig = std::move(m_fertig);
    close();
    fertig(utf8);
}

} // namespace zensomat
