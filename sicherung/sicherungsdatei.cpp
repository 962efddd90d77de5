/*
 * Turns a list of files into one password-protected byte sequence and back, using libsodium.
 * verschluessele packs the files into a plain content, derives a key from password and salt, and
 * seals the content in chunks behind a readable head. entschluessele goes the opposite way: it
 * checks the head, derives the same key from the values stored there, opens the chunks in order
 * and only then takes the content apart. Failures on either path are thrown as a Fehler, and no
 * partial result is returned.
 */
#include "sicherung/sicherungsdatei.h"

#include "common/fehler.h"

#include <QtEndian>

#include <sodium.h>

#include <array>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

constexpr qsizetype ZAHL_BYTES = 8;
constexpr qsizetype KOPF_BYTES = SICHERUNG_KOPF_BYTES;
// Ties the size fixed in the header to the fields written: two 8-byte limits, the salt and the
// stream header. A changed field stops the build here instead of shifting every later offset.
static_assert(KOPF_BYTES
    == SICHERUNG_GRENZEN_STELLE + 2 * ZAHL_BYTES + crypto_pwhash_SALTBYTES
        + crypto_secretstream_xchacha20poly1305_HEADERBYTES);
constexpr qsizetype LAENGE_BYTES = 4;
static_assert(SICHERUNG_STUECK_BYTES
    == LAENGE_BYTES + SICHERUNG_STUECK + crypto_secretstream_xchacha20poly1305_ABYTES);
constexpr qsizetype MAX_DATEIEN = 10000;
// What a head may ask of the key derivation before it is refused: a changed
// head must not make the program spend minutes or gigabytes.
constexpr std::uint64_t MAX_RECHENSCHRITTE = 16;
// 2^30 bytes, which is 1 GiB.
constexpr std::size_t MAX_SPEICHER = std::size_t {1} << 30;

void bereite_sodium_vor()
{
    // sodium_init may be called again and then returns 1, so only a negative value is a failure.
    if (sodium_init() < 0)
        throw Fehler(u"Die Verschlüsselungsbibliothek konnte nicht gestartet werden."_s);
}

// The derived key and the stream state, wiped however the scope is left.
struct Geheimnis
{
    std::array<unsigned char, crypto_secretstream_xchacha20poly1305_KEYBYTES> schluessel {};
    crypto_secretstream_xchacha20poly1305_state zustand {};
    Geheimnis() = default;
    // Not copyable, so the key and the stream state stay in the one place that the destructor
    // wipes.
    Geheimnis(const Geheimnis &) = delete;
    Geheimnis &operator=(const Geheimnis &) = delete;
    ~Geheimnis()
    {
        sodium_memzero(schluessel.data(), schluessel.size());
        sodium_memzero(&zustand, sizeof zustand);
    }
};

void leite_ab(
    Geheimnis &geheimnis, QByteArrayView passwort, const unsigned char *salz, Argon2Grenzen grenzen)
{
    // The same password, salt and limits give the same key, which is why salt and limits are
    // stored in the head. The shift by 20 turns bytes into MiB: 268435456 becomes 256.
    if (crypto_pwhash(geheimnis.schluessel.data(), geheimnis.schluessel.size(),
            passwort.constData(), static_cast<unsigned long long>(passwort.size()), salz,
            grenzen.rechenschritte, grenzen.speicher, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw Fehler(u"Für die Schlüsselableitung fehlt der Arbeitsspeicher (%1 MiB)."_s.arg(
            grenzen.speicher >> 20));
}

void haenge_zahl_an(QByteArray &ziel, quint64 zahl, qsizetype bytes)
{
    // Little-endian puts the low bytes first, so the first `bytes` of the buffer hold the number:
    // 300 in two bytes becomes 2C 01. The value must fit into that width, and `bytes` may be at
    // most 8.
    std::array<char, ZAHL_BYTES> puffer {};
    qToLittleEndian(zahl, puffer.data());
    ziel.append(puffer.data(), bytes);
}

// Reads the plain content step by step; every length is checked against what
// is left.
class Leser
{
public:
    explicit Leser(QByteArrayView daten)
        : m_daten(daten)
    { }

    quint64 zahl(qsizetype bytes)
    {
        const QByteArrayView teil = stueck(bytes);
        // Bytes that were not stored stay zero and are the high ones: 2C 01 gives 300 again.
        std::array<uchar, ZAHL_BYTES> puffer {};
        std::copy(teil.begin(), teil.end(), puffer.begin());
        return qFromLittleEndian<quint64>(puffer.data());
    }

    QByteArrayView stueck(qsizetype bytes)
    {
        // Comparing with the rest avoids the sum m_stelle + bytes, which a huge length could
        // overflow. On failure the position stays where it was. The result is a view, so the data
        // must outlive it.
        if (bytes < 0 || bytes > m_daten.size() - m_stelle)
            throw kaputt();
        const QByteArrayView teil = m_daten.sliced(m_stelle, bytes);
        m_stelle += bytes;
        return teil;
    }

    bool am_ende() const { return m_stelle == m_daten.size(); }

    static Fehler kaputt()
    {
        return Fehler(u"Der Inhalt der Sicherung ist unvollständig oder fehlerhaft."_s);
    }

private:
    QByteArrayView m_daten;
    qsizetype m_stelle = 0;
};

QByteArray inhalt_von(const QList<GesicherteDatei> &dateien)
{
    // Layout: the count in 4 bytes, then for each file the name's length in 2, the name in UTF-8,
    // the time in ms in 8, the size in 8 and the content. One file with a 6-byte name and 10 bytes
    // of content takes 4 + 2 + 6 + 8 + 8 + 10 = 38 bytes. dateien_von must read exactly this
    // order.
    QByteArray inhalt;
    haenge_zahl_an(inhalt, static_cast<quint64>(dateien.size()), 4);
    for (const GesicherteDatei &datei : dateien) {
        const QByteArray name = datei.name.toUtf8();
        haenge_zahl_an(inhalt, static_cast<quint64>(name.size()), 2);
        inhalt += name;
        haenge_zahl_an(inhalt, static_cast<quint64>(datei.geaendert.toMSecsSinceEpoch()), 8);
        haenge_zahl_an(inhalt, static_cast<quint64>(datei.inhalt.size()), 8);
        inhalt += datei.inhalt;
        // Checked after each file, so packing stops at the first one that exceeds the limit.
        if (inhalt.size() > SICHERUNG_MAX_BYTES)
            throw Fehler(u"Die Daten sind zu groß für eine Sicherung (über %1 MiB)."_s.arg(
                SICHERUNG_MAX_BYTES >> 20));
    }
    return inhalt;
}

QList<GesicherteDatei> dateien_von(QByteArrayView inhalt)
{
    Leser leser(inhalt);
    const quint64 anzahl = leser.zahl(4);
    if (anzahl > MAX_DATEIEN)
        throw Leser::kaputt();
    QList<GesicherteDatei> dateien;
    for (quint64 i = 0; i < anzahl; ++i) {
        GesicherteDatei datei;
        datei.name = QString::fromUtf8(leser.stueck(static_cast<qsizetype>(leser.zahl(2))));
        datei.geaendert
            = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(leser.zahl(8)), Qt::UTC);
        const quint64 groesse = leser.zahl(8);
        // Compared while still unsigned: a size above the signed range would turn negative in the
        // cast below. stueck then checks it against what is really left.
        if (groesse > static_cast<quint64>(inhalt.size()))
            throw Leser::kaputt();
        datei.inhalt = leser.stueck(static_cast<qsizetype>(groesse)).toByteArray();
        dateien.append(datei);
    }
    // Bytes left over mean that count and lengths do not match the content.
    if (!leser.am_ende())
        throw Leser::kaputt();
    return dateien;
}

// Where the line with the format's version ends; only this version reads.
qsizetype ende_der_version(QByteArrayView daten)
{
    // The search starts behind the magic, so the caller must have checked that `daten` begins with
    // it.
    const qsizetype zeilenende = daten.indexOf('\n', SICHERUNG_MAGIE.size());
    const QByteArrayView version = zeilenende < 0
        ? daten.sliced(SICHERUNG_MAGIE.size())
        : daten.sliced(SICHERUNG_MAGIE.size(), zeilenende - SICHERUNG_MAGIE.size());
    if (zeilenende < 0 || version != QByteArray::number(SICHERUNG_FORMAT))
        throw Fehler(u"Die Sicherung hat ein anderes Format, das diese Version von Zensomat "
                     "nicht lesen kann."_s);
    return zeilenende;
}

// The chunks after the head, opened in turn up to the one marked last;
// nothing may follow it.
QByteArray oeffne_stuecke(QByteArrayView daten, QByteArrayView kopf, Geheimnis &geheimnis)
{
    QByteArray inhalt;
    // The plain content is shorter than the sealed data, so the buffer does not have to grow.
    inhalt.reserve(daten.size());
    qsizetype stelle = KOPF_BYTES;
    bool erstes = true;
    unsigned char marke = 0;
    while (marke != crypto_secretstream_xchacha20poly1305_TAG_FINAL) {
        // A file cut off exactly between two chunks ends up here: each chunk opened, but none
        // carried the final mark.
        if (daten.size() - stelle < LAENGE_BYTES)
            throw Fehler(u"Die Sicherung ist unvollständig: ihr Ende fehlt."_s);
        Leser laengenleser(daten.sliced(stelle, LAENGE_BYTES));
        const quint64 laenge = laengenleser.zahl(LAENGE_BYTES);
        stelle += LAENGE_BYTES;
        // The lower bound keeps the resize below from shrinking the content; a chunk of exactly
        // that length carries no data. The upper bound is a full chunk plus its seal.
        if (laenge < crypto_secretstream_xchacha20poly1305_ABYTES
            || laenge > SICHERUNG_STUECK + crypto_secretstream_xchacha20poly1305_ABYTES
            || static_cast<qint64>(laenge) > daten.size() - stelle)
            throw Fehler(u"Die Sicherung ist unvollständig oder verändert."_s);
        const qsizetype anfang = inhalt.size();
        inhalt.resize(
            anfang + static_cast<qsizetype>(laenge) - crypto_secretstream_xchacha20poly1305_ABYTES);
        // Opening also checks the chunk's place in the stream and the head, so swapped or missing
        // chunks fail like changed ones.
        if (crypto_secretstream_xchacha20poly1305_pull(&geheimnis.zustand,
                reinterpret_cast<unsigned char *>(inhalt.data() + anfang), nullptr, &marke,
                reinterpret_cast<const unsigned char *>(daten.constData() + stelle), laenge,
                reinterpret_cast<const unsigned char *>(kopf.constData()),
                static_cast<unsigned long long>(kopf.size()))
            != 0)
            throw Fehler(erstes ? u"Das Passwort ist falsch, oder die Sicherung wurde verändert."_s
                                : u"Die Sicherung wurde verändert oder ist beschädigt."_s);
        stelle += static_cast<qsizetype>(laenge);
        // Once a chunk has opened, the password was right, so later failures can only lie in the
        // data.
        erstes = false;
    }
    if (stelle != daten.size())
        throw Fehler(u"Hinter dem Ende der Sicherung stehen weitere Daten."_s);
    return inhalt;
}

} // namespace

void wische(QByteArray &geheim)
{
    // sodium_memzero is not optimised away as a plain fill before clear() could be. data()
    // detaches a shared QByteArray first, so only this array's own buffer is wiped.
    if (!geheim.isEmpty())
        sodium_memzero(geheim.data(), static_cast<std::size_t>(geheim.size()));
    geheim.clear();
}

Argon2Grenzen programm_grenzen()
{
    return {crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE};
}

Argon2Grenzen kleinste_grenzen()
{
    // The same constants are the lower bounds in entschluessele, so backups made with these limits
    // can be read.
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

QByteArray verschluessele(
    const QList<GesicherteDatei> &dateien, QByteArrayView passwort, Argon2Grenzen grenzen)
{
    bereite_sodium_vor();
    // Packed before the key derivation, so data that is too large fails before the slow part.
    const QByteArray inhalt = inhalt_von(dateien);

    QByteArray kopf = SICHERUNG_MAGIE.toByteArray() + QByteArray::number(SICHERUNG_FORMAT) + '\n';
    haenge_zahl_an(kopf, grenzen.rechenschritte, ZAHL_BYTES);
    haenge_zahl_an(kopf, grenzen.speicher, ZAHL_BYTES);
    std::array<unsigned char, crypto_pwhash_SALTBYTES> salz {};
    // A fresh salt for each backup, so the same password leads to a different key each time.
    randombytes_buf(salz.data(), salz.size());
    kopf.append(reinterpret_cast<const char *>(salz.data()), salz.size());

    Geheimnis geheimnis;
    leite_ab(geheimnis, passwort, salz.data(), grenzen);
    std::array<unsigned char, crypto_secretstream_xchacha20poly1305_HEADERBYTES> strom {};
    crypto_secretstream_xchacha20poly1305_init_push(
        &geheimnis.zustand, strom.data(), geheimnis.schluessel.data());
    // The head must be complete before the first chunk, since each chunk is sealed together with
    // all of it.
    kopf.append(reinterpret_cast<const char *>(strom.data()), strom.size());

    // Every chunk also seals the head, so changed limits or a changed
    // version are found like a changed chunk.
    QByteArray datei = kopf;
    datei.reserve(kopf.size() + inhalt.size()
        + (inhalt.size() / SICHERUNG_STUECK + 1)
            * (LAENGE_BYTES + crypto_secretstream_xchacha20poly1305_ABYTES));
    qsizetype stelle = 0;
    // Content of two and a half chunks is written as two full ones and a half one, and only the
    // last gets the final mark. Content that fills exactly two ends with the second, without an
    // empty third.
    do {
        const qsizetype laenge = std::min(SICHERUNG_STUECK, inhalt.size() - stelle);
        const bool letztes = stelle + laenge == inhalt.size();
        const qsizetype verschluesselt = laenge + crypto_secretstream_xchacha20poly1305_ABYTES;
        // The stored length counts data and seal but not its own four bytes.
        haenge_zahl_an(datei, static_cast<quint64>(verschluesselt), LAENGE_BYTES);
        const qsizetype anfang = datei.size();
        datei.resize(anfang + verschluesselt);
        crypto_secretstream_xchacha20poly1305_push(&geheimnis.zustand,
            reinterpret_cast<unsigned char *>(datei.data() + anfang), nullptr,
            reinterpret_cast<const unsigned char *>(inhalt.constData() + stelle),
            static_cast<unsigned long long>(laenge),
            reinterpret_cast<const unsigned char *>(kopf.constData()),
            static_cast<unsigned long long>(kopf.size()),
            letztes ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0);
        stelle += laenge;
    } while (stelle < inhalt.size());
    return datei;
}

QList<GesicherteDatei> entschluessele(QByteArrayView daten, QByteArrayView passwort)
{
    bereite_sodium_vor();
    if (!daten.startsWith(SICHERUNG_MAGIE))
        throw Fehler(u"Die Datei ist keine Zensomat-Sicherung."_s);
    // The version is checked before the size, so a shorter file of another format is reported as
    // such and not as incomplete.
    const qsizetype zeilenende = ende_der_version(daten);
    if (daten.size() < KOPF_BYTES)
        throw Fehler(u"Die Sicherung ist unvollständig."_s);
    const QByteArrayView kopf = daten.first(KOPF_BYTES);
    Leser kopfleser(kopf.sliced(zeilenende + 1));
    // Values in a braced list are evaluated from left to right, so the steps are read before the
    // memory, in the order they were written.
    const Argon2Grenzen grenzen {
        kopfleser.zahl(ZAHL_BYTES), static_cast<std::size_t>(kopfleser.zahl(ZAHL_BYTES))};
    // The head is not yet verified here, as that takes the key, so its limits are bounded before
    // the derivation spends time and memory on them.
    if (grenzen.rechenschritte < crypto_pwhash_OPSLIMIT_MIN
        || grenzen.rechenschritte > MAX_RECHENSCHRITTE
        || grenzen.speicher < crypto_pwhash_MEMLIMIT_MIN || grenzen.speicher > MAX_SPEICHER)
        throw Fehler(u"Der Kopf der Sicherung ist verändert."_s);
    const auto *salz
        = reinterpret_cast<const unsigned char *>(kopfleser.stueck(crypto_pwhash_SALTBYTES).data());
    const auto *strom = reinterpret_cast<const unsigned char *>(
        kopfleser.stueck(crypto_secretstream_xchacha20poly1305_HEADERBYTES).data());

    Geheimnis geheimnis;
    leite_ab(geheimnis, passwort, salz, grenzen);
    if (crypto_secretstream_xchacha20poly1305_init_pull(
            &geheimnis.zustand, strom, geheimnis.schluessel.data())
        != 0)
        throw Fehler(u"Der Kopf der Sicherung ist verändert."_s);

    // The content is taken apart only after every chunk up to the final one has been verified.
    const QByteArray inhalt = oeffne_stuecke(daten, kopf, geheimnis);
    return dateien_von(inhalt);
}

} // namespace zensomat
