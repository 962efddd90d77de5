#include "common/csv.h"

using namespace Qt::StringLiterals;

namespace zensomat {

QByteArray csv_zeile(const QStringList &felder)
{
    QString zeile;
    for (qsizetype i = 0; i < felder.size(); ++i) {
        if (i > 0)
            zeile += u';';
        const QString &feld = felder.at(i);
        const bool quoten = feld.contains(u';') || feld.contains(u'"') || feld.contains(u'\r')
            || feld.contains(u'\n');
        if (quoten) {
            QString innen = feld;
            innen.replace(u"\""_s, u"\"\""_s);
            zeile += u'"' + innen + u'"';
        } else {
            zeile += feld;
        }
    }
    zeile += u"\r\n"_s;
    return zeile.toUtf8();
}

QList<QStringList> lies_csv(const QByteArray &daten)
{
    QString text = QString::fromUtf8(daten);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QList<QStringList> zeilen;
    QStringList zeile;
    QString feld;
    bool in_quotes = false;
    bool zeile_begonnen = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (in_quotes) {
            if (c == u'"') {
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    feld += u'"';
                    ++i;
                } else {
                    in_quotes = false;
                }
            } else {
                feld += c;
            }
            continue;
        }
        // A quote opens quoting only at the start of a field; inside an
        // unquoted field (a hand-edited "5"" ruler") it is a plain character.
        if (c == u'"' && feld.isEmpty()) {
            in_quotes = true;
            zeile_begonnen = true;
        } else if (c == u';') {
            zeile << feld;
            feld.clear();
            zeile_begonnen = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            zeile << feld;
            zeilen << zeile;
            zeile.clear();
            feld.clear();
            zeile_begonnen = false;
        } else {
            feld += c;
            zeile_begonnen = true;
        }
    }
    if (zeile_begonnen || !feld.isEmpty()) {
        zeile << feld;
        zeilen << zeile;
    }
    return zeilen;
}

} // namespace zensomat
