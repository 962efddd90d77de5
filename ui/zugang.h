#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

class QWidget;

namespace zensomat {

// What a screen reader is told beyond what Qt's widgets say by themselves.

// The words of a caption without the symbol in front ("📋 Übersicht" gives
// "Übersicht"): a symbol would be read aloud by its Unicode name.
QString ohne_symbol(const QString &text);

// Names a control by its caption without the symbol; the visible text stays.
void benenne_ohne_symbol(QWidget *knopf_oder_menue);

// A window of the program's own (a QWidget with Qt::Dialog or Qt::Window, not
// a QDialog) is announced with `rolle` (Dialog or AlertMessage) instead of as
// a plain filler; `beschreibung` is read after its title, for a question its
// text.
void setze_fensterrolle(
    QWidget *fenster, QAccessible::Role rolle, const QString &beschreibung = QString());

// Tells the screen reader that the text of `anzeige` changed, as an alert, so
// it is read even though the focus stays in a field.
void melde_neuen_text(QWidget *anzeige);

// Without a screen reader Qt drops these events; while a function is set it
// hears every announcement with the name read out (tests). An empty function
// removes it.
using Ansagebeobachter = std::function<void(QWidget *anzeige, const QString &name)>;
void setze_ansagebeobachter(Ansagebeobachter beobachter);

} // namespace zensomat
