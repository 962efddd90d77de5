#include "shell/main_view.h"

#include "common/fehler.h"
#include "config/konstanten.h"
#include "config/orte.h"
#include "dictation/diktat_gui.h"
#include "klassenarbeit/genehmigungs_menue.h"
#include "klassenarbeit/klassenarbeit_gui.h"
#include "points/noten_gui.h"
#include "settings/speicherorte_dialog.h"
#include "shell/hilfe.h"
#include "sicherung/ui/sicherung_aktionen.h"
#include "ui/logo.h"
#include "ui/meldungen.h"
#include "ui/stil.h"
#include "update/update_hinweis.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// The menu bar: the settings and the help. `genehmigt` runs when an approval
// changes, `daten_ersetzt` when a backup replaced the files.
void baue_menues(QMainWindow *root, const std::function<void()> &genehmigt,
    const std::function<void()> &daten_ersetzt)
{
    QMenu *einstellungen = root->menuBar()->addMenu(u"&Einstellungen"_s);
    QObject::connect(einstellungen->addAction(u"Speicherorte (CSV / PDF)…"_s), &QAction::triggered,
        root, [root] { open_speicherorte_dialog(root); });
    baue_genehmigungs_menue(einstellungen, root, genehmigt);
    einstellungen->addSeparator();
    baue_sicherungsmenue(einstellungen, root, daten_ersetzt);
    einstellungen->addSeparator();
    QAction *update = einstellungen->addAction(u"Beim Start nach Updates suchen"_s);
    update->setCheckable(true);
    update->setChecked(update_beim_start(APP_CONFIG));
    QObject::connect(update, &QAction::toggled, root, [root](bool an) {
        setze_update_beim_start(APP_CONFIG, an);
        try {
            save_app_config(APP_CONFIG);
        } catch (const Fehler &f) {
            zeige_fehler(root, f.text());
        }
    });
    // F10 opens the menu bar's first menu, as on the usual desktops.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), root);
    QObject::connect(f10, &QShortcut::activated, root,
        [root, einstellungen] { root->menuBar()->setActiveAction(einstellungen->menuAction()); });

    QMenu *hilfe = root->menuBar()->addMenu(u"&Hilfe"_s);
    QAction *hilfe_zeigen = hilfe->addAction(u"Hilfe"_s);
    hilfe_zeigen->setShortcut(QKeySequence::HelpContents);
    hilfe_zeigen->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(hilfe_zeigen, &QAction::triggered, root, [root] { zeige_hilfe(root); });
}

} // namespace

// The header: the logo and the buttons that switch the screen.
QFrame *MainView::_baue_kopf(QFrame *aussen)
{
    auto *kopf = new QFrame(aussen);
    auto *kopf_raster = new QGridLayout(kopf);
    kopf_raster->setContentsMargins(0, 0, 0, 0);
    auto *logo = new QLabel(kopf);
    logo->setObjectName(u"logo"_s);
    logo->setAccessibleName(u"Kreidora-Logo"_s);
    logo->setContentsMargins(0, 0, 16, 0);
    try {
        logo_img = lade_logo(LOGO_PATH(), 100);
        logo->setPixmap(QPixmap::fromImage(logo_img));
    } catch (const std::exception &) {
        logo->setText(u"Kreidora"_s);
        logo->setFont(standard_schrift(18, true));
    }
    kopf_raster->addWidget(logo, 0, 0);

    auto *knopfrahmen = new QFrame(kopf);
    auto *knoepfe = new QHBoxLayout(knopfrahmen);
    // 4 px either side of each button.
    knoepfe->setContentsMargins(4, 0, 4, 0);
    knoepfe->setSpacing(8);
    auto *punkte = new QPushButton(u"Lernzielkontrolle (Punkte)"_s, knopfrahmen);
    auto *diktat = new QPushButton(u"Diktat (Fehler)"_s, knopfrahmen);
    auto *klassenarbeit = new QPushButton(u"Klassenarbeit"_s, knopfrahmen);
    knoepfe->addWidget(punkte);
    knoepfe->addWidget(diktat);
    knoepfe->addWidget(klassenarbeit);
    connect(punkte, &QPushButton::clicked, this, [this] { wechsel_modus(u"punkte"_s); });
    connect(diktat, &QPushButton::clicked, this, [this] { wechsel_modus(u"diktat"_s); });
    connect(
        klassenarbeit, &QPushButton::clicked, this, [this] { wechsel_modus(u"klassenarbeit"_s); });
    kopf_raster->addWidget(knopfrahmen, 0, 1, Qt::AlignLeft);
    kopf_raster->setColumnStretch(1, 1);
    return kopf;
}

MainView::MainView(QMainWindow *root)
    : QWidget(root)
    , root(root)
{
    setObjectName(u"MainView"_s);
    root->setWindowTitle(u"%1  –  v%2"_s.arg(APP_NAME, VERSION));
    // The window takes the natural size of its content and follows it.
    root->layout()->setSizeConstraint(QLayout::SetFixedSize);
    _style();
    root->setCentralWidget(this);

    baue_menues(
        root,
        [this] {
            if (auto *arbeit = content->findChild<KlassenarbeitGUI *>())
                arbeit->zeige_auswertung();
        },
        // A restore or a closed year replaces the files an open screen has read.
        [this] { wechsel_modus(QString()); });

    auto *fenster = new QGridLayout(this);
    fenster->setContentsMargins(0, 0, 0, 0);
    auto *aussen = new QFrame(this);
    fenster->addWidget(aussen, 0, 0);
    auto *aussen_raster = new QGridLayout(aussen);
    aussen_raster->setContentsMargins(16, 16, 16, 16);

    aussen_raster->addWidget(_baue_kopf(aussen), 0, 0);

    // Room for a notice that opened by itself (the update bar), above the
    // screen; hidden while empty.
    auto *hinweise = new QWidget(aussen);
    hinweise->setObjectName(u"hinweise"_s);
    auto *hinweisspalte = new QVBoxLayout(hinweise);
    hinweisspalte->setContentsMargins(0, 0, 0, 0);
    hinweise->hide();
    aussen_raster->addWidget(hinweise, 1, 0);

    content = new QFrame(aussen);
    content->setObjectName(u"content"_s);
    auto *inhalt = new QGridLayout(content);
    inhalt->setContentsMargins(0, 0, 0, 0);
    aussen_raster->addWidget(content, 2, 0, Qt::AlignHCenter);
    // Both mode screens and the start panel are as wide as the wider screen
    // needs in the font at hand, so a mode switch keeps the window's width.
    modusbreite = _bildschirmbreite();
    content->setFixedWidth(modusbreite);
    // What the teacher set on the screens outlives each of them, for the run.
    new Sitzungswerte(content);

    _show_start();
}

int MainView::_bildschirmbreite()
{
    // Each screen is built once, unseen and without the session's values, to
    // be measured; its buttons and captions set its width.
    QFrame messung;
    new QGridLayout(&messung);
    int breite = 0;
    for (QWidget *probe : {static_cast<QWidget *>(new NotenGUI(&messung)),
             static_cast<QWidget *>(new DiktatGUI(&messung))}) {
        breite = std::max(breite, probe->sizeHint().width());
        delete probe;
    }
    return breite;
}

void MainView::_style()
{
    wende_stil_an();
}

void MainView::_clear_content()
{
    // Children in the order of creation: the screen, then what it opened. The
    // list is copied first because every delete shortens the live one, and
    // guarded because a child may take another with it.
    QList<QPointer<QWidget>> kinder;
    // Only direct child widgets are listed, as deeper ones go with their parents. The layout of
    // `content` is not a widget and so survives for the next screen.
    for (QWidget *kind : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        kinder.append(kind);
    // A QPointer turns null when its widget is destroyed, and deleting null does nothing, so a
    // child already taken along by another is not deleted twice.
    for (const QPointer<QWidget> &kind : kinder)
        delete kind.data();
}

void MainView::_show_start()
{
    _clear_content();
    auto *panel = new QFrame(content);
    auto *spalte = new QVBoxLayout(panel);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(0);
    auto *bitte = new QLabel(u"Bitte Modus wählen:"_s, panel);
    bitte->setFont(standard_schrift(12));
    bitte->setContentsMargins(0, 8, 0, 8);
    spalte->addWidget(bitte);
    auto *modi = new QLabel(
        u"• Lernzielkontrolle: Bewertung nach Punkten\n• Diktat: Bewertung nach Fehlerzahl\n"
        u"• Klassenarbeit: eine ganze Klasse nach Klassenliste, ins Journal übernommen"_s,
        panel);
    setze_textfarbe(modi, NEBENTEXT);
    spalte->addWidget(modi);
    static_cast<QGridLayout *>(content->layout())->addWidget(panel, 0, 0);
}

void MainView::wechsel_modus(const QString &modus)
{
    _clear_content();
    // The class test's grid and key stand side by side and take the width they
    // need; the single-paper screens and the start panel share theirs.
    if (modus == u"klassenarbeit") {
        content->setMinimumWidth(0);
        content->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        content->setFixedWidth(modusbreite);
    }
    if (modus == u"punkte")
        new NotenGUI(content);
    else if (modus == u"diktat")
        new DiktatGUI(content);
    else if (modus == u"klassenarbeit")
        new KlassenarbeitGUI(content);
    else
        _show_start();
}

void start_app(QMainWindow *root, const UpdateQuelle &quelle)
{
    new MainView(root);
    root->show();
    zeige_sicherungserinnerung(root, QDate::currentDate());
    // Turned off, the program never touches the network.
    if (!update_beim_start(APP_CONFIG))
        return;
    // A coarse timer, Qt's choice for long delays, may fire up to 5 % early.
    QTimer::singleShot(
        3000, Qt::PreciseTimer, root, [root, quelle] { pruefe_update(root, quelle); });
}

} // namespace zensomat
