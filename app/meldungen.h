#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zensomat {

enum class MeldungsArt { Information, Warnung, Fehler };

// Every message box of the program goes through here, so tests can read and
// answer them without a real box on screen.
void zeige_meldung(QWidget *eltern, MeldungsArt art, const QString &titel, const QString &text);

// The error box every handler uses: titled "Fehler".
void zeige_fehler(QWidget *eltern, const QString &text);

// Takes the place of the message boxes while set; an empty function restores
// the real boxes.
using Meldungsbeobachter = std::function<void(MeldungsArt, const QString &, const QString &)>;
void setze_meldungsbeobachter(Meldungsbeobachter beobachter);

} // namespace zensomat
