#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zensomat {

// Frage is the platform's yes/no box; JaNeinFenster the program's own small
// question window with "Ja" and "Nein".
enum class MeldungsArt { Information, Warnung, Fehler, Frage, JaNeinFenster };

// How a question ended; a box closed from its title bar counts as no.
enum class Antwort { Ja, Nein, Geschlossen };

// Every message box and question of the program goes through here, so tests
// can read and answer them without a real box on screen.
void zeige_meldung(QWidget *eltern, MeldungsArt art, const QString &titel, const QString &text);

// The error box every handler uses: titled "Fehler".
void zeige_fehler(QWidget *eltern, const QString &text);

// The platform's yes/no box; true only for "Ja". "Nein" has the focus and is
// the default, and Escape answers no.
bool frage(QWidget *eltern, const QString &titel, const QString &text);

// Takes the place of the boxes while set and gives the answer to questions
// (ignored for plain messages); an empty function restores the real boxes.
using Meldungsbeobachter = std::function<Antwort(MeldungsArt, const QString &, const QString &)>;
void setze_meldungsbeobachter(Meldungsbeobachter beobachter);

// For windows of the program's own that ask: the observer's answer when one is
// set, nothing otherwise.
std::optional<Antwort> beobachtete_antwort(
    MeldungsArt art, const QString &titel, const QString &text);

} // namespace zensomat
