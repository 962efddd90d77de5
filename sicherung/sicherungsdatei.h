#pragma once

// The backup file: a versioned head and the content sealed with libsodium
// (key from the password by Argon2id, content in chunks of the secret
// stream). The layout is described in docs/sicherungsdatei.md; this module
// is the only one that reads or writes it.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace zensomat {

// The first line of every backup, and the format this program writes.
inline constexpr QByteArrayView SICHERUNG_MAGIE = "ZENSOMAT-SICHERUNG\n";
inline constexpr int SICHERUNG_FORMAT = 1;
// Plain bytes per chunk of the secret stream.
inline constexpr qsizetype SICHERUNG_STUECK = qsizetype {64} * 1024;
// The head's length, where the head's limits start, and the bytes a full
// chunk takes in the file (its length field and libsodium's 17 added bytes).
inline constexpr qsizetype SICHERUNG_KOPF_BYTES = 77;
inline constexpr qsizetype SICHERUNG_GRENZEN_STELLE = SICHERUNG_MAGIE.size() + 2;
inline constexpr qsizetype SICHERUNG_STUECK_BYTES = 4 + SICHERUNG_STUECK + 17;
// Far above a school year's data; a larger file is refused before reading.
inline constexpr qint64 SICHERUNG_MAX_BYTES = qint64 {1} << 30;

// The cost of the key derivation, stored in the head.
struct Argon2Grenzen
{
    std::uint64_t rechenschritte;
    std::size_t speicher; // bytes
};

// What the program uses: libsodium's "moderate" limits (3 passes, 256 MiB).
Argon2Grenzen programm_grenzen();
// The smallest limits libsodium allows; only for tests.
Argon2Grenzen kleinste_grenzen();

// One file of a backup under its name in the backup (see sicherung.h).
struct GesicherteDatei
{
    QString name;
    QByteArray inhalt;
    QDateTime geaendert; // UTC
    bool operator==(const GesicherteDatei &) const = default;
};

// The whole backup file for the files. The password is UTF-8; no copy of it
// or of the key stays in memory. Throws a Fehler (no memory for the key
// derivation, content over SICHERUNG_MAX_BYTES).
QByteArray verschluessele(
    const QList<GesicherteDatei> &dateien, QByteArrayView passwort, Argon2Grenzen grenzen);

// The files of a backup file. Every chunk is checked before anything is
// returned: a file of another format, with a wrong password, changed or cut
// short anywhere, or with bytes after its end, throws a Fehler that says so.
QList<GesicherteDatei> entschluessele(QByteArrayView daten, QByteArrayView passwort);

// Overwrites a password or other secret before its memory is given back.
void wische(QByteArray &geheim);

} // namespace zensomat
