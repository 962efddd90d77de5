#pragma once

#include "shell/main_view.h"
#include "testhilfe.h"
#include "ui/meldungen.h"
#include "ui/oeffnen.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Records every message box instead of showing it.
struct Meldung
{
    zensomat::MeldungsArt art;
    QString titel;
    QString text;
};

// The texts that labels in the window would render as HTML.
inline QStringList als_html_gezeigt(const QWidget *fenster)
{
    QStringList texte;
    for (const QLabel *label : fenster->findChildren<QLabel *>()) {
        if (label->textFormat() != Qt::PlainText && Qt::mightBeRichText(label->text()))
            texte << label->text();
    }
    return texte;
}

// A distribution window's table read cell by cell, one row per grade: the
// grade, its count and its share, as the columns headed "Note", "Anzahl"
// and "Prozent" show them.
inline QList<QStringList> spiegel_zellen(const QWidget *fenster)
{
    const auto *tabelle = fenster->findChild<QTableWidget *>(u"tabelle"_s);
    if (!tabelle || tabelle->columnCount() != 3)
        return {};
    for (int spalte = 0; spalte < 3; ++spalte) {
        const QTableWidgetItem *kopf = tabelle->horizontalHeaderItem(spalte);
        if (!kopf || kopf->text() != QStringList {u"Note"_s, u"Anzahl"_s, u"Prozent"_s}.at(spalte))
            return {};
    }
    QList<QStringList> zeilen;
    for (int zeile = 0; zeile < tabelle->rowCount(); ++zeile) {
        QStringList zellen;
        for (int spalte = 0; spalte < 3; ++spalte) {
            const QTableWidgetItem *zelle = tabelle->item(zeile, spalte);
            zellen << (zelle ? zelle->text() : QString());
        }
        zeilen << zellen;
    }
    return zeilen;
}

// A main window with its content area, the message boxes recorded, and a home
// folder of its own.
class MitHauptfenster : public MitTempHome
{
protected:
    void SetUp() override
    {
        MitTempHome::SetUp();
        zensomat::setze_meldungsbeobachter(
            [this](zensomat::MeldungsArt art, const QString &titel, const QString &text) {
                meldungen.append({art, titel, text});
                // A question nobody prepared an answer for is closed unanswered.
                return antworten.isEmpty() ? zensomat::Antwort::Geschlossen : antworten.takeFirst();
            });
        zensomat::setze_oeffnungsbeobachter([this](zensomat::OeffnenArt art, const QString &ziel) {
            geoeffnet.append({art, ziel});
        });
        root = std::make_unique<QMainWindow>();
        view = new zensomat::MainView(root.get());
        root->show();
        root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    }

    void TearDown() override
    {
        root.reset();
        zensomat::setze_meldungsbeobachter({});
        zensomat::setze_oeffnungsbeobachter({});
        MitTempHome::TearDown();
    }

    template<typename T = QWidget> T *finde(const QString &name) const
    {
        return root->findChild<T *>(name);
    }

    QPushButton *knopf(const QString &text) const
    {
        for (QPushButton *k : root->findChildren<QPushButton *>()) {
            if (k->text() == text)
                return k;
        }
        ADD_FAILURE() << "kein Knopf " << text.toStdString();
        return nullptr;
    }

    void klicke(const QString &text) { QTest::mouseClick(knopf(text), Qt::LeftButton); }

    static void tippe(QLineEdit *feld, const QString &text)
    {
        feld->setFocus();
        feld->selectAll();
        QTest::keyClick(feld, Qt::Key_Delete);
        QTest::keyClicks(feld, text);
    }

    void menue(const QString &eintrag)
    {
        for (QAction *aktion : knopf(u"📋 Übersicht"_s)->menu()->actions()) {
            if (aktion->text() == eintrag) {
                aktion->trigger();
                return;
            }
        }
        ADD_FAILURE() << "kein Menüeintrag " << eintrag.toStdString();
    }

    // The windows and dialogs open in the content area, newest last.
    template<typename T = QWidget> QList<T *> fenster(const QString &titel) const
    {
        QList<T *> gefunden;
        for (T *w : view->content->findChildren<T *>(Qt::FindDirectChildrenOnly)) {
            if (w->isWindow() && w->windowTitle() == titel)
                gefunden.append(w);
        }
        return gefunden;
    }

    std::unique_ptr<QMainWindow> root;
    zensomat::MainView *view = nullptr;
    QList<Meldung> meldungen;
    // The answers the next questions get, in order.
    QList<zensomat::Antwort> antworten;
    // What would have been handed to the desktop.
    QList<std::pair<zensomat::OeffnenArt, QString>> geoeffnet;
};
