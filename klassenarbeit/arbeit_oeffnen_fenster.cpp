/*
 * Shows the saved tests in a modal window and passes the chosen path on. The constructor does
 * nearly all the work: it loads the tests once, puts one item per test into the list with its path
 * attached, and connects the button and the list to _oeffnen. That method reads the path back from
 * the current item, closes the window and calls the callback. Files saved while the window is open
 * do not appear in it.
 */
#include "klassenarbeit/arbeit_oeffnen_fenster.h"

#include "klassenarbeit/arbeit.h"
#include "ui/modales_fenster.h"
#include "ui/stil.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zensomat {

ArbeitOeffnenFenster::ArbeitOeffnenFenster(QWidget *master, Rueckruf oeffnen)
    : QWidget(master, Qt::Dialog)
    , m_oeffnen(std::move(oeffnen))
{
    setObjectName(u"ArbeitOeffnenFenster"_s);
    QFrame *rahmen = baue_modales_fenster(this, u"Arbeit öffnen"_s);
    auto *spalte = new QVBoxLayout(rahmen);
    spalte->setContentsMargins(12, 12, 12, 12);
    m_liste = new QListWidget(rahmen);
    m_liste->setObjectName(u"liste"_s);
    m_liste->setMinimumSize(520, 300);
    spalte->addWidget(m_liste);

    const Arbeitsliste liste = lade_arbeiten(arbeiten_ordner());
    for (const GespeicherteArbeit &gespeichert : liste.arbeiten) {
        const Klassenarbeit &a = gespeichert.arbeit;
        // Giving the list as parent both appends the item and makes the list its owner.
        auto *eintrag
            = new QListWidgetItem(u"%1   %2   %3   (%4, %5 von %6 bewertet)"_s
                                      .arg(a.datum.toString(u"dd.MM.yyyy"_s), a.klasse, a.fach,
                                          a.art == Arbeitsart::Punkte ? u"Punkte"_s : u"Diktat"_s)
                                      .arg(gespeichert.bewertet)
                                      .arg(a.zeilen.size()),
                m_liste);
        // The path travels with the item, so _oeffnen needs neither the visible text nor an index
        // into the loaded tests, which are gone once the constructor ends.
        eintrag->setData(Qt::UserRole, gespeichert.pfad);
    }
    if (liste.arbeiten.empty())
        spalte->addWidget(new QLabel(u"Noch keine Klassenarbeit gespeichert."_s, rahmen));
    if (!liste.fehler.isEmpty()) {
        auto *fehler = new QLabel(liste.fehler.join(u'\n'), rahmen);
        fehler->setObjectName(u"lbl_fehler"_s);
        // The messages contain file names and text from the files; as plain text, anything in them
        // that looks like markup is shown as typed.
        fehler->setTextFormat(Qt::PlainText);
        fehler->setWordWrap(true);
        setze_textfarbe(fehler, u"#c62828"_s);
        spalte->addWidget(fehler);
    }
    auto *knoepfe = new QHBoxLayout;
    auto *abbrechen = new QPushButton(u"Abbrechen"_s, rahmen);
    auto *oeffnen_knopf = new QPushButton(u"Öffnen"_s, rahmen);
    knoepfe->addWidget(abbrechen);
    knoepfe->addStretch(1);
    knoepfe->addWidget(oeffnen_knopf);
    spalte->addLayout(knoepfe);
    connect(abbrechen, &QPushButton::clicked, this, &QWidget::close);
    connect(oeffnen_knopf, &QPushButton::clicked, this, &ArbeitOeffnenFenster::_oeffnen);
    // Activation covers Return, and a double or single click depending on the platform.
    connect(m_liste, &QListWidget::itemActivated, this, &ArbeitOeffnenFenster::_oeffnen);
    show();
    // Opened by the teacher, the window takes the keys at once.
    activateWindow();
    // Selecting the first row, the newest test, lets Return open it at once. An empty list has no
    // row to select.
    if (m_liste->count() > 0)
        m_liste->setCurrentRow(0);
    m_liste->setFocus();
}

void ArbeitOeffnenFenster::_oeffnen()
{
    QListWidgetItem *eintrag = m_liste->currentItem();
    // With an empty list the button can still be pressed, and then there is no current item; the
    // window stays open.
    if (!eintrag)
        return;
    const QString pfad = eintrag->data(Qt::UserRole).toString();
    // Closing deletes the window later; the callback is kept by value.
    const Rueckruf oeffnen = m_oeffnen;
    close();
    // Uses just the two local copies, not members, because the window has already been closed.
    oeffnen(pfad);
}

} // namespace zensomat
