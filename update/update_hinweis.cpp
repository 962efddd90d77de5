#include "update/update_hinweis.h"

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
    : QFrame(root->findChild<QWidget *>(u"hinweise"_s) ? root->findChild<QWidget *>(u"hinweise"_s)
                                                       : root)
    , download_url(daten.download_url)
{
    setObjectName(u"UpdateHinweis"_s);
    setFrameShape(QFrame::StyledPanel);
    setAccessibleName(ohne_symbol(u"🆕 Update verfügbar"_s));
    setFocusPolicy(Qt::NoFocus);
    auto *zeilen = new QVBoxLayout;
    zeilen->setSpacing(0);

    auto *kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    auto *neu = zeile(u"Neue Version verfügbar:"_s);
    neu->setFont(standard_schrift(12, true));
    auto *version = zeile(u"Version "_s + daten.neue_version);
    version->setFont(standard_schrift(11));
    kopf->addWidget(neu);
    kopf->addWidget(version);
    kopf->addStretch(1);
    zeilen->addLayout(kopf);
    QLabel *hinweis
        = zeile(daten.hinweis.isEmpty() ? u"Es liegt eine neue Version vor."_s : daten.hinweis);
    hinweis->setWordWrap(true);
    hinweis->setFixedWidth(380);
    // A long note is cut after three lines: the bar keeps its height.
    hinweis->setMaximumHeight(hinweis->fontMetrics().lineSpacing() * 3);
    zeilen->addWidget(hinweis);
    auto *frage = zeile(u"Möchtest du die neue Version jetzt herunterladen?"_s);
    frage->setFont(standard_schrift(10));
    frage->setContentsMargins(0, 4, 0, 0);
    zeilen->addWidget(frage);

    auto *knoepfe = new QVBoxLayout;
    knoepfe->setSpacing(4);
    auto *laden = new QPushButton(u"⬇️  Jetzt herunterladen"_s, this);
    auto *spaeter = new QPushButton(u"🔁  Später erinnern"_s, this);
    auto *schliessen = new QPushButton(u"❌  Schließen"_s, this);
    for (QPushButton *knopf : {laden, spaeter, schliessen}) {
        benenne_ohne_symbol(knopf);
        // Reached by Tab on purpose, never by a click or by itself.
        knopf->setFocusPolicy(Qt::TabFocus);
        knopf->setAutoDefault(false);
        knoepfe->addWidget(knopf);
    }

    auto *reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(12, 8, 12, 8);
    reihe->setSpacing(16);
    reihe->addLayout(zeilen, 1);
    reihe->addLayout(knoepfe);

    connect(laden, &QPushButton::clicked, this, &UpdateHinweis::open_download);
    connect(spaeter, &QPushButton::clicked, this, &UpdateHinweis::schliesse);
    connect(schliessen, &QPushButton::clicked, this, &UpdateHinweis::schliesse);

    // Above the screen, where the main window keeps room for it.
    QWidget *flaeche = parentWidget();
    if (auto *spalte = qobject_cast<QBoxLayout *>(flaeche->layout()))
        spalte->insertWidget(0, this);
    flaeche->show();
    show();
    // Read out by a screen reader, while the keys stay where they are.
    melde_neuen_text(this);
}

QLabel *UpdateHinweis::zeile(const QString &text)
{
    auto *label = new QLabel(text, this);
    // The version and the notes come from the server: never rendered as HTML.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void UpdateHinweis::schliesse()
{
    hide();
    QWidget *flaeche = parentWidget();
    const auto andere = flaeche->findChildren<UpdateHinweis *>(Qt::FindDirectChildrenOnly);
    if (flaeche->objectName() == u"hinweise"
        && std::none_of(
            andere.begin(), andere.end(), [](const UpdateHinweis *h) { return h->isVisible(); }))
        flaeche->hide();
    deleteLater();
}

void UpdateHinweis::open_download()
{
    schliesse();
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
