/*
 * Turns the raw bytes of the update file into trimmed texts and decides whether its version calls
 * for a notice. Bytes are decoded, split into a key table, and update_daten picks three entries
 * from it; the decision then needs only the version text. Separately, zitiert makes foreign text
 * fit on one log line. No state is kept between calls, and odd input leads to empty values, not to
 * an error.
 */
#include "update/update_datei.h"

#include "common/leerraum.h"
#include "common/utf8.h"

using namespace Qt::StringLiterals;

namespace zensomat {

QString dekodiere_update(const QByteArray &daten)
{
    // Latin-1 maps each byte to one character, so this branch cannot fail on any input.
    if (!ist_utf8(daten))
        return QString::fromLatin1(daten);
    const QByteArrayView bom("\xEF\xBB\xBF");
    return QString::fromUtf8(QByteArrayView(daten).sliced(daten.startsWith(bom) ? bom.size() : 0));
}

namespace {

bool ist_zeilentrenner(QChar z)
{
    // Each separator fits in one UTF-16 unit, so testing unit by unit cannot mistake half of a
    // surrogate pair for one.
    switch (z.unicode()) {
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x1C:
    case 0x1D:
    case 0x1E:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

bool ist_druckbar(char32_t zeichen)
{
    // Must come first: the space is itself a Separator_Space, which the switch rejects, as it does
    // U+00A0.
    if (zeichen == U' ')
        return true;
    switch (QChar::category(zeichen)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Separator_Space:
        return false;
    default:
        return true;
    }
}

QString hex(char32_t zeichen, int stellen)
{
    return u"%1"_s.arg(static_cast<uint>(zeichen), stellen, 16, QChar(u'0'));
}

} // namespace

QHash<QString, QString> lies_update_text(const QString &text)
{
    QHash<QString, QString> werte;
    const QString ganz = trimme(text);
    // CR LF ends one line: the empty piece between CR and LF is skipped below.
    qsizetype anfang = 0;
    // Runs one step past the last character so that a final line without a separator is still
    // read. For "a=1\r\nb=2", i=3 yields "a=1", i=4 an empty piece and i=8 "b=2".
    for (qsizetype i = 0; i <= ganz.size(); ++i) {
        if (i < ganz.size() && !ist_zeilentrenner(ganz.at(i)))
            continue;
        const QString zeile = trimme(ganz.mid(anfang, i - anfang));
        anfang = i + 1;
        const qsizetype gleich = zeile.indexOf(u'=');
        if (gleich < 0)
            continue;
        QString schluessel = trimme(zeile.left(gleich));
        qsizetype bom = 0;
        while (bom < schluessel.size() && schluessel.at(bom) == QChar(0xFEFF))
            ++bom;
        schluessel.remove(0, bom);
        werte.insert(schluessel, trimme(zeile.mid(gleich + 1)));
    }
    return werte;
}

UpdateDaten update_daten(const QByteArray &daten)
{
    const QHash<QString, QString> werte = lies_update_text(dekodiere_update(daten));
    // The order must match the fields of UpdateDaten; all three are strings, so a swap would still
    // compile.
    return {trimme(werte.value(u"version"_s)), trimme(werte.value(u"notes"_s)),
        trimme(werte.value(u"url"_s))};
}

UpdateEntscheidung entscheide_update(const QString &neue_version, QStringView version)
{
    // Tested before the comparison, since an empty text also differs from the program's version
    // and would otherwise be offered.
    if (neue_version.isEmpty())
        return UpdateEntscheidung::KeineVersion;
    if (neue_version == version)
        return UpdateEntscheidung::Aktuell;
    return UpdateEntscheidung::Anzeigen;
}

QString zitiert(const QString &text)
{
    const QChar quote = text.contains(u'\'') && !text.contains(u'"') ? QChar(u'"') : QChar(u'\'');
    QString aus = quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t zeichen = text.at(i).unicode();
        // A surrogate pair is one character; a lone surrogate stays itself.
        if (QChar::isHighSurrogate(zeichen) && i + 1 < text.size()
            && text.at(i + 1).isLowSurrogate()) {
            zeichen = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (zeichen == quote.unicode() || zeichen == U'\\')
            aus += u'\\' + QString(QChar(zeichen));
        else if (zeichen == U'\t')
            aus += u"\\t"_s;
        else if (zeichen == U'\n')
            aus += u"\\n"_s;
        else if (zeichen == U'\r')
            aus += u"\\r"_s;
        // The other control characters are not printable either.
        else if (ist_druckbar(zeichen))
            aus += QString::fromUcs4(&zeichen, 1);
        else if (zeichen <= 0xFF)
            aus += u"\\x"_s + hex(zeichen, 2);
        else if (zeichen <= 0xFFFF)
            aus += u"\\u"_s + hex(zeichen, 4);
        else
            aus += u"\\U"_s + hex(zeichen, 8);
    }
    return aus + quote;
}

} // namespace zensomat
