#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

namespace zensomat {

// The update file's text: UTF-8 with one leading byte order mark dropped, or
// Latin-1 when the bytes are not valid UTF-8.
QString dekodiere_update(const QByteArray &daten);

// The key = value lines of the update file. Lines end at LF, CR LF, CR and the
// other line separators (VT, FF, FS, GS, RS, NEL, U+2028, U+2029); a line
// without "=" is skipped; only the first "=" splits; key and value are
// trimmed and leading U+FEFF dropped from the key; a later key wins.
QHash<QString, QString> lies_update_text(const QString &text);

// What the update file offers, each value trimmed; empty when missing.
struct UpdateDaten
{
    QString neue_version;
    QString hinweis;
    QString download_url;
};
UpdateDaten update_daten(const QByteArray &daten);

enum class UpdateEntscheidung { KeineVersion, Aktuell, Anzeigen };

// Any version text other than the program's own, character for character,
// is offered: an older one as well.
UpdateEntscheidung entscheide_update(const QString &neue_version, QStringView version);

// The text in quotes as the log writes it: single quotes, or double quotes
// when it holds a single quote and no double quote; backslash, the enclosing
// quote and non-printable characters escaped ('1.6.1', 'a\tb').
QString zitiert(const QString &text);

} // namespace zensomat
