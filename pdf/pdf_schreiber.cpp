#include "pdf/pdf_schreiber.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/unicode.h"
#include "pdf/eingebettete_schrift.h"

#include <QDir>
#include <QSaveFile>

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// Fixed objects; the pages follow, each as its page object and then its
// content stream.
constexpr int KATALOG = 1;
constexpr int SEITENBAUM = 2;
constexpr int RESSOURCEN = 3;
constexpr int HELVETICA = 4;
constexpr int HELVETICA_BOLD = 5;
constexpr int INFO = 6;
constexpr int ERSTE_SEITE = 7;

// Bytes gather in memory up to this size before they go to the file.
constexpr std::size_t SCHREIBPUFFER = std::size_t(256) * 1024;
// Finished pages go to the packing thread in batches of about this size, so
// the threads meet a few hundred times in a long report, not once a page.
constexpr std::size_t STAPELGROESSE = std::size_t(256) * 1024;

// A page's content is a few kilobytes of repeated moves and short texts:
// the fastest level packs it nearly as small as the higher ones.
constexpr int KOMPRESSIONSSTUFE = 1;

// Positions go into the content in whole hundredths of a point, at most a
// two-thousandth of a millimetre off, which keeps the stream short; sizes,
// widths and colours in ten-thousandths.
constexpr int HUNDERTSTEL = 2;
constexpr int ZEHNTAUSENDSTEL = 4;
constexpr std::array<long long, 5> ZEHNERPOTENZ = {1, 10, 100, 1000, 10000};

using Farbe = std::array<double, 3>;

// A growing byte buffer that is written through a pointer: the caller asks
// for room, writes, and says where it stopped. It keeps its memory when
// emptied, so a page reuses the room of the one before.
class Puffer
{
public:
    char *platz(std::size_t bytes)
    {
        if (m_groesse + bytes > m_daten.size())
            m_daten.resize(std::max(2 * m_daten.size(), m_groesse + bytes));
        return m_daten.data() + m_groesse;
    }
    void bis(char *ende) { m_groesse = std::size_t(ende - m_daten.data()); }
    void leeren() { m_groesse = 0; }
    const char *daten() const { return m_daten.data(); }
    std::size_t groesse() const { return m_groesse; }

    Puffer &operator<<(std::string_view text)
    {
        if (text.empty())
            return *this; // an empty view may carry no pointer at all
        char *ziel = platz(text.size());
        std::memcpy(ziel, text.data(), text.size());
        bis(ziel + text.size());
        return *this;
    }
    Puffer &operator<<(char zeichen)
    {
        char *ziel = platz(1);
        *ziel = zeichen;
        bis(ziel + 1);
        return *this;
    }
    Puffer &operator<<(long long zahl)
    {
        char *ziel = platz(24);
        bis(std::to_chars(ziel, ziel + 24, zahl).ptr);
        return *this;
    }
    Puffer &operator<<(int zahl) { return *this << (long long)zahl; }

private:
    std::vector<char> m_daten;
    std::size_t m_groesse = 0;
};

long long runde(double wert, int stellen)
{
    if (std::isnan(wert))
        return 0;
    const double skaliert = std::clamp(wert, -1e9, 1e9) * double(ZEHNERPOTENZ[stellen]);
    return static_cast<long long>(skaliert < 0 ? skaliert - 0.5 : skaliert + 0.5);
}

// A rounded number with its decimals but without trailing zeros, never an
// exponent or "-0", and independent of the C locale: 56.69, 0.5, 12.
void festzahl(Puffer &aus, long long wert, int stellen)
{
    char *ziel = aus.platz(32);
    if (wert < 0) {
        *ziel++ = '-';
        wert = -wert;
    }
    ziel = std::to_chars(ziel, ziel + 24, wert / ZEHNERPOTENZ[stellen]).ptr;
    long long rest = wert % ZEHNERPOTENZ[stellen];
    if (rest != 0) {
        *ziel = '.';
        for (int i = stellen; i >= 1; --i, rest /= 10)
            ziel[i] = char('0' + rest % 10);
        while (ziel[stellen] == '0')
            --stellen;
        ziel += stellen + 1;
    }
    aus.bis(ziel);
}

void zahl(Puffer &aus, double wert, int stellen = ZEHNTAUSENDSTEL)
{
    festzahl(aus, runde(wert, stellen), stellen);
}

void zehnstellig(Puffer &aus, long long wert)
{
    char *ziel = aus.platz(10);
    for (int i = 9; i >= 0; --i, wert /= 10)
        ziel[i] = char('0' + wert % 10);
    aus.bis(ziel + 10);
}

// A text string of the document information in UTF-16 with its byte order
// mark, which any reader takes for every character.
void textstring(Puffer &aus, QStringView text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    aus << "<FEFF";
    for (const QChar einheit : text) {
        const char16_t wert = einheit.unicode();
        for (int verschiebung = 12; verschiebung >= 0; verschiebung -= 4)
            aus << hex[(wert >> verschiebung) & 0xF];
    }
    aus << '>';
}

// D:YYYYMMDDHHmmSS+HH'mm'
void pdf_datum(Puffer &aus, const QDateTime &zeitpunkt)
{
    const int versatz = zeitpunkt.offsetFromUtc() / 60;
    const QString text = zeitpunkt.toString(u"yyyyMMddHHmmss"_s) + (versatz < 0 ? u'-' : u'+')
        + u"%1'%2'"_s.arg(std::abs(versatz) / 60, 2, 10, QChar(u'0'))
              .arg(std::abs(versatz) % 60, 2, 10, QChar(u'0'));
    aus << "(D:" << std::string_view(text.toLatin1()) << ')';
}

// One character's code in the content stream and its advance.
struct Code
{
    std::uint16_t code; // WinAnsi byte or glyph number
    int breite; // thousandths of the size
};

// Finished pages' content streams, one after the other, and once packed
// their compressed forms.
struct Stapel
{
    int erste_seite = 0;
    Puffer roh;
    std::vector<std::size_t> roh_enden;
    std::vector<char> gepackt;
    std::vector<std::size_t> gepackt_enden;
    bool fehlgeschlagen = false;

    void leeren()
    {
        roh.leeren();
        roh_enden.clear();
        gepackt_enden.clear();
        fehlgeschlagen = false;
    }

    void packen(libdeflate_compressor *packer) noexcept
    {
        try {
            std::size_t anfang = 0;
            for (const std::size_t ende : roh_enden) {
                const std::size_t grenze = libdeflate_zlib_compress_bound(packer, ende - anfang);
                const std::size_t davor = gepackt_enden.empty() ? 0 : gepackt_enden.back();
                if (gepackt.size() < davor + grenze)
                    gepackt.resize(std::max(2 * gepackt.size(), davor + grenze));
                const std::size_t laenge = libdeflate_zlib_compress(
                    packer, roh.daten() + anfang, ende - anfang, gepackt.data() + davor, grenze);
                if (laenge == 0) {
                    fehlgeschlagen = true;
                    return;
                }
                gepackt_enden.push_back(davor + laenge);
                anfang = ende;
            }
        } catch (const std::bad_alloc &) {
            fehlgeschlagen = true;
        }
    }
};

// Compresses batches of pages on a thread of its own while the next pages
// are drawn: in a long report compression takes about half as long as drawing.
class Seitenpacker
{
public:
    Seitenpacker()
        : m_packer(libdeflate_alloc_compressor(KOMPRESSIONSSTUFE))
    {
        if (m_packer == nullptr)
            throw std::bad_alloc();
        try {
            m_thread = std::thread([this] { arbeiten(); });
        } catch (...) {
            libdeflate_free_compressor(m_packer);
            throw;
        }
    }
    ~Seitenpacker()
    {
        {
            const std::lock_guard sperre(m_mutex);
            m_ende = true;
        }
        m_signal.notify_all();
        m_thread.join();
        libdeflate_free_compressor(m_packer);
    }
    Seitenpacker(const Seitenpacker &) = delete;
    Seitenpacker &operator=(const Seitenpacker &) = delete;

    // Waits until the batch given before is packed, leaves it in the place
    // of `stapel`, and starts on `stapel` unless it is empty.
    void tauschen(Stapel &stapel)
    {
        bool gestartet = false;
        {
            std::unique_lock sperre(m_mutex);
            m_signal.wait(sperre, [this] { return !m_auftrag; });
            std::swap(stapel, m_arbeit);
            gestartet = m_auftrag = !m_arbeit.roh_enden.empty();
        }
        if (gestartet)
            m_signal.notify_all();
    }

private:
    void arbeiten()
    {
        std::unique_lock sperre(m_mutex);
        for (;;) {
            m_signal.wait(sperre, [this] { return m_auftrag || m_ende; });
            if (!m_auftrag)
                return;
            sperre.unlock();
            m_arbeit.packen(m_packer);
            sperre.lock();
            m_auftrag = false;
            m_signal.notify_all();
        }
    }

    libdeflate_compressor *m_packer;
    std::mutex m_mutex;
    std::condition_variable m_signal;
    Stapel m_arbeit; // the packing thread's while m_auftrag holds
    bool m_auftrag = false;
    bool m_ende = false;
    std::thread m_thread;
};

} // namespace

struct PdfSchreiber::Daten
{
    explicit Daten(const QString &ziel)
        : pfad(ziel)
        , datei(ziel)
    { }
    ~Daten()
    {
        if (packer != nullptr)
            libdeflate_free_compressor(packer);
    }
    Daten(const Daten &) = delete;
    Daten &operator=(const Daten &) = delete;

    QString pfad;
    QSaveFile datei;
    libdeflate_compressor *packer = nullptr; // for the last pages and the fonts
    std::optional<Seitenpacker> seitenpacker;

    Puffer inhalt; // content stream of the open page
    Stapel offen; // finished pages not yet with the packing thread
    std::vector<char> gepackt; // a font stream, compressed
    Puffer aus; // bytes not yet in the file
    qint64 geschrieben = 0; // bytes already in the file
    std::vector<qint64> versatz = std::vector<qint64>(ERSTE_SEITE, 0); // by object number

    int seiten = 0;
    bool seite_offen = false;
    // A page is its page object and its content stream, and with a foot the
    // foot's stream, written at the end when the number of pages is known.
    std::optional<Seitenfuss> fuss;
    QByteArray info;

    int seitenobjekt(int seite) const { return ERSTE_SEITE + (fuss ? 3 : 2) * seite; }

    // Texts in a row share one text object and move from one to the next by
    // whole hundredths, so the positions stay exact and the repeated moves of
    // a table compress well.
    bool im_text = false;
    long long text_x = 0;
    long long text_y = 0;

    // What the next text or line asks for ...
    PdfSchrift schrift = PdfSchrift::Helvetica;
    double groesse = 12.0;
    double breite = 1.0;
    Farbe farbe {};
    Farbe fuellung {};
    // ... and what the open page's content stream has set so far.
    int gesetzte_schrift = 0; // the font's resource number, 0 for none yet
    double gesetzte_groesse = 0.0;
    double gesetzte_breite = 1.0;
    Farbe gesetzte_farbe {};
    Farbe gesetzte_fuellung {};

    // Liberation Sans, regular and bold, for texts that WinAnsi cannot hold;
    // each loaded when a text first needs it.
    std::array<std::unique_ptr<EingebetteteSchrift>, 2> eingebettet;
    std::array<bool, 2> gesucht {};

    // The text being drawn: its codes, and whether they are glyph numbers.
    QString nfc_puffer;
    QString utf16_puffer;
    std::vector<Code> lauf;
    bool lauf_eingebettet = false;
    // Printable ASCII is its own WinAnsi text: it is drawn from its bytes,
    // and `lauf` is filled only when the text must be cut.
    std::string_view ascii;
    bool lauf_ascii = false;

    [[noreturn]] void fehler(const QString &grund)
    {
        datei.cancelWriting();
        throw Fehler(u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), grund));
    }

    void leeren()
    {
        if (!schreibe_alles(datei, QByteArrayView(aus.daten(), qsizetype(aus.groesse()))))
            fehler(datei.errorString());
        geschrieben += qint64(aus.groesse());
        aus.leeren();
    }

    // Hands the open batch to the packing thread, started with the first,
    // and writes the batch handed over before it.
    void stapel_abgeben()
    {
        if (!seitenpacker) {
            try {
                seitenpacker.emplace();
            } catch (const std::exception &) { // no memory, or no thread to be had
                fehler(u"Der Kompressor ließ sich nicht starten."_s);
            }
        }
        seitenpacker->tauschen(offen);
        stapel_schreiben();
    }

    // Writes the pages of the packed batch in `offen` and empties it.
    void stapel_schreiben()
    {
        if (offen.fehlgeschlagen)
            fehler(u"Der Seiteninhalt ließ sich nicht komprimieren."_s);
        std::size_t anfang = 0;
        for (std::size_t i = 0; i < offen.gepackt_enden.size(); ++i) {
            const int seite = seitenobjekt(offen.erste_seite + int(i));
            objekt_beginnen(seite);
            aus << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
            zahl(aus, A4_BREITE);
            aus << ' ';
            zahl(aus, A4_HOEHE);
            aus << "] /Resources 3 0 R /Contents ";
            if (fuss)
                aus << '[' << seite + 1 << " 0 R " << seite + 2 << " 0 R]";
            else
                aus << seite + 1 << " 0 R";
            aus << " >>\nendobj\n";

            const std::size_t ende = offen.gepackt_enden[i];
            objekt_beginnen(seite + 1);
            aus << "<< /Length " << (long long)(ende - anfang)
                << " /Filter /FlateDecode >>\nstream\n"
                << std::string_view(offen.gepackt.data() + anfang, ende - anfang)
                << "\nendstream\nendobj\n";
            anfang = ende;
            if (aus.groesse() >= SCHREIBPUFFER)
                leeren();
        }
        offen.leeren();
    }

    void objekt_beginnen(int nummer)
    {
        if (std::size_t(nummer) >= versatz.size())
            versatz.resize(std::size_t(nummer) + 1);
        versatz[std::size_t(nummer)] = geschrieben + qint64(aus.groesse());
        aus << nummer << " 0 obj\n";
    }

    void objekt(int nummer, std::string_view koerper)
    {
        objekt_beginnen(nummer);
        aus << koerper << "\nendobj\n";
    }

    int naechste_nummer() const { return int(versatz.size()); }

    void zustand_zuruecksetzen()
    {
        im_text = false;
        inhalt.leeren();
        schrift = PdfSchrift::Helvetica;
        groesse = 12.0;
        breite = 1.0;
        farbe = {};
        fuellung = {};
        gesetzte_schrift = 0;
        gesetzte_breite = 1.0;
        gesetzte_farbe = {};
        gesetzte_fuellung = {};
    }

    void seite_sicherstellen()
    {
        if (!seite_offen) {
            seite_offen = true;
            zustand_zuruecksetzen();
        }
    }

    EingebetteteSchrift *eingebettete_schrift()
    {
        const std::size_t art = schrift == PdfSchrift::HelveticaBold ? 1 : 0;
        if (!gesucht[art]) {
            gesucht[art] = true;
            eingebettet[art] = EingebetteteSchrift::lade(
                (art == 1 ? LIBERATION_FETT : LIBERATION_REGULAR).toString());
        }
        return eingebettet[art].get();
    }

    // Fills `lauf` with the text's codes and gives its width in thousandths of
    // the size. A text WinAnsi holds stays in Helvetica, byte for byte; any
    // other goes in Liberation Sans, or with '?' marks when that is missing.
    long vorbereiten(QStringView text)
    {
        lauf_ascii = false;
        lauf.clear();
        long summe = 0;
        // Most texts are printable Latin-1: their units are their bytes, and
        // they are in the composed form already.
        const char16_t *const einheiten = text.utf16();
        const std::size_t laenge = std::size_t(text.size());
        const std::array<short, 256> &tabelle = breitentabelle(schrift);
        std::size_t i = 0;
        for (; i < laenge; ++i) {
            const char16_t einheit = einheiten[i];
            if (einheit >= 0x100 || einheit < 0x20 || (einheit >= 0x7F && einheit < 0xA0))
                break;
            const int breite = tabelle[einheit];
            lauf.push_back({einheit, breite});
            summe += breite;
        }
        lauf_eingebettet = false;
        if (i == laenge)
            return summe;
        lauf.clear();
        summe = 0;

        const QStringView form = nfc_form(text, nfc_puffer);
        EingebetteteSchrift *cid = winansi_haelt(form) ? nullptr : eingebettete_schrift();
        lauf_eingebettet = cid != nullptr;
        if (cid == nullptr) {
            je_winansi_byte(form, [&](char byte) {
                const auto code = static_cast<unsigned char>(byte);
                lauf.push_back({code, zeichenbreite(schrift, code)});
                summe += lauf.back().breite;
            });
            return summe;
        }
        const char16_t *zeiger = form.utf16();
        const char16_t *const ende = zeiger + form.size();
        while (zeiger != ende) {
            char32_t zeichen = detail::lies_zeichen(zeiger, ende);
            if (zeichen < 0x20 || (zeichen >= 0x7F && zeichen < 0xA0))
                zeichen = u' ';
            else if (zeichen >= 0x100
                && detail::winansi_sonderzeichen(zeichen) == detail::weglassen)
                continue;
            const EingebetteteSchrift::Glyphe glyphe = cid->glyphe(zeichen);
            lauf.push_back({glyphe.nummer, glyphe.breite});
            summe += glyphe.breite;
        }
        return summe;
    }

    // The same for UTF-8: printable ASCII stays as its bytes, any other text
    // goes through UTF-16.
    long vorbereiten(QUtf8StringView text)
    {
        long summe = 0;
        const std::array<short, 256> &tabelle = breitentabelle(schrift);
        for (const char byte : text) {
            const auto code = static_cast<unsigned char>(byte);
            if (code < 0x20 || code >= 0x7F) {
                utf16_puffer = QString::fromUtf8(text.data(), text.size());
                return vorbereiten(QStringView(utf16_puffer));
            }
            summe += tabelle[code];
        }
        ascii = std::string_view(text.data(), std::size_t(text.size()));
        lauf_ascii = true;
        lauf_eingebettet = false;
        return summe;
    }

    Code eingebetteter_code(char16_t zeichen)
    {
        const EingebetteteSchrift::Glyphe glyphe = eingebettete_schrift()->glyphe(zeichen);
        return {glyphe.nummer, glyphe.breite};
    }

    // Cuts `lauf` so that it and a closing "…" take at most `platz` points;
    // blanks before the "…" go too.
    void kuerzen(double platz)
    {
        const Code ellipse = lauf_eingebettet ? eingebetteter_code(u'…')
                                              : Code {0x85, zeichenbreite(schrift, 0x85)};
        const std::uint16_t blank
            = lauf_eingebettet ? eingebetteter_code(u' ').code : std::uint16_t(' ');
        if (lauf_ascii) {
            const std::array<short, 256> &tabelle = breitentabelle(schrift);
            lauf.clear();
            for (const char byte : ascii)
                lauf.push_back(
                    {static_cast<unsigned char>(byte), tabelle[static_cast<unsigned char>(byte)]});
            lauf_ascii = false;
        }
        long summe = 0;
        std::size_t n = 0;
        while (n < lauf.size()
            && double(summe + lauf[n].breite + ellipse.breite) * groesse / 1000.0 <= platz)
            summe += lauf[n++].breite;
        while (n > 0 && lauf[n - 1].code == blank)
            --n;
        lauf.resize(n);
        lauf.push_back(ellipse);
    }

    void schrift_setzen()
    {
        const int nummer
            = (lauf_eingebettet ? 3 : 1) + (schrift == PdfSchrift::HelveticaBold ? 1 : 0);
        if (gesetzte_schrift == nummer && gesetzte_groesse == groesse)
            return;
        inhalt << "/F" << nummer << ' ';
        zahl(inhalt, groesse);
        inhalt << " Tf\n";
        gesetzte_schrift = nummer;
        gesetzte_groesse = groesse;
    }

    void fuellung_setzen()
    {
        if (gesetzte_fuellung == fuellung)
            return;
        for (const double anteil : fuellung) {
            zahl(inhalt, anteil);
            inhalt << ' ';
        }
        inhalt << "rg\n";
        gesetzte_fuellung = fuellung;
    }

    // Draws `lauf` with its left end at (x, y).
    void zeichnen(double x, double y)
    {
        schrift_setzen();
        fuellung_setzen();
        if (!im_text) {
            inhalt << "BT\n";
            im_text = true;
            text_x = 0;
            text_y = 0;
        }
        const long long ziel_x = runde(x, HUNDERTSTEL);
        const long long ziel_y = runde(y, HUNDERTSTEL);
        festzahl(inhalt, ziel_x - text_x, HUNDERTSTEL);
        inhalt << ' ';
        festzahl(inhalt, ziel_y - text_y, HUNDERTSTEL);
        text_x = ziel_x;
        text_y = ziel_y;

        if (lauf_eingebettet) {
            static constexpr char hex[] = "0123456789ABCDEF";
            char *ziel = inhalt.platz(4 * lauf.size() + 16);
            ziel = std::copy_n(" Td <", 5, ziel);
            for (const Code &c : lauf)
                for (int verschiebung = 12; verschiebung >= 0; verschiebung -= 4)
                    *ziel++ = hex[(c.code >> verschiebung) & 0xF];
            inhalt.bis(std::copy_n("> Tj\n", 5, ziel));
            return;
        }
        // Each byte escaped takes at most two.
        char *ziel = inhalt.platz(2 * (lauf_ascii ? ascii.size() : lauf.size()) + 16);
        ziel = std::copy_n(" Td (", 5, ziel);
        const auto schreiben = [&ziel](char byte) {
            if (byte == '(' || byte == ')' || byte == '\\')
                *ziel++ = '\\';
            *ziel++ = byte;
        };
        if (lauf_ascii) {
            for (const char byte : ascii)
                schreiben(byte);
        } else {
            for (const Code &c : lauf)
                schreiben(char(c.code));
        }
        inhalt.bis(std::copy_n(") Tj\n", 5, ziel));
    }

    // Lines and rectangles may not be drawn inside a text object.
    void text_beenden()
    {
        if (im_text)
            inhalt << "ET\n";
        im_text = false;
    }

    void strich_setzen()
    {
        text_beenden();
        if (gesetzte_breite != breite) {
            zahl(inhalt, breite);
            inhalt << " w\n";
            gesetzte_breite = breite;
        }
        if (gesetzte_farbe != farbe) {
            for (const double anteil : farbe) {
                zahl(inhalt, anteil);
                inhalt << ' ';
            }
            inhalt << "RG\n";
            gesetzte_farbe = farbe;
        }
    }

    std::size_t packen(const char *daten, std::size_t laenge)
    {
        const std::size_t grenze = libdeflate_zlib_compress_bound(packer, laenge);
        if (gepackt.size() < grenze)
            gepackt.resize(grenze);
        const std::size_t gepackt_laenge
            = libdeflate_zlib_compress(packer, daten, laenge, gepackt.data(), gepackt.size());
        if (gepackt_laenge == 0)
            fehler(u"Der Seiteninhalt ließ sich nicht komprimieren."_s);
        return gepackt_laenge;
    }

    // A stream object with the given dictionary entries before /Length.
    void strom(int nummer, std::string_view eintraege, const char *daten, std::size_t laenge)
    {
        const std::size_t gepackt_laenge = packen(daten, laenge);
        objekt_beginnen(nummer);
        aus << "<< " << eintraege << "/Filter /FlateDecode /Length " << (long long)gepackt_laenge
            << " >>\nstream\n"
            << std::string_view(gepackt.data(), gepackt_laenge) << "\nendstream\nendobj\n";
    }

    void seitenfuesse_schreiben()
    {
        for (int seite = 0; seite < seiten; ++seite) {
            zustand_zuruecksetzen();
            // The foot follows the page's content: it keeps its settings to itself.
            inhalt << "q\n";
            schrift = PdfSchrift::Helvetica;
            groesse = fuss->groesse;
            fuellung = {fuss->grau, fuss->grau, fuss->grau};
            const long breite_tausendstel = vorbereiten(fuss->text(seite + 1, seiten));
            zeichnen(fuss->x_mitte - double(breite_tausendstel) * groesse / 2000.0, fuss->y);
            text_beenden();
            inhalt << "Q";
            objekt_beginnen(seitenobjekt(seite) + 2);
            aus << "<< /Length " << (long long)inhalt.groesse() << " >>\nstream\n"
                << std::string_view(inhalt.daten(), inhalt.groesse()) << "\nendstream\nendobj\n";
            if (aus.groesse() >= SCHREIBPUFFER)
                leeren();
        }
    }

    // The five objects of an embedded font from `nummer` on: the composite
    // font, its CID font, the descriptor, the font file and the ToUnicode map.
    void eingebettete_schrift_schreiben(const EingebetteteSchrift &cid, int nummer)
    {
        const QByteArray name = cid.basisname();
        const auto sicht = [](const QByteArray &bytes) {
            return std::string_view(bytes.constData(), std::size_t(bytes.size()));
        };
        Puffer text;
        text << "<< /Type /Font /Subtype /Type0 /BaseFont /" << sicht(name)
             << " /Encoding /Identity-H /DescendantFonts [" << nummer + 1 << " 0 R] /ToUnicode "
             << nummer + 4 << " 0 R >>";
        objekt(nummer, std::string_view(text.daten(), text.groesse()));
        text.leeren();
        text << "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" << sicht(name)
             << " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                " /FontDescriptor "
             << nummer + 2 << " 0 R /CIDToGIDMap /Identity /W " << sicht(cid.breiten()) << " >>";
        objekt(nummer + 1, std::string_view(text.daten(), text.groesse()));
        text.leeren();
        text << "<< /Type /FontDescriptor /FontName /" << sicht(name) << ' '
             << sicht(cid.beschreibung()) << " /FontFile2 " << nummer + 3 << " 0 R >>";
        objekt(nummer + 2, std::string_view(text.daten(), text.groesse()));
        const QByteArray datei = cid.teilmenge();
        text.leeren();
        text << "/Length1 " << (long long)datei.size() << ' ';
        strom(nummer + 3, std::string_view(text.daten(), text.groesse()), datei.constData(),
            std::size_t(datei.size()));
        const QByteArray tabelle = cid.unicode_tabelle();
        strom(nummer + 4, {}, tabelle.constData(), std::size_t(tabelle.size()));
    }
};

PdfSchreiber::PdfSchreiber(const QString &pfad)
    : d(std::make_unique<Daten>(pfad))
{
    if (!d->datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        d->fehler(d->datei.errorString());
    d->packer = libdeflate_alloc_compressor(KOMPRESSIONSSTUFE);
    if (d->packer == nullptr)
        d->fehler(u"Der Kompressor ließ sich nicht starten."_s);
    // The comment's bytes above 127 mark the file as binary for transfer tools.
    d->aus << "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

PdfSchreiber::~PdfSchreiber() = default;

void PdfSchreiber::seitenfuss(Seitenfuss fuss)
{
    d->fuss = std::move(fuss);
}

void PdfSchreiber::dokumentinfo(
    const QString &titel, const QString &ersteller, const QDateTime &erstellt)
{
    Puffer info;
    info << "<< /Title ";
    textstring(info, titel);
    info << " /Creator ";
    textstring(info, ersteller);
    info << " /Producer (Zensomat) /CreationDate ";
    pdf_datum(info, erstellt);
    info << " >>";
    d->info = QByteArray(info.daten(), qsizetype(info.groesse()));
}

void PdfSchreiber::neue_seite()
{
    seite_beenden();
    d->seite_sicherstellen();
}

void PdfSchreiber::seite_beenden()
{
    if (!d->seite_offen)
        return;
    d->text_beenden();
    Stapel &offen = d->offen;
    if (offen.roh_enden.empty())
        offen.erste_seite = d->seiten;
    offen.roh << std::string_view(d->inhalt.daten(), d->inhalt.groesse());
    offen.roh_enden.push_back(offen.roh.groesse());
    ++d->seiten;
    d->seite_offen = false;
    if (offen.roh.groesse() >= STAPELGROESSE)
        d->stapel_abgeben();
}

void PdfSchreiber::schrift(PdfSchrift schrift, double groesse)
{
    d->seite_sicherstellen();
    d->schrift = schrift;
    d->groesse = groesse;
}

void PdfSchreiber::text(double x, double y, QStringView text)
{
    d->seite_sicherstellen();
    d->vorbereiten(text);
    d->zeichnen(x, y);
}

template<typename Text> void PdfSchreiber::_text_bis(double x, double y, Text text, double x_grenze)
{
    d->seite_sicherstellen();
    const long breite = d->vorbereiten(text);
    if (x + double(breite) * d->groesse / 1000.0 > x_grenze) {
        // A blank's width keeps the "…" apart from what follows.
        const double blank = double(d->lauf_eingebettet ? d->eingebetteter_code(u' ').breite
                                                        : zeichenbreite(d->schrift, ' '))
            * d->groesse / 1000.0;
        d->kuerzen(x_grenze - blank - x);
    }
    d->zeichnen(x, y);
}

void PdfSchreiber::text_bis(double x, double y, QStringView text, double x_grenze)
{
    _text_bis(x, y, text, x_grenze);
}

void PdfSchreiber::text_bis(double x, double y, QUtf8StringView text, double x_grenze)
{
    _text_bis(x, y, text, x_grenze);
}

void PdfSchreiber::text_rechts(double x_ende, double y, QStringView text)
{
    d->seite_sicherstellen();
    const long breite = d->vorbereiten(text);
    d->zeichnen(x_ende - double(breite) * d->groesse / 1000.0, y);
}

void PdfSchreiber::linienbreite(double breite)
{
    d->seite_sicherstellen();
    d->breite = breite;
}

void PdfSchreiber::strichfarbe(double rot, double gruen, double blau)
{
    d->seite_sicherstellen();
    d->farbe = {rot, gruen, blau};
}

void PdfSchreiber::fuellfarbe(double rot, double gruen, double blau)
{
    d->seite_sicherstellen();
    d->fuellung = {rot, gruen, blau};
}

void PdfSchreiber::linie(double x1, double y1, double x2, double y2)
{
    d->seite_sicherstellen();
    d->strich_setzen();
    Puffer &inhalt = d->inhalt;
    zahl(inhalt, x1, HUNDERTSTEL);
    inhalt << ' ';
    zahl(inhalt, y1, HUNDERTSTEL);
    inhalt << " m ";
    zahl(inhalt, x2, HUNDERTSTEL);
    inhalt << ' ';
    zahl(inhalt, y2, HUNDERTSTEL);
    inhalt << " l S\n";
}

void PdfSchreiber::rechteck(double x, double y, double breite, double hoehe)
{
    d->seite_sicherstellen();
    d->text_beenden();
    d->fuellung_setzen();
    Puffer &inhalt = d->inhalt;
    for (const double wert : {x, y, breite, hoehe}) {
        zahl(inhalt, wert, HUNDERTSTEL);
        inhalt << ' ';
    }
    inhalt << "re f\n";
}

void PdfSchreiber::abschliessen(const std::function<void()> &vor_dem_ersetzen)
{
    if (d->seiten == 0)
        d->seite_sicherstellen();
    seite_beenden();
    // The last batch is packed here, beside the batch the packing thread may
    // still have; a short report never starts that thread.
    Stapel letzter;
    std::swap(letzter, d->offen);
    letzter.packen(d->packer);
    if (d->seitenpacker)
        d->stapel_abgeben();
    std::swap(letzter, d->offen);
    d->stapel_schreiben();
    if (d->fuss)
        d->seitenfuesse_schreiben();

    Puffer kinder;
    kinder << "<< /Type /Pages /Count " << d->seiten << " /Kids [";
    for (int seite = 0; seite < d->seiten; ++seite)
        kinder << (seite % 10 == 0 ? '\n' : ' ') << d->seitenobjekt(seite) << " 0 R";
    kinder << "\n] >>";
    d->objekt(SEITENBAUM, std::string_view(kinder.daten(), kinder.groesse()));
    d->objekt(KATALOG, "<< /Type /Catalog /Pages 2 0 R >>");

    Puffer ressourcen;
    ressourcen << "<< /Font << /F1 4 0 R /F2 5 0 R";
    for (std::size_t art = 0; art < d->eingebettet.size(); ++art) {
        const EingebetteteSchrift *cid = d->eingebettet[art].get();
        if (cid == nullptr || !cid->benutzt())
            continue;
        const int nummer = d->naechste_nummer();
        d->eingebettete_schrift_schreiben(*cid, nummer);
        ressourcen << " /F" << int(3 + art) << ' ' << nummer << " 0 R";
    }
    ressourcen << " >> /ProcSet [/PDF /Text] >>";
    d->objekt(RESSOURCEN, std::string_view(ressourcen.daten(), ressourcen.groesse()));
    d->objekt(HELVETICA,
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    d->objekt(HELVETICA_BOLD,
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
    d->objekt(INFO,
        d->info.isEmpty() ? std::string_view("<< /Producer (Zensomat) >>")
                          : std::string_view(d->info.constData(), std::size_t(d->info.size())));

    Puffer &aus = d->aus;
    const qint64 xref = d->geschrieben + qint64(aus.groesse());
    const auto anzahl = (long long)d->versatz.size();
    aus << "xref\n0 " << anzahl << "\n0000000000 65535 f \n";
    for (std::size_t nummer = 1; nummer < d->versatz.size(); ++nummer) {
        zehnstellig(aus, d->versatz[nummer]);
        aus << " 00000 n \n";
        if (aus.groesse() >= SCHREIBPUFFER)
            d->leeren();
    }
    aus << "trailer\n<< /Size " << anzahl << " /Root 1 0 R /Info 6 0 R >>\nstartxref\n"
        << (long long)xref << "\n%%EOF\n";

    d->leeren();
    if (vor_dem_ersetzen)
        vor_dem_ersetzen();
    if (!d->datei.commit())
        d->fehler(d->datei.errorString());
}

int PdfSchreiber::seitenzahl() const
{
    return d->seiten;
}

} // namespace zensomat
