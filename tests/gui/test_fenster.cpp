// What every window of the program shares: it fits a laptop's screen of
// 1366 × 768, keeps its size while the teacher works, lines up its fields and
// answers with the platform's button box.
#include "guihilfe.h"
#include "settings/speicherorte_dialog.h"
#include "ui/frage_fenster.h"
#include "update/update_hinweis.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QProxyStyle>
#include <QSet>
#include <QStyleFactory>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

constexpr int hoechstens_breit = 1200;
constexpr int hoechstens_hoch = 700;

// WCAG 2's relative luminance and contrast ratio; a colour with alpha is
// laid over the background first.
double leuchtdichte(const QColor &farbe)
{
    const auto kanal = [](double wert) {
        return wert <= 0.03928 ? wert / 12.92 : std::pow((wert + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanal(farbe.redF()) + 0.7152 * kanal(farbe.greenF())
        + 0.0722 * kanal(farbe.blueF());
}

double kontrast(const QColor &vorne, const QColor &hinten)
{
    const double a = vorne.alphaF();
    const QColor gemischt
        = QColor::fromRgbF(static_cast<float>(a * vorne.redF() + (1 - a) * hinten.redF()),
            static_cast<float>(a * vorne.greenF() + (1 - a) * hinten.greenF()),
            static_cast<float>(a * vorne.blueF() + (1 - a) * hinten.blueF()));
    const double l1 = leuchtdichte(gemischt);
    const double l2 = leuchtdichte(hinten);
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

} // namespace

class Fenster : public MitHauptfenster
{
protected:
    // Every window on screen now, checked against the laptop's limits; the
    // titles seen are noted.
    void pruefe_offene()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || qobject_cast<QMenu *>(w))
                continue;
            const QString name = w->windowTitle().isEmpty() ? w->objectName() : w->windowTitle();
            gesehen.insert(name);
            EXPECT_LE(w->width(), hoechstens_breit) << name.toStdString();
            EXPECT_LE(w->height(), hoechstens_hoch) << name.toStdString();
        }
    }

    // The window's size once its layout has settled.
    QSize groesse() const
    {
        for (int runde = 0; runde < 3; ++runde) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        return root->size();
    }

    QSet<QString> gesehen;
};

TEST_F(Fenster, JedesPasstAufEinenLaptop)
{
    pruefe_offene();
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    klicke(u"Punkteschlüssel"_s);
    tippe(finde<QLineEdit>(u"e_max"_s), u"35"_s); // with the key's footnote
    tippe(finde<QLineEdit>(u"e_punkte"_s), u"30"_s);
    klicke(u"Note berechnen"_s);
    klicke(u"Prozente ändern"_s);
    menue(u"📊  Notenspiegel anzeigen"_s);
    menue(u"🆕  Änderungen anzeigen"_s);
    pruefe_offene();

    // The update bar in the main window, above the screen; it takes height
    // but never width.
    const int breite = groesse().width();
    auto *hinweis = new UpdateHinweis(root.get(),
        {u"9.9.9"_s, u"Neu mit einer langen Liste von Änderungen. "_s.repeated(20),
            u"https://kreidora.de/z.deb"_s});
    groesse();
    ASSERT_TRUE(hinweis->isVisible());
    EXPECT_EQ(root->width(), breite);
    pruefe_offene();

    klicke(u"Diktat (Fehler)"_s);
    klicke(u"Note berechnen"_s);
    klicke(u"Notengrenzen"_s);
    menue(u"📊  Notenspiegel anzeigen"_s);
    open_speicherorte_dialog(root.get());
    groesse();
    pruefe_offene();
    hinweis->schliesse();
    // The own question window, measured while it waits for its answer.
    setze_meldungsbeobachter({});
    QTimer::singleShot(0, root.get(), [this] {
        pruefe_offene();
        if (auto *frage = root->findChild<QWidget *>(u"frage_ja_nein"_s))
            frage->close();
    });
    frage_ja_nein(root.get(), u"Endergebnis löschen"_s,
        u"Möchtest du wirklich die gesamte Tabelle löschen?\n\nAlle gespeicherten Noten gehen "
        "verloren!"_s);

    for (const QString &titel : {u"Punkteschlüssel"_s, u"Prozente ändern"_s, u"Notenspiegel"_s,
             u"📜 Änderungen (Changelog)"_s, u"Notengrenzen (Fehler)"_s,
             u"📊 Notenspiegel – Diktate"_s, u"Speicherorte festlegen"_s, u"Endergebnis löschen"_s})
        EXPECT_TRUE(gesehen.contains(titel)) << titel.toStdString() << " nicht gesehen";
}

// A mode switch keeps the window's width, and neither the grade's animation
// (the longest dictation text among them) nor the key's footnote moves its
// edges.
TEST_F(Fenster, BehaeltSeineGroesse)
{
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    const QSize punkte = groesse();
    klicke(u"Punkteschlüssel"_s);
    auto *tafel = finde<QGroupBox>(u"punkteschluessel"_s);
    groesse();
    const QSize tafel_vorher = tafel->size();
    for (const QString &maximum : {u"35"_s, u"viel"_s, u"120"_s, u"7,5"_s}) {
        tippe(finde<QLineEdit>(u"e_max"_s), maximum); // the footnote comes and goes
        groesse();
        EXPECT_EQ(tafel->size(), tafel_vorher) << maximum.toStdString();
    }
    EXPECT_EQ(groesse(), punkte);

    klicke(u"Diktat (Fehler)"_s);
    const QSize diktat = groesse();
    EXPECT_EQ(diktat.width(), punkte.width());

    tippe(finde<QLineEdit>(u"e_fehler"_s), u"16,5"_s);
    klicke(u"Note berechnen"_s);
    auto *note = finde<QLabel>(u"lbl_note"_s);
    ASSERT_EQ(note->text(), u"ungenügend (6)  –  16.5 Fehler"_s);
    QSet<int> groessen;
    QList<QSize> fenstergroessen;
    // Every step of the animation, until it rests at 22 pt again.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            groessen.insert(note->font().pointSize());
            fenstergroessen.append(groesse());
            return groessen.size() > 1 && note->font().pointSize() == 22;
        },
        3000));
    EXPECT_GT(groessen.size(), 2);
    for (const QSize &groesse : fenstergroessen)
        EXPECT_EQ(groesse, diktat);
}

// Within one input frame every field starts at the same left edge.
TEST_F(Fenster, FelderStehenInEinerLinie)
{
    for (const QString &modus : {u"Lernzielkontrolle (Punkte)"_s, u"Diktat (Fehler)"_s}) {
        SCOPED_TRACE(modus.toStdString());
        klicke(modus);
        groesse();
        QList<int> links;
        for (QWidget *feld : view->content->findChildren<QWidget *>()) {
            if ((qobject_cast<QLineEdit *>(feld) || qobject_cast<QComboBox *>(feld))
                && feld->isVisible())
                links << feld->mapTo(root.get(), QPoint(0, 0)).x();
        }
        ASSERT_GE(links.size(), 4);
        for (const int x : links)
            EXPECT_EQ(x, links.first());
    }
}

// A theme that gives dialog buttons icons, as a plain X11 session does (the
// offscreen platform does not).
class MitSymbolen : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hinweis, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *antwort) const override
    {
        return hinweis == SH_DialogButtonBox_ButtonsHaveIcons
            ? 1
            : QProxyStyle::styleHint(hinweis, option, widget, antwort);
    }
};

// Every dialog and question answers through Qt's button box, in the
// platform's order and without icons, as the message boxes do.
TEST_F(Fenster, AntwortenStehenInDerKnopfleiste)
{
    QApplication::setStyle(new MitSymbolen(QStyleFactory::create(u"Fusion"_s)));
    struct Zurueck
    {
        ~Zurueck() { QApplication::setStyle(QStyleFactory::create(u"Fusion"_s)); }
    } zurueck;
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    klicke(u"Prozente ändern"_s);
    klicke(u"Diktat (Fehler)"_s);
    klicke(u"Notengrenzen"_s);
    open_speicherorte_dialog(root.get());
    QStringList geprueft;
    const auto pruefe = [&](QWidget *fenster) {
        geprueft << fenster->windowTitle();
        const auto leisten = fenster->findChildren<QDialogButtonBox *>();
        ASSERT_EQ(leisten.size(), 1) << fenster->windowTitle().toStdString();
        for (QAbstractButton *k : leisten[0]->buttons())
            EXPECT_TRUE(k->icon().isNull()) << k->text().toStdString();
    };
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowModality() == Qt::ApplicationModal)
            pruefe(w);
    }
    EXPECT_EQ(geprueft.size(), 2); // the screen's dialog went with the switch

    setze_meldungsbeobachter({});
    QTimer::singleShot(0, root.get(), [&] {
        auto *frage = root->findChild<QWidget *>(u"frage_ja_nein"_s);
        ASSERT_NE(frage, nullptr);
        pruefe(frage);
        frage->close();
    });
    frage_ja_nein(root.get(), u"Titel"_s, u"Wirklich?"_s);
    EXPECT_EQ(geprueft.size(), 3);

    // The input question is Qt's own dialog; its buttons lose their icons.
    QTimer::singleShot(0, root.get(), [&] {
        QWidget *eingabe = QApplication::activeModalWidget();
        ASSERT_NE(eingabe, nullptr);
        pruefe(eingabe);
        eingabe->close();
    });
    EXPECT_EQ(frage_eingabe(root.get(), u"Linear"_s, u"Ab wie viel Prozent?"_s), std::nullopt);
    EXPECT_EQ(geprueft.size(), 4);
}

// Every text on screen stands out from its background by 4.5:1; large text
// (18 pt, or 14 pt bold: the grade) by 3:1. Disabled buttons are exempt.
TEST_F(Fenster, JederTextHebtSichAb)
{
    QStringList zu_blass;
    const auto pruefe = [&] {
        groesse();
        for (QWidget *fenster : QApplication::topLevelWidgets()) {
            if (!fenster->isVisible() || qobject_cast<QMenu *>(fenster))
                continue;
            for (QWidget *w : fenster->findChildren<QWidget *>()) {
                if (!w->isVisible() || !w->isEnabled())
                    continue;
                const QPalette &p = w->palette();
                const auto miss = [&](const QString &was, const QColor &vorne, const QColor &hinten,
                                      double mindestens) {
                    const double wert = kontrast(vorne, hinten);
                    if (wert < mindestens)
                        zu_blass << u"%1 „%2“: %3:1"_s.arg(
                            QString::fromLatin1(w->metaObject()->className()), was,
                            QString::number(wert, 'f', 2));
                };
                if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty()) {
                    const QFont &f = label->font();
                    const bool gross = f.pointSizeF() >= 18 || (f.bold() && f.pointSizeF() >= 14);
                    miss(label->text(), p.color(label->foregroundRole()), p.color(QPalette::Window),
                        gross ? 3.0 : 4.5);
                } else if (auto *feld = qobject_cast<QLineEdit *>(w)) {
                    miss(feld->objectName(), p.color(QPalette::Text), p.color(QPalette::Base), 4.5);
                } else if (auto *liste = qobject_cast<QComboBox *>(w)) {
                    if (!liste->placeholderText().isEmpty())
                        miss(liste->placeholderText(), p.color(QPalette::PlaceholderText),
                            p.color(QPalette::Button), 4.5);
                    miss(liste->currentText(), p.color(QPalette::ButtonText),
                        p.color(QPalette::Button), 4.5);
                } else if (auto *knopf = qobject_cast<QPushButton *>(w)) {
                    miss(knopf->text(), p.color(QPalette::ButtonText), p.color(QPalette::Button),
                        4.5);
                }
            }
        }
    };
    pruefe();
    klicke(u"Lernzielkontrolle (Punkte)"_s);
    klicke(u"Punkteschlüssel"_s);
    pruefe(); // before the first grade
    tippe(finde<QLineEdit>(u"e_max"_s), u"35"_s);
    tippe(finde<QLineEdit>(u"e_punkte"_s), u"20"_s); // grade 4: amber, large
    klicke(u"Note berechnen"_s);
    auto *note = finde<QLabel>(u"lbl_note"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return note->font().pointSize() != 22; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return note->font().pointSize() == 22; }, 3000));
    klicke(u"Prozente ändern"_s); // the preset list with its placeholder
    pruefe();
    klicke(u"Diktat (Fehler)"_s);
    klicke(u"Notengrenzen"_s);
    open_speicherorte_dialog(root.get());
    pruefe();
    EXPECT_TRUE(zu_blass.isEmpty()) << zu_blass.join(u'\n').toStdString();
}
