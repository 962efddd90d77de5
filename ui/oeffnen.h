#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;
class QUrl;

namespace zensomat {

// Everything the program hands to the desktop goes through here, so tests
// record what would be opened and no viewer or mail program starts.
enum class OeffnenArt { Datei, Adresse };

// Told once the opener has ended: nothing when it succeeded, else the reason
// in German, naming the file or address.
using Oeffnungsende = std::function<void(const std::optional<QString> &fehler)>;

// Opens an existing file with its default application: the Windows shell's
// default action, "open" on macOS, "xdg-open" elsewhere (started without a
// shell, with the path as its one argument). Returns at once: a desktop
// without a file manager runs the viewer inside "xdg-open", and the window
// must not wait for it. `ende` runs on the GUI thread when the opener has
// ended, or could not start, and not at all once `kontext` is gone.
void oeffne_datei(const QString &pfad, QObject *kontext, const Oeffnungsende &ende);

// The same for a web or mailto address, exactly as encoded.
void oeffne_adresse(const QUrl &adresse, QObject *kontext, const Oeffnungsende &ende);

// Hands a web or mailto address to the user's default handler and does not
// wait; true when the desktop took it.
bool oeffne_adresse(const QUrl &adresse);

// Takes the place of the desktop while set: gets the path, or the address in
// its encoded form, and may throw a Fehler to stand for a failed opener. An
// empty function restores the desktop.
using Oeffnungsbeobachter = std::function<void(OeffnenArt, const QString &)>;
void setze_oeffnungsbeobachter(Oeffnungsbeobachter beobachter);

} // namespace zensomat
