#pragma once

#include <QString>

#include <functional>

class QUrl;

namespace zensomat {

// Everything the program hands to the desktop goes through here, so tests
// record what would be opened and no viewer or mail program starts.
enum class OeffnenArt { Datei, Adresse };

// Opens an existing file with its default application: the Windows shell's
// default action, "open" on macOS, "xdg-open" elsewhere (started without a
// shell, with the path as its one argument, waited for; its exit status is not
// looked at). Throws a Fehler when the program cannot be started.
void oeffne_datei(const QString &pfad);

// Hands a web or mailto address to the user's default handler, exactly as
// encoded; true when the desktop took it.
bool oeffne_adresse(const QUrl &adresse);

// Takes the place of the desktop while set: gets the path, or the address in
// its encoded form, and may throw a Fehler to stand for a failed opener. An
// empty function restores the desktop.
using Oeffnungsbeobachter = std::function<void(OeffnenArt, const QString &)>;
void setze_oeffnungsbeobachter(Oeffnungsbeobachter beobachter);

} // namespace zensomat
