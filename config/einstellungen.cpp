#include "config/einstellungen.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/leerraum.h"
#include "common/utf8.h"
#include "config/orte.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zensomat {

Einstellungen APP_CONFIG;

QString Einstellungen::wert(const QString &abschnitt, const QString &schluessel) const
{
    for (const auto &[name, eintraege] : m_abschnitte) {
        if (name != abschnitt)
            continue;
        for (const auto &[s, w] : eintraege) {
            if (s == schluessel)
                return w;
        }
        return {};
    }
    return {};
}

void Einstellungen::uebernimm(const QList<QPair<QString, Abschnitt>> &abschnitte)
{
    QHash<QString, qsizetype> stelle_von;
    for (qsizetype i = 0; i < m_abschnitte.size(); ++i)
        stelle_von.insert(m_abschnitte.at(i).first, i);
    for (const auto &[name, eintraege] : abschnitte) {
        const auto gefunden = stelle_von.constFind(name);
        if (gefunden == stelle_von.cend()) {
            stelle_von.insert(name, m_abschnitte.size());
            m_abschnitte.append({name, eintraege});
            continue;
        }
        Abschnitt &ziel = m_abschnitte[*gefunden].second;
        QHash<QString, qsizetype> schluessel_von;
        for (qsizetype i = 0; i < ziel.size(); ++i)
            schluessel_von.insert(ziel.at(i).first, i);
        for (const auto &[schluessel, wert] : eintraege) {
            const auto da = schluessel_von.constFind(schluessel);
            if (da != schluessel_von.cend()) {
                ziel[*da].second = wert;
            } else {
                schluessel_von.insert(schluessel, ziel.size());
                ziel.append({schluessel, wert});
            }
        }
    }
}

void Einstellungen::setze(const QString &abschnitt, const QString &schluessel, const QString &wert)
{
    auto abschnitt_it = std::find_if(m_abschnitte.begin(), m_abschnitte.end(),
        [&](const auto &a) { return a.first == abschnitt; });
    if (abschnitt_it == m_abschnitte.end()) {
        m_abschnitte.append({abschnitt, {{schluessel, wert}}});
        return;
    }
    Abschnitt &eintraege = abschnitt_it->second;
    auto eintrag_it = std::find_if(
        eintraege.begin(), eintraege.end(), [&](const auto &e) { return e.first == schluessel; });
    if (eintrag_it == eintraege.end())
        eintraege.append({schluessel, wert});
    else
        eintrag_it->second = wert;
}

Einstellungen standard_einstellungen(const QString &app_ordner)
{
    const QString ordner = QDir::toNativeSeparators(app_ordner);
    Einstellungen e;
    e.setze(u"paths"_s, u"csv_dir"_s, ordner);
    e.setze(u"paths"_s, u"pdf_dir"_s, ordner);
    return e;
}

namespace {

Fehler ungueltige_zeile(qsizetype index, const QString &grund)
{
    return Fehler(
        u"Die Einstellungsdatei ist fehlerhaft (Zeile %1): %2"_s.arg(index + 1).arg(grund));
}

} // namespace

void lies_ini(const QByteArray &daten, Einstellungen &ziel)
{
    // With a byte order mark the first line would be no header.
    const QString text = lies_utf8_ohne_bom(daten);

    // Collected apart and merged at the end, so a fault late in the file
    // leaves `ziel` as it was. Every key is looked up in a hash: a long file
    // reads in linear time.
    QList<QPair<QString, Einstellungen::Abschnitt>> gelesen;
    QString abschnitt;
    QSet<QString> gelesene_abschnitte;
    QSet<QString> gelesene_schluessel;
    // Lines end with LF, CR LF or a lone CR.
    QString einheitlich = text;
    einheitlich.replace(u"\r\n"_s, u"\n"_s);
    einheitlich.replace(u'\r', u'\n');
    const QStringList zeilen = einheitlich.split(u'\n');
    bool eintrag_im_abschnitt = false;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString &zeile = zeilen.at(i);
        const QString inhalt = trimme(zeile);
        if (inhalt.isEmpty() || inhalt.startsWith(u'#') || inhalt.startsWith(u';'))
            continue;
        // An indented line under a key line would continue that key's value.
        // The program never writes one, so it is refused rather than guessed
        // at; elsewhere indenting means nothing.
        if (eintrag_im_abschnitt && ist_leerraum(zeile.at(0).unicode()))
            throw ungueltige_zeile(
                i, u"Eingerückte Fortsetzungszeilen werden nicht unterstützt."_s);
        if (inhalt.size() > 2 && inhalt.startsWith(u'[') && inhalt.endsWith(u']')) {
            abschnitt = inhalt.mid(1, inhalt.size() - 2);
            if (gelesene_abschnitte.contains(abschnitt))
                throw ungueltige_zeile(i, u"Der Abschnitt „%1“ steht doppelt."_s.arg(abschnitt));
            gelesene_abschnitte.insert(abschnitt);
            gelesen.append({abschnitt, {}});
            gelesene_schluessel.clear();
            eintrag_im_abschnitt = false;
            continue;
        }
        const auto trenner = std::find_if(
            inhalt.cbegin(), inhalt.cend(), [](QChar z) { return z == u'=' || z == u':'; });
        if (trenner == inhalt.cend())
            throw ungueltige_zeile(
                i, u"Die Zeile ist weder Abschnitt noch Eintrag noch Kommentar."_s);
        if (gelesene_abschnitte.isEmpty())
            throw ungueltige_zeile(i, u"Ein Eintrag steht vor dem ersten Abschnitt."_s);
        const qsizetype stelle = trenner - inhalt.cbegin();
        const QString schluessel = trimme(inhalt.left(stelle)).toLower();
        if (schluessel.isEmpty())
            throw ungueltige_zeile(i, u"Dem Eintrag fehlt der Name."_s);
        if (gelesene_schluessel.contains(schluessel))
            throw ungueltige_zeile(i,
                u"Der Eintrag „%1“ steht im Abschnitt „%2“ doppelt."_s.arg(schluessel, abschnitt));
        gelesene_schluessel.insert(schluessel);
        eintrag_im_abschnitt = true;
        gelesen.last().second.append({schluessel, trimme(inhalt.mid(stelle + 1))});
    }
    ziel.uebernimm(gelesen);
}

QByteArray ini_text(const Einstellungen &einstellungen, const QByteArray &zeilenende)
{
    QByteArray text;
    for (const auto &[abschnitt, eintraege] : einstellungen.abschnitte()) {
        text += (u"["_s + abschnitt + u"]"_s).toUtf8() + zeilenende;
        for (const auto &[schluessel, wert] : eintraege)
            text += (schluessel + u" = "_s + wert).toUtf8() + zeilenende;
        text += zeilenende;
    }
    return text;
}

Einstellungen load_app_config(const QString &ini_pfad, const QString &app_ordner)
{
    Einstellungen cfg = standard_einstellungen(app_ordner);
    if (!QFileInfo::exists(ini_pfad)) {
        // The program must start even where the file cannot be written; the
        // defaults then hold for this run.
        try {
            save_app_config(cfg, ini_pfad);
        } catch (const Fehler &) { }
        return cfg;
    }
    // A file that does not read leaves the defaults in force and stays as it
    // is, so the teacher can still repair it by hand.
    try {
        lies_ini(lies_kleine_datei(ini_pfad), cfg);
    } catch (const Fehler &) { }
    for (const QString &schluessel : {u"csv_dir"_s, u"pdf_dir"_s}) {
        if (cfg.wert(u"paths"_s, schluessel).isEmpty())
            cfg.setze(u"paths"_s, schluessel, QDir::toNativeSeparators(app_ordner));
    }
    return cfg;
}

Einstellungen load_app_config()
{
    // Without the folder the defaults still serve; the file locations report
    // the failure when they are used.
    try {
        lege_ordner_an(CONFIG_DIR());
    } catch (const Fehler &) { }
    return load_app_config(CONFIG_INI_FILE(), CONFIG_DIR());
}

QString save_app_config(const Einstellungen &cfg, const QString &ini_pfad)
{
    lege_ordner_an(QFileInfo(ini_pfad).path());
    // The program ran with the defaults for a file it could not read; the
    // teacher's sections in it must not vanish with the new file.
    QString sicherung;
    if (QFileInfo(ini_pfad).size() > KLEINE_DATEI_GRENZE) {
        sicherung = ini_pfad + u".bak"_s;
        kopiere_atomar(ini_pfad, sicherung);
    } else if (QFileInfo::exists(ini_pfad)) {
        const QByteArray alt = lies_kleine_datei(ini_pfad);
        try {
            Einstellungen probe;
            lies_ini(alt, probe);
        } catch (const Fehler &) {
            sicherung = ini_pfad + u".bak"_s;
            schreibe_atomar(sicherung, alt);
        }
    }
    schreibe_atomar(ini_pfad, ini_text(cfg, zeilenende()));
    return sicherung;
}

QString save_app_config(const Einstellungen &cfg)
{
    return save_app_config(cfg, CONFIG_INI_FILE());
}

} // namespace zensomat
