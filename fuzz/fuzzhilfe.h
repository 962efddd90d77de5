#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

// The fuzzer's bytes as a QByteArray that owns a copy, so a read past the end
// shows as a heap overflow.
inline QByteArray fuzz_bytes(const uint8_t *daten, size_t groesse)
{
    return QByteArray(reinterpret_cast<const char *>(daten), static_cast<qsizetype>(groesse));
}

// A property the parser promised does not hold: libFuzzer records the input.
#define FUZZ_PRUEFE(bedingung)                                                                     \
    do {                                                                                           \
        if (!(bedingung))                                                                          \
            std::abort();                                                                          \
    } while (false)

// For loaders that take a path: one file in a folder of the run's own.
inline QString fuzz_datei(const QByteArray &inhalt)
{
    static QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath(QStringLiteral("eingabe"));
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
        std::abort();
    return pfad;
}
