// The real question box and the real opener, which every other test replaces
// by its observer.
#include "common/fehler.h"
#include "guihilfe.h"
#include "ui/meldungen.h"
#include "ui/oeffnen.h"
#include "ui/uebersetzung.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace zensomat;

namespace {

// Copies of what the box showed, since the box has closed by the time the test compares them.
// vorgabe stays empty when the box has no default button.
struct Beobachtet
{
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QString vorgabe;
};

// Answers the next question box by clicking the button with this text once
// it is on screen, and notes what the box showed.
void klicke_im_kasten(const QString &knopftext, Beobachtet &beobachtet)
{
    // The question blocks its caller, so the click has to be arranged beforehand. The timer
    // belongs to the application and outlives this function; the box's own event loop then lets it
    // fire.
    auto *uhr = new QTimer(qApp);
    QObject::connect(uhr, &QTimer::timeout, uhr, [uhr, knopftext, &beobachtet] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // No box yet: return and look again at the next tick, 10 ms later.
        if (!box || !box->isVisible())
            return;
        // Read everything before clicking, because the click ends the box. beobachtet is held by
        // reference and must still exist when the timer fires.
        beobachtet = {box->text(), box->textFormat(),
            box->defaultButton() ? box->defaultButton()->text() : QString()};
        for (QAbstractButton *knopf : box->buttons()) {
            if (knopf->text() == knopftext)
                QTest::mouseClick(knopf, Qt::LeftButton);
        }
        // The timer is still sending its signal here, so its deletion waits for the event loop.
        uhr->deleteLater();
    });
    uhr->start(10);
}

} // namespace

TEST(EchterFragekasten, NurJaStimmtZuUndNeinIstVorgabe)
{
    // Tags and an ampersand in the question: with the plain text format checked below they appear
    // as typed, not as bold print.
    const QString text = u"<b>Journal</b> „/tmp/a&b.csv“ löschen?"_s;
    for (const auto &[knopf, erwartet] :
        {std::pair {u"Ja"_s, true}, std::pair {u"Nein"_s, false}}) {
        SCOPED_TRACE(knopf.toStdString());
        Beobachtet beobachtet;
        klicke_im_kasten(knopf, beobachtet);
        EXPECT_EQ(frage(nullptr, u"Löschen"_s, text), erwartet);
        EXPECT_EQ(beobachtet.text, text);
        EXPECT_EQ(beobachtet.format, Qt::PlainText);
        EXPECT_EQ(beobachtet.vorgabe, u"Nein"_s);
    }
}

// What the opener told when it ended, once it has.
struct Ende
{
    bool da = false;
    std::optional<QString> fehler;

    // The callback keeps a pointer to this object, so an Ende must stay in place until the opener
    // has ended.
    zensomat::Oeffnungsende rueckruf()
    {
        return [this](const std::optional<QString> &f) {
            da = true;
            fehler = f;
        };
    }
};

TEST(EchterOeffner, OhneXdgOpenSagtErWasFehlt)
{
    StellvertretenderOeffner oeffner("exit 0");
    qputenv("PATH", "");
    QObject kontext;
    Ende ende;
    oeffne_datei(u"/tmp/gesamt_export.pdf"_s, &kontext, ende.rueckruf());
    // Checked without waiting: a missing program is told before oeffne_datei returns.
    ASSERT_TRUE(ende.da);
    EXPECT_EQ(ende.fehler,
        u"„xdg-open“ wurde nicht gefunden. Zum Öffnen von Dateien bitte das Paket "
        u"„xdg-utils“ installieren (sudo apt install xdg-utils)."_s);
}

// An xdg-open that is there but cannot be started (its interpreter is
// missing) is reported as well.
TEST(EchterOeffner, NichtStartbaresXdgOpenWirdGemeldet)
{
    StellvertretenderOeffner oeffner("exit 0");
    // WriteOnly empties an existing script but leaves its permissions, so it still counts as
    // executable and fails only when started.
    QFile skript(oeffner.datei(u"xdg-open"_s));
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    skript.write("#!/gibt/es/nicht\n");
    skript.close();
    QObject kontext;
    Ende ende;
    oeffne_datei(oeffner.datei(u"gesamt_export.pdf"_s), &kontext, ende.rueckruf());
    QTRY_VERIFY_WITH_TIMEOUT(ende.da, 5000);
    ASSERT_TRUE(ende.fehler.has_value());
    // The words after the colon come from the failed start and are left open.
    EXPECT_TRUE(ende.fehler->startsWith(u"„xdg-open“ konnte nicht gestartet werden: "_s))
        << ende.fehler->toStdString();
}

TEST(EchterOeffner, GibtDenPfadAlsEinArgumentWeiter)
{
    // Writes its arguments one to a line into a file beside itself; a path split at its spaces
    // would give several lines.
    StellvertretenderOeffner oeffner("printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/argumente\"");
    // Blanks, a semicolon and a command substitution: a shell in between would split or run this
    // name, and the line compared below would differ.
    const QString ziel = oeffner.datei(u"Noten 7b; $(rm -rf ~).pdf"_s);
    QObject kontext;
    Ende ende;
    oeffne_datei(ziel, &kontext, ende.rueckruf());
    QTRY_VERIFY_WITH_TIMEOUT(ende.da, 5000);
    EXPECT_EQ(ende.fehler, std::nullopt);
    QFile aufgerufen(oeffner.datei(u"argumente"_s));
    ASSERT_TRUE(aufgerufen.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(aufgerufen.readAll()), ziel + u"\n"_s);
}

// xdg-open's documented failures, each told with the path.
TEST(EchterOeffner, EinFehlschlagNenntDenPfadUndDenGrund)
{
    // Script body and the message it must lead to. The last body kills its own shell, so that run
    // ends by a signal and has no exit code to report.
    const struct
    {
        QByteArray rumpf;
        QString grund;
    } faelle[] = {
        {"exit 2", u"„/tmp/a b.csv“ wurde nicht gefunden."_s},
        {"exit 3", u"Zum Öffnen von „/tmp/a b.csv“ fehlt ein Programm, das „xdg-open“ braucht."_s},
        {"exit 4", u"Für „/tmp/a b.csv“ ist kein Programm zum Öffnen eingerichtet."_s},
        {"exit 9", u"„/tmp/a b.csv“ konnte nicht geöffnet werden („xdg-open“ endete mit 9)."_s},
        {"kill -9 $$",
            u"„/tmp/a b.csv“ konnte nicht geöffnet werden: „xdg-open“ wurde abgebrochen."_s},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.rumpf.toStdString());
        StellvertretenderOeffner oeffner(fall.rumpf);
        QObject kontext;
        Ende ende;
        oeffne_datei(u"/tmp/a b.csv"_s, &kontext, ende.rueckruf());
        QTRY_VERIFY_WITH_TIMEOUT(ende.da, 5000);
        EXPECT_EQ(ende.fehler, fall.grund);
    }
}

// The toolkit's own texts are German too, whatever the system's language.
TEST(QtAufDeutsch, DasKontextmenueEinesFeldes)
{
    // Loaded before the menu is made, because its texts are translated at that moment.
    ASSERT_TRUE(lade_qt_uebersetzung());
    QLineEdit feld(u"Jörg"_s);
    // Qt hands this menu over to the caller, who has to delete it.
    const std::unique_ptr<QMenu> menue(feld.createStandardContextMenu());
    QStringList texte;
    for (const QAction *aktion : menue->actions()) {
        // Separators have no text to compare. From the others the shortcut after the tab and the
        // mnemonic mark are cut, so "&Kopieren\tStrg+C" would become "Kopieren".
        if (!aktion->isSeparator())
            texte << aktion->text().section(u'\t', 0, 0).remove(u'&');
    }
    EXPECT_EQ(texte,
        QStringList({u"Rückgängig"_s, u"Wiederherstellen"_s, u"Ausschneiden"_s, u"Kopieren"_s,
            u"Einfügen"_s, u"Löschen"_s, u"Alles auswählen"_s}));
    // The other tests see the toolkit as it starts.
    qDeleteAll(qApp->findChildren<QTranslator *>());
}
