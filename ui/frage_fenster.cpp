#include "ui/frage_fenster.h"

#include "ui/meldungen.h"
#include "ui/modales_fenster.h"
#include "ui/stil.h"
#include "ui/zugang.h"

#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// The question's symbol and its text.
QHBoxLayout *fragezeile(QWidget *fenster, const QString &titel, const QString &text)
{
    auto *frage_text = new QLabel(text, fenster);
    // The question names files and folders: never HTML.
    frage_text->setTextFormat(Qt::PlainText);
    frage_text->setWordWrap(true);
    frage_text->setContentsMargins(12, 12, 12, 12);
    // Lines wrap at 320 px of text; a shorter question keeps its own width,
    // and the title is never cut.
    constexpr int rand = 24;
    const int text_breite = frage_text->fontMetrics()
                                .boundingRect(QRect(0, 0, 320, 10000), Qt::TextWordWrap, text)
                                .width();
    const int breite = std::max(text_breite + rand, titelbreite(titel));
    frage_text->setMinimumWidth(breite);
    frage_text->setMaximumWidth(std::max(320 + rand, breite));
    // The question mark of the platform's question box, so both kinds of
    // question look alike.
    auto *symbol = new QLabel(fenster);
    symbol->setPixmap(fenster->style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32));
    symbol->setContentsMargins(12, 12, 0, 12);
    symbol->setAccessibleName(u"Frage"_s);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(symbol, 0, Qt::AlignTop);
    zeile->addWidget(frage_text, 1);
    return zeile;
}

} // namespace

bool frage_ja_nein(QWidget *eltern, const QString &titel, const QString &text)
{
    if (const auto antwort = beobachtete_antwort(MeldungsArt::JaNeinFenster, titel, text))
        return *antwort == Antwort::Ja;

    QWidget *hauptfenster = eltern ? eltern->window() : nullptr;
    QPointer<QWidget> fenster = new QWidget(hauptfenster, Qt::Dialog);
    fenster->setObjectName(u"frage_ja_nein"_s);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setWindowModality(Qt::ApplicationModal);
    fenster->setWindowTitle(titel);
    setze_fensterrolle(fenster, QAccessible::AlertMessage, text);
    auto *raster = new QGridLayout(fenster);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setSizeConstraint(QLayout::SetFixedSize);

    raster->addLayout(fragezeile(fenster, titel, text), 0, 0, 1, 2);

    bool ja = false;
    QEventLoop schleife;
    const auto knopf = [&](const QString &beschriftung, int spalte, bool antwort) -> QPushButton * {
        auto *k = new QPushButton(beschriftung, fenster);
        k->setFixedWidth(k->fontMetrics().averageCharWidth() * 10 + 16);
        auto *zelle = new QVBoxLayout;
        zelle->setContentsMargins(10, 0, 10, 10);
        zelle->addWidget(k);
        raster->addLayout(zelle, 1, spalte);
        QObject::connect(k, &QPushButton::clicked, fenster, [&ja, antwort, &fenster] {
            ja = antwort;
            fenster->close();
        });
        return k;
    };
    knopf(u"Ja"_s, 0, true);
    // The question deletes: a blank, Return or Escape typed without looking
    // answers no.
    QPushButton *nein = knopf(u"Nein"_s, 1, false);
    nein->setDefault(true);
    nein->setFocus();
    schliesse_mit_escape(fenster);

    // Closing from the title bar leaves the answer at no.
    QObject::connect(fenster, &QObject::destroyed, &schleife, &QEventLoop::quit);
    fenster->show();
    schleife.exec();
    return ja;
}

} // namespace zensomat
