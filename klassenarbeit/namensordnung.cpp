#include "klassenarbeit/namensordnung.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace zensomat {

bool kennt_deutsche_regeln(const QCollator &kollator)
{
    // Code point order puts Ä and ß after every ASCII letter.
    return kollator.compare(u"Äb"_s, u"Ac"_s) < 0 && kollator.compare(u"Maß"_s, u"Mast"_s) < 0
        && kollator.compare(u"Öz"_s, u"Pa"_s) < 0;
}

QString deutscher_sortierschluessel(const QString &text)
{
    const QString zerlegt = text.toCaseFolded().normalized(QString::NormalizationForm_D);
    QString schluessel;
    schluessel.reserve(zerlegt.size());
    for (const QChar zeichen : zerlegt) {
        if (zeichen.category() == QChar::Mark_NonSpacing)
            continue;
        // Case folding already turned ß into ss; ẞ and ß in compatibility
        // forms end up here.
        if (zeichen == u'ß')
            schluessel += u"ss"_s;
        else
            schluessel += zeichen;
    }
    return schluessel;
}

Namensordnung::Namensordnung()
    : m_kollator(QLocale(QLocale::German, QLocale::Germany))
    , m_kollator_gilt(kennt_deutsche_regeln(m_kollator))
{ }

Namensordnung::Namensordnung(bool kollator)
    : m_kollator(QLocale(QLocale::German, QLocale::Germany))
    , m_kollator_gilt(kollator && kennt_deutsche_regeln(m_kollator))
{ }

int Namensordnung::vergleiche(const QString &a, const QString &b) const
{
    int ergebnis = m_kollator_gilt
        ? m_kollator.compare(a, b)
        : deutscher_sortierschluessel(a).compare(deutscher_sortierschluessel(b));
    // Texts the order counts as equal ("Muller" and "Müller" folded) still
    // stand in one fixed order.
    if (ergebnis == 0)
        ergebnis = a.compare(b);
    return ergebnis;
}

} // namespace zensomat
