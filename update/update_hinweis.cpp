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
#include <QPainter>
#include <QPushButton>
#include <QSizePolicy>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// A line of plain text that asks for its whole width but is cut with "…"
// where the bar is too narrow for it: the bar never widens the window. The
// whole text stays the label's, in the tooltip and for the screen reader.
class EinzeiligerText : public QLabel
{
public:
    EinzeiligerText(const QString &text, QWidget *eltern)
        : QLabel(text, eltern)
    {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setToolTip(text);
    }

    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(eine_zeile()) + 1, fontMetrics().height()};
    }
    QSize minimumSizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(u"…"_s), fontMetrics().height()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter maler(this);
        maler.setPen(palette().color(foregroundRole()));
        maler.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter,
            fontMetrics().elidedText(eine_zeile(), Qt::ElideRight, contentsRect().width()));
    }

private:
    QString eine_zeile() const { return text().simplified(); }
};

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
    // Two lines, so the bar costs the window little height: the version and
    // the server's note above, the question and the buttons below. The texts
    // give way to the buttons where the window is narrow.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    auto *neu = zeile(u"Neue Version verfügbar:"_s);
    neu->setFont(standard_schrift(10, true));
    kopf->addWidget(neu);
    kopf->addWidget(zeile(u"Version "_s + daten.neue_version));
    const QString text
        = daten.hinweis.isEmpty() ? u"Es liegt eine neue Version vor."_s : daten.hinweis;
    auto *hinweis = new EinzeiligerText(text, this);
    hinweis->setAccessibleDescription(text);
    kopf->addWidget(hinweis, 1);

    auto *unten = new QHBoxLayout;
    unten->setSpacing(6);
    auto *frage = new EinzeiligerText(u"Möchtest du die neue Version jetzt herunterladen?"_s, this);
    frage->setFont(standard_schrift(9));
    unten->addWidget(frage, 1);
    auto *laden = new QPushButton(u"⬇️  Jetzt herunterladen"_s, this);
    auto *spaeter = new QPushButton(u"🔁  Später erinnern"_s, this);
    auto *schliessen = new QPushButton(u"❌  Schließen"_s, this);
    for (QPushButton *knopf : {laden, spaeter, schliessen}) {
        benenne_ohne_symbol(knopf);
        // Reached by Tab on purpose, never by a click or by itself.
        knopf->setFocusPolicy(Qt::TabFocus);
        knopf->setAutoDefault(false);
        unten->addWidget(knopf);
    }

    auto *zeilen = new QVBoxLayout(this);
    zeilen->setContentsMargins(8, 4, 8, 4);
    zeilen->setSpacing(2);
    zeilen->addLayout(kopf);
    zeilen->addLayout(unten);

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
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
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
