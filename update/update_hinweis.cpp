#include "update/update_hinweis.h"

#include "ui/modales_fenster.h"
#include "ui/oeffnen.h"
#include "ui/stil.h"
#include "ui/zugang.h"
#include "update/update_log.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

QLabel *zeile(QFrame *rahmen, const QString &text, int oben, int unten)
{
    auto *label = new QLabel(text, rahmen);
    // The version and the notes come from the server: never rendered as HTML.
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(0, oben, 0, unten);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rahmen->layout()->addWidget(label);
    return label;
}

// Opens the notice once no key has been pressed for the given time. Keys
// pressed before it was made are not known to it, so it waits that long in
// any case.
class HinweisNachTippruhe : public QObject
{
public:
    HinweisNachTippruhe(QWidget *root, const UpdateDaten &daten, std::chrono::milliseconds tippruhe)
        : QObject(root)
        , m_root(root)
        , m_daten(daten)
        , m_tippruhe(tippruhe)
    {
        qApp->installEventFilter(this);
        m_seit_taste.start();
        m_wecker.setSingleShot(true);
        connect(&m_wecker, &QTimer::timeout, this, &HinweisNachTippruhe::pruefe);
        m_wecker.start(m_tippruhe);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::KeyPress)
            m_seit_taste.restart();
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    void pruefe()
    {
        const auto rest = m_tippruhe - std::chrono::milliseconds(m_seit_taste.elapsed());
        if (rest.count() > 0) {
            m_wecker.start(rest);
            return;
        }
        new UpdateHinweis(m_root, m_daten);
        log(u"Update-Dialog wurde angezeigt."_s);
        deleteLater();
    }

    QWidget *m_root;
    UpdateDaten m_daten;
    std::chrono::milliseconds m_tippruhe;
    QElapsedTimer m_seit_taste;
    QTimer m_wecker;
};

} // namespace

UpdateHinweis::UpdateHinweis(QWidget *root, const UpdateDaten &daten)
    : QWidget(root, Qt::Dialog)
    , download_url(daten.download_url)
{
    setObjectName(u"UpdateHinweis"_s);
    QFrame *rahmen = baue_modales_fenster(this, u"🆕 Update verfügbar"_s, false);
    setze_fensterrolle(this, QAccessible::Dialog);
    auto *spalte = new QVBoxLayout(rahmen);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(0);

    zeile(rahmen, u"Neue Version verfügbar:"_s, 0, 0)->setFont(standard_schrift(12, true));
    zeile(rahmen, u"Version "_s + daten.neue_version, 0, 8)->setFont(standard_schrift(11));
    QLabel *hinweis = zeile(rahmen,
        daten.hinweis.isEmpty() ? u"Es liegt eine neue Version vor."_s : daten.hinweis, 0, 16);
    hinweis->setWordWrap(true);
    hinweis->setFixedWidth(380);
    zeile(rahmen, u"Möchtest du die neue Version jetzt herunterladen?"_s, 4, 16)
        ->setFont(standard_schrift(10));

    auto *knoepfe = new QHBoxLayout;
    knoepfe->setContentsMargins(0, 8, 0, 0);
    knoepfe->setSpacing(0);
    auto *laden = new QPushButton(u"⬇️  Jetzt herunterladen"_s, rahmen);
    auto *spaeter = new QPushButton(u"🔁  Später erinnern"_s, rahmen);
    auto *schliessen = new QPushButton(u"❌  Schließen"_s, rahmen);
    for (QPushButton *knopf : {laden, spaeter, schliessen})
        benenne_ohne_symbol(knopf);
    knoepfe->addWidget(laden);
    knoepfe->addSpacing(8);
    knoepfe->addWidget(spaeter);
    knoepfe->addSpacing(8);
    knoepfe->addStretch(1);
    knoepfe->addWidget(schliessen);
    // The texts stay at the top and the buttons at the bottom edge, as in every
    // dialog of the program; a long note keeps the window's size.
    spalte->addStretch(1);
    spalte->addLayout(knoepfe);

    // 420 x 280, unless the platform's font makes the three buttons wider than
    // that: then the window widens so that no button label is cut off.
    const QMargins rand = spalte->contentsMargins();
    setFixedSize(std::max(420, knoepfe->sizeHint().width() + rand.left() + rand.right()), 280);

    connect(laden, &QPushButton::clicked, this, &UpdateHinweis::open_download);
    connect(spaeter, &QPushButton::clicked, this, &QWidget::close);
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);

    // The window itself holds the focus until the teacher clicks or tabs to
    // a button.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    show();
}

void UpdateHinweis::open_download()
{
    close();
    if (download_url.isEmpty())
        return;
    // The address comes from the network: only a web page goes to the desktop,
    // never a local file or another program's handler.
    const QUrl adresse(download_url);
    const QString schema = adresse.scheme().toLower();
    if (!adresse.isValid() || (schema != u"https"_s && schema != u"http"_s)
        || adresse.host().isEmpty()) {
        log(u"Download-Adresse nicht geöffnet, nur http und https sind erlaubt: "_s
            + zitiert(download_url));
        return;
    }
    oeffne_adresse(adresse);
}

void pruefe_update(QWidget *root, const UpdateQuelle &quelle, std::chrono::milliseconds tippruhe)
{
    starte_update_pruefung(quelle, root, [root, tippruhe](const UpdateDaten &daten) {
        new HinweisNachTippruhe(root, daten, tippruhe);
    });
}

} // namespace zensomat
