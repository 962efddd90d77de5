#include "update/http_antwort.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// A chunk-size line holds a hexadecimal size and perhaps extensions, which are
// ignored; no honest server needs more.
constexpr qint64 MAX_STUECKZEILE = 1024;

QString ungueltig(const char *was)
{
    return u"ProtocolFailure: ungültige Antwort des Servers (%1)"_s.arg(QString::fromUtf8(was));
}

QByteArrayView ohne_zeilenende(QByteArrayView zeile)
{
    if (zeile.endsWith('\n'))
        zeile.chop(1);
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    return zeile;
}

bool ist_ziffer(char c)
{
    return c >= '0' && c <= '9';
}

bool ist_leer(char c)
{
    return c == ' ' || c == '\t';
}

int hexwert(char c)
{
    if (ist_ziffer(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

HttpAntwortLeser::HttpAntwortLeser(qint64 max_kopf, qint64 max_koerper)
    : m_max_kopf(max_kopf)
    , m_max_koerper(max_koerper)
{ }

HttpAntwortLeser::Stand HttpAntwortLeser::lies(QByteArrayView daten)
{
    while (m_stand == Stand::Weiter && !daten.isEmpty()) {
        qsizetype genommen = 0;
        switch (m_teil) {
        case Teil::Kopf:
        case Teil::Anhang:
            genommen = lies_zeile(daten, m_max_kopf - m_kopf_bytes,
                u"TooLargeError: Antwortkopf größer als %1 Bytes"_s.arg(m_max_kopf));
            m_kopf_bytes += genommen;
            break;
        case Teil::Stueckgroesse:
        case Teil::StueckEnde:
            genommen = lies_zeile(daten, MAX_STUECKZEILE - m_zeile.size(), ungueltig("Stückgröße"));
            break;
        case Teil::Laenge:
        case Teil::BisZumSchluss:
        case Teil::Stueck:
            genommen = lies_koerper(daten);
            break;
        }
        daten = daten.sliced(genommen);
        if (m_stand != Stand::Weiter || !m_zeile_fertig)
            continue;
        const QByteArray zeile = std::exchange(m_zeile, {});
        m_zeile_fertig = false;
        switch (m_teil) {
        case Teil::Kopf:
            kopfzeile(ohne_zeilenende(zeile));
            break;
        case Teil::Anhang:
            // Trailer fields are not needed; the empty line ends the answer.
            if (ohne_zeilenende(zeile).isEmpty())
                m_stand = Stand::Fertig;
            break;
        case Teil::Stueckgroesse:
            stueckgroesse(ohne_zeilenende(zeile));
            break;
        case Teil::StueckEnde:
            if (ohne_zeilenende(zeile).isEmpty())
                m_teil = Teil::Stueckgroesse;
            else
                scheitere(ungueltig("Stückende"));
            break;
        case Teil::Laenge:
        case Teil::BisZumSchluss:
        case Teil::Stueck:
            break;
        }
    }
    return m_stand;
}

HttpAntwortLeser::Stand HttpAntwortLeser::geschlossen()
{
    if (m_stand == Stand::Weiter && m_teil == Teil::BisZumSchluss)
        m_stand = Stand::Fertig;
    else if (m_stand == Stand::Weiter)
        scheitere(u"RemoteHostClosedError: Verbindung vor dem Ende der Antwort geschlossen"_s);
    return m_stand;
}

QByteArray HttpAntwortLeser::feld(QByteArrayView name) const
{
    // Repeated fields read as one list, as HTTP defines it.
    QByteArray wert;
    for (const auto &[feldname, feldwert] : m_felder) {
        if (feldname != name)
            continue;
        if (!wert.isEmpty())
            wert += ", ";
        wert += feldwert;
    }
    return wert;
}

qsizetype HttpAntwortLeser::lies_zeile(QByteArrayView daten, qint64 frei, const QString &zu_lang)
{
    const qsizetype lf = daten.indexOf('\n');
    const qsizetype laenge = lf < 0 ? daten.size() : lf + 1;
    if (laenge > frei) {
        scheitere(zu_lang);
        return daten.size();
    }
    m_zeile.append(daten.first(laenge));
    m_zeile_fertig = lf >= 0;
    return laenge;
}

void HttpAntwortLeser::kopfzeile(QByteArrayView zeile)
{
    if (m_status == 0) {
        // "HTTP/1.x 200 OK"; the reason phrase is not needed.
        const bool gueltig = zeile.size() >= 12 && zeile.startsWith("HTTP/1.")
            && ist_ziffer(zeile[7]) && zeile[8] == ' ' && zeile[9] >= '1' && zeile[9] <= '5'
            && ist_ziffer(zeile[10]) && ist_ziffer(zeile[11])
            && (zeile.size() == 12 || zeile[12] == ' ');
        if (gueltig)
            m_status = (zeile[9] - '0') * 100 + (zeile[10] - '0') * 10 + (zeile[11] - '0');
        else
            scheitere(ungueltig("Statuszeile"));
        return;
    }
    if (zeile.isEmpty()) {
        kopf_ende();
        return;
    }
    const qsizetype doppelpunkt = zeile.indexOf(':');
    const QByteArrayView name = zeile.first(std::max<qsizetype>(doppelpunkt, 0));
    // A line folded onto the one before, or a name with blanks, would let the
    // reader and a proxy disagree on the fields.
    if (name.isEmpty() || std::any_of(name.begin(), name.end(), ist_leer)) {
        scheitere(ungueltig("Kopfzeile"));
        return;
    }
    m_felder.append(
        {name.toByteArray().toLower(), zeile.sliced(doppelpunkt + 1).trimmed().toByteArray()});
}

void HttpAntwortLeser::kopf_ende()
{
    if (m_status == 101) {
        scheitere(ungueltig("Protokollwechsel"));
        return;
    }
    // An interim answer: the final one follows, within the same bound.
    if (m_status < 200) {
        m_status = 0;
        m_felder.clear();
        return;
    }
    if (m_status > 299 || m_status == 204) {
        m_stand = Stand::Fertig;
        return;
    }
    // The request asks for the file as it is, so a coded body could not be read.
    const QByteArray inhalt = feld("content-encoding");
    if (!inhalt.isEmpty() && inhalt.compare("identity", Qt::CaseInsensitive) != 0) {
        scheitere(ungueltig("Content-Encoding"));
        return;
    }
    if (const QByteArray uebertragung = feld("transfer-encoding"); !uebertragung.isEmpty()) {
        if (uebertragung.compare("chunked", Qt::CaseInsensitive) == 0)
            m_teil = Teil::Stueckgroesse;
        else
            scheitere(ungueltig("Transfer-Encoding"));
        return;
    }
    const QByteArray laenge = feld("content-length");
    if (laenge.isEmpty()) {
        m_teil = Teil::BisZumSchluss;
        return;
    }
    // Repeated lengths must agree; any other list is a framing attack.
    const QList<QByteArray> laengen = laenge.split(',');
    const QByteArray erste = laengen.first().trimmed();
    const bool gueltig = !erste.isEmpty() && std::all_of(erste.begin(), erste.end(), ist_ziffer)
        && std::all_of(laengen.begin(), laengen.end(),
            [&](const QByteArray &wert) { return wert.trimmed() == erste; });
    if (!gueltig) {
        scheitere(ungueltig("Content-Length"));
        return;
    }
    // Eighteen digits always fit into a qint64.
    if (erste.size() > 18 || erste.toLongLong() > m_max_koerper) {
        zu_gross();
        return;
    }
    m_rest = erste.toLongLong();
    m_teil = Teil::Laenge;
    if (m_rest == 0)
        m_stand = Stand::Fertig;
}

void HttpAntwortLeser::stueckgroesse(QByteArrayView zeile)
{
    qsizetype ziffern = 0;
    qint64 groesse = 0;
    bool zu_viel = false;
    for (; ziffern < zeile.size() && hexwert(zeile[ziffern]) >= 0; ++ziffern) {
        groesse = groesse * 16 + hexwert(zeile[ziffern]);
        // Stops growing long before a qint64 could overflow.
        if (groesse > m_max_koerper) {
            zu_viel = true;
            groesse = 0;
        }
    }
    const QByteArrayView rest = zeile.sliced(ziffern);
    if (ziffern == 0 || (!rest.isEmpty() && rest[0] != ';' && !ist_leer(rest[0]))) {
        scheitere(ungueltig("Stückgröße"));
        return;
    }
    if (zu_viel || groesse > m_max_koerper - m_koerper.size()) {
        zu_gross();
        return;
    }
    m_rest = groesse;
    m_teil = groesse == 0 ? Teil::Anhang : Teil::Stueck;
}

qsizetype HttpAntwortLeser::lies_koerper(QByteArrayView daten)
{
    const qsizetype laenge = m_teil == Teil::BisZumSchluss
        ? daten.size()
        : static_cast<qsizetype>(std::min<qint64>(daten.size(), m_rest));
    if (m_koerper.size() + laenge > m_max_koerper) {
        zu_gross();
        return daten.size();
    }
    m_koerper.append(daten.first(laenge));
    if (m_teil == Teil::BisZumSchluss)
        return laenge;
    m_rest -= laenge;
    if (m_rest == 0 && m_teil == Teil::Laenge)
        m_stand = Stand::Fertig;
    else if (m_rest == 0)
        m_teil = Teil::StueckEnde;
    return laenge;
}

void HttpAntwortLeser::scheitere(const QString &fehler)
{
    m_stand = Stand::Fehler;
    m_fehler = fehler;
    m_koerper.clear();
}

void HttpAntwortLeser::zu_gross()
{
    scheitere(u"TooLargeError: Antwort größer als %1 Bytes"_s.arg(m_max_koerper));
}

} // namespace zensomat
