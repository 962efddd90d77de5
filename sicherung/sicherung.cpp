/*
 * Collects the program's data files into one encrypted backup, restores them, archives a school
 * year and works out when a reminder is due. A restore has two halves: the constructor of
 * Wiederherstellung decrypts and unpacks without touching a target, then ausfuehren copies the old
 * files, lays the new ones beside their targets, writes a plan and carries it out. The plan file
 * is the state shared with vollende_wiederherstellung, which runs a plan left behind through the
 * same fuehre_plan_aus. Closing the year and the archive overview build on erstelle_sicherung and
 * lies_sicherung.
 */
#include "sicherung/sicherung.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "config/orte.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

// These names link a restore to the start after it: vollende_wiederherstellung looks for the same
// plan name and folder prefix that the restore wrote. The suffix may change freely, since the plan
// stores whole paths.
const QString PLAN_NAME = u"wiederherstellung.plan"_s;
const QString NEU_ENDUNG = u".wiederherstellung"_s;
const QString ENTPACKT_MUSTER = u"entpackt-"_s;

QString abschnitt()
{
    return u"sicherung"_s;
}

std::optional<Dateistand> stand_von(const Datei &datei, const QByteArray &inhalt, QDateTime zeit)
{
    // Line breaks less one for the header: a header and three entries hold four breaks and give 3.
    // An empty file would give -1, which is raised to 0, because -1 stands for "not a journal".
    Dateistand stand {std::move(zeit), -1};
    if (datei.journal)
        stand.zeilen = std::max<qint64>(0, inhalt.count('\n') - 1);
    return stand;
}

std::optional<Dateistand> stand_auf_platte(const Datei &datei)
{
    const QFileInfo info(datei.pfad);
    if (!info.isFile())
        return std::nullopt;
    // Only journals are read for their line count; for the others the time is enough.
    return stand_von(
        datei, datei.journal ? lies_datei(datei.pfad) : QByteArray(), info.lastModified().toUTC());
}

// Replaces `ziel` by `quelle` in one step, also over an existing file.
void ersetze(const QString &quelle, const QString &ziel)
{
    // The error code form of rename does not throw a filesystem exception, so the failure reaches
    // the caller as a Fehler like the others here.
    std::error_code fehler;
    std::filesystem::rename(std::filesystem::path(quelle.toStdU16String()),
        std::filesystem::path(ziel.toStdU16String()), fehler);
    if (fehler)
        throw Fehler(u"„%1“ konnte nicht ersetzt werden: %2"_s.arg(
            QDir::toNativeSeparators(ziel), QString::fromLocal8Bit(fehler.message())));
}

void entferne_falls_da(const QString &pfad)
{
    if (QFileInfo::exists(pfad))
        loesche_datei(pfad);
}

// Carries out a written plan; every step may run again after a kill.
void fuehre_plan_aus(const QString &plan_pfad, const std::function<void()> &nach_schritt)
{
    const QJsonDocument plan = QJsonDocument::fromJson(lies_datei(plan_pfad));
    for (const auto &wert : plan.object().value(u"dateien"_s).toArray()) {
        const QJsonObject eintrag = wert.toObject();
        const QString ziel = eintrag.value(u"ziel"_s).toString();
        const QString neu = eintrag.value(u"neu"_s).toString();
        if (ziel.isEmpty())
            continue;
        // An empty `neu` means the backup lacks the file, so the target goes. A `neu` that is
        // named but no longer there was already renamed by an interrupted run, so the target is
        // left as it is.
        if (neu.isEmpty())
            entferne_falls_da(ziel);
        else if (QFileInfo::exists(neu))
            ersetze(neu, ziel);
        nach_schritt();
    }
    // Last of all: as long as the plan exists, the next start runs it again.
    loesche_datei(plan_pfad);
}

// The backup's config.ini with this computer's folders, when it names others.
QByteArray mit_aktuellen_ordnern(const QByteArray &ini, const Einstellungen &aktuell)
{
    Einstellungen neu;
    try {
        lies_ini(ini, neu);
    } catch (const Fehler &) {
        // Settings that cannot be parsed go back byte for byte; only a text that was understood is
        // rewritten.
        return ini;
    }
    bool geaendert = false;
    for (const QString &schluessel : {u"csv_dir"_s, u"pdf_dir"_s}) {
        const QString ordner = aktuell.wert(u"paths"_s, schluessel);
        // A null folder in the current settings leaves the backup's entry alone.
        if (!ordner.isNull() && neu.wert(u"paths"_s, schluessel) != ordner) {
            neu.setze(u"paths"_s, schluessel, ordner);
            geaendert = true;
        }
    }
    return geaendert ? ini_text(neu, zeilenende()) : ini;
}

// The files of the backup in one of the folders that the list of this
// computer lacks, added to it.
QList<Datei> mit_ordnerdateien(
    QList<Datei> dateien, const QList<GesicherteDatei> &gelesen, const QList<Datenordner> &ordner)
{
    for (const GesicherteDatei &datei : gelesen) {
        // The search covers entries added in this loop too, so a name that occurs twice in the
        // backup is added once.
        const bool bekannt = std::any_of(dateien.cbegin(), dateien.cend(),
            [&](const Datei &hier) { return hier.name == datei.name; });
        const qsizetype strich = datei.name.indexOf(u'/');
        if (bekannt || strich < 0)
            continue;
        // A plain file name, so no name in a backup leads out of its folder.
        const QString name = datei.name.mid(strich + 1);
        // "klassen/../x.json" leaves "../x.json" after the first slash and fails on the second
        // one; "klassen/.json" fails on the leading dot.
        if (name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0))
            || name.startsWith(u'.') || !name.endsWith(u".json"_s))
            continue;
        for (const Datenordner &o : ordner) {
            // For "klassen/klasse_7b.json" the part before the slash picks the folder "klassen",
            // and the file is to lie there as "klasse_7b.json".
            if (o.name == QStringView(datei.name).left(strich))
                dateien.append({datei.name, QDir(o.pfad).filePath(name), false, o.mit_dem_jahr});
        }
    }
    return dateien;
}

} // namespace

QList<Datenordner> programmordner()
{
    return {
        {u"klassen"_s, klassen_ordner(), false}, {u"klassenarbeiten"_s, arbeiten_ordner(), true}};
}

QList<Datei> programmdateien()
{
    QList<Datei> dateien {
        {u"einstellungen/config.ini"_s, CONFIG_INI_FILE()},
        {u"einstellungen/noten_schluessel.json"_s, CONFIG_FILE()},
        {u"einstellungen/diktat_schluessel.json"_s, DIKTAT_CONFIG_FILE()},
        {PUNKTEJOURNAL_NAME.toString(), get_noten_export_file(), true},
        {DIKTATJOURNAL_NAME.toString(), get_diktat_export_file(), true},
        {u"csv/gesamt_export.csv"_s, get_gesamt_csv_file()},
        {u"pdf/gesamt_export.pdf"_s, get_gesamt_pdf_file()},
    };
    for (const Datenordner &ordner : programmordner()) {
        const QFileInfoList dateien_im_ordner
            = QDir(ordner.pfad).entryInfoList({u"*.json"_s}, QDir::Files, QDir::Name);
        for (const QFileInfo &info : dateien_im_ordner) {
            // QDir::Files also lists links to files, so they are sorted out here.
            if (!info.isSymLink())
                dateien.append({ordner.name + u'/' + info.fileName(), info.filePath(), false,
                    ordner.mit_dem_jahr});
        }
    }
    return dateien;
}

QString sicherungsname(QDate tag)
{
    return u"zensomat-sicherung-%1.zsi"_s.arg(tag.toString(Qt::ISODate));
}

void erstelle_sicherung(const QString &ziel, const QList<Datei> &dateien, QByteArrayView passwort,
    Argon2Grenzen grenzen)
{
    QList<GesicherteDatei> inhalt;
    for (const Datei &datei : dateien) {
        const QFileInfo info(datei.pfad);
        // A file that does not exist is left out of the backup, and a restore then removes it
        // where it exists.
        if (info.isFile())
            inhalt.append({datei.name, lies_datei(datei.pfad), info.lastModified().toUTC()});
    }
    // The whole backup is built in memory before `ziel` is touched, so data over the size limit
    // fails without writing anything.
    schreibe_atomar(ziel, verschluessele(inhalt, passwort, grenzen));
    // A stick that lost bytes must not pass for a backup.
    QString grund;
    try {
        // Compared with the contents still in memory, not with the files read anew, so a journal
        // that has changed meanwhile does not count as a mismatch.
        if (lies_sicherung(ziel, passwort) != inhalt)
            grund = u"Der Inhalt weicht ab."_s;
    } catch (const Fehler &fehler) {
        grund = fehler.text();
    }
    if (grund.isEmpty())
        return;
    // A failed removal is passed over, so that the reason collected above is what the caller gets
    // to see.
    try {
        loesche_datei(ziel);
    } catch (const Fehler &) { }
    throw Fehler(u"Die Sicherung ließ sich nicht fehlerfrei zurücklesen und wurde nicht "
                 "gespeichert. %1"_s.arg(grund));
}

QList<GesicherteDatei> lies_sicherung(const QString &pfad, QByteArrayView passwort)
{
    const QFileInfo info(pfad);
    if (!info.isFile())
        throw Fehler(u"„%1“ ist keine Datei."_s.arg(QDir::toNativeSeparators(pfad)));
    // Asked before reading, so an oversized file is never loaded into memory.
    if (info.size() > SICHERUNG_MAX_BYTES)
        throw Fehler(u"„%1“ ist zu groß für eine Sicherung."_s.arg(QDir::toNativeSeparators(pfad)));
    return entschluessele(lies_datei(pfad), passwort);
}

Wiederherstellung::Wiederherstellung(const QString &sicherung, QByteArrayView passwort,
    const QList<Datei> &dateien_hier, const QString &arbeitsordner, const Einstellungen &aktuell,
    const QList<Datenordner> &ordner)
    : m_arbeitsordner(arbeitsordner)
{
    // Comes first, so a wrong password or a damaged file throws before any folder is created.
    QList<GesicherteDatei> gelesen = lies_sicherung(sicherung, passwort);
    const QList<Datei> dateien = mit_ordnerdateien(dateien_hier, gelesen, ordner);
    lege_ordner_an(arbeitsordner);
    m_entpackt = std::make_unique<QTemporaryDir>(
        QDir(arbeitsordner).filePath(ENTPACKT_MUSTER + u"XXXXXX"_s));
    if (!m_entpackt->isValid())
        throw Fehler(u"Der Ordner zum Entpacken konnte nicht angelegt werden: %1"_s.arg(
            m_entpackt->errorString()));
    for (const Datei &datei : dateien) {
        Ersetzung ersetzung {datei, stand_auf_platte(datei), std::nullopt};
        for (GesicherteDatei &neu : gelesen) {
            if (neu.name != datei.name)
                continue;
            if (datei.name.endsWith(u"/config.ini"))
                neu.inhalt = mit_aktuellen_ordnern(neu.inhalt, aktuell);
            // The unpacked copy is named after the index its entry is about to get: the third
            // entry lies in the file "2". ausfuehren finds it by that index, so the list must not
            // be reordered or thinned out in between. The number holds because an entry with `neu`
            // set is always appended below.
            const QString entpackt = m_entpackt->filePath(QString::number(m_ersetzungen.size()));
            schreibe_atomar(entpackt, neu.inhalt);
            ersetzung.neu = stand_von(datei, neu.inhalt, neu.geaendert);
            // If the backup holds a name twice, the first one counts.
            break;
        }
        // Files found neither here nor in the backup get no entry.
        if (ersetzung.alt || ersetzung.neu)
            m_ersetzungen.append(ersetzung);
    }
}

QString Wiederherstellung::ausfuehren(
    const QDateTime &jetzt, const std::function<void(int schritt)> &nach_schritt)
{
    // Counts on through all phases, so each step has its own number.
    int schritt = 0;
    const auto weiter = [&] {
        if (nach_schritt)
            nach_schritt(++schritt);
    };
    // First the old files are kept; a kill here leaves them in place.
    QString behalten
        = QDir(m_arbeitsordner)
              .filePath(u"vor-wiederherstellung-"_s + jetzt.toString(u"yyyy-MM-dd-HHmmss"_s));
    for (const Ersetzung &ersetzung : std::as_const(m_ersetzungen)) {
        if (!ersetzung.alt)
            continue;
        // The name in the backup contains a folder, as in "csv/noten_export.csv", so the kept
        // files lie in the same subfolders and the folder is made for each copy.
        const QString kopie = QDir(behalten).filePath(ersetzung.datei.name);
        lege_ordner_an(QFileInfo(kopie).path());
        schreibe_atomar(kopie, lies_datei(ersetzung.datei.pfad));
        weiter();
    }
    // Then every new file goes beside its target, on the same file system.
    QJsonArray plan;
    for (qsizetype i = 0; i < m_ersetzungen.size(); ++i) {
        const Ersetzung &ersetzung = m_ersetzungen.at(i);
        QString neu;
        if (ersetzung.neu) {
            neu = ersetzung.datei.pfad + NEU_ENDUNG;
            lege_ordner_an(QFileInfo(neu).path());
            schreibe_atomar(neu, lies_datei(m_entpackt->filePath(QString::number(i))));
            weiter();
        }
        // An entry without a new file gets an empty `neu`, which fuehre_plan_aus reads as the
        // order to remove the target.
        plan.append(QJsonObject {{u"ziel"_s, ersetzung.datei.pfad}, {u"neu"_s, neu}});
    }
    // The plan written whole is the point of no return: from here on the next
    // start completes the restore.
    const QString plan_pfad = QDir(m_arbeitsordner).filePath(PLAN_NAME);
    schreibe_atomar(plan_pfad,
        QJsonDocument(QJsonObject {{u"dateien"_s, plan}}).toJson(QJsonDocument::Compact));
    weiter();
    fuehre_plan_aus(plan_pfad, weiter);
    weiter();
    return behalten;
}

bool vollende_wiederherstellung(const QString &arbeitsordner)
{
    // A restore killed while unpacking left its plain copies behind.
    const QDir ordner(arbeitsordner);
    for (const QString &rest :
        ordner.entryList({ENTPACKT_MUSTER + u"*"_s}, QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(ordner.filePath(rest)).removeRecursively();
    const QString plan_pfad = ordner.filePath(PLAN_NAME);
    // Without a plan no target was replaced yet, so the old files still stand.
    if (!QFileInfo::exists(plan_pfad))
        return false;
    // fuehre_plan_aus calls its callback without asking whether it is set, and an empty
    // std::function would throw; hence a lambda that does nothing.
    fuehre_plan_aus(plan_pfad, [] {});
    return true;
}

void schliesse_schuljahr(const QString &archiv, const QList<Datei> &dateien,
    QByteArrayView passwort, Argon2Grenzen grenzen)
{
    // Throws when the archive does not read back, so the loop below is reached only with a checked
    // archive.
    erstelle_sicherung(archiv, dateien, passwort, grenzen);
    for (const Datei &datei : dateien) {
        if (datei.journal || datei.mit_dem_jahr)
            in_papierkorb(datei.pfad);
    }
}

Uebersichtsergebnis baue_archivuebersicht(const QString &archiv, QByteArrayView passwort,
    const QString &ordner, const std::function<QDateTime()> &uhr)
{
    const QList<GesicherteDatei> dateien = lies_sicherung(archiv, passwort);
    lege_ordner_an(ordner);
    const QDir ziel(ordner);
    const QString noten = ziel.filePath(u"noten_export.csv"_s);
    const QString diktat = ziel.filePath(u"diktat_export.csv"_s);
    // Journals from an earlier run in this folder go first; otherwise an archive with only one
    // journal would be combined with another year's second one.
    for (const QString &pfad : {noten, diktat})
        entferne_falls_da(pfad);
    for (const GesicherteDatei &datei : dateien) {
        if (datei.name == PUNKTEJOURNAL_NAME)
            schreibe_atomar(noten, datei.inhalt);
        else if (datei.name == DIKTATJOURNAL_NAME)
            schreibe_atomar(diktat, datei.inhalt);
    }
    return erstelle_gesamtuebersicht(
        noten, diktat, [&] { return ziel.filePath(u"gesamt_export.csv"_s); },
        [&] { return ziel.filePath(u"gesamt_export.pdf"_s); }, uhr);
}

std::optional<int> erinnerung_tage(const Einstellungen &einstellungen)
{
    const QString wert = einstellungen.wert(abschnitt(), u"erinnerung"_s);
    if (wert == u"nie")
        return std::nullopt;
    bool zahl = false;
    const int tage = wert.toInt(&zahl);
    // "14" gives 14; a missing entry, "abc", "0" and "-3" all give 30.
    return zahl && tage > 0 ? tage : ERINNERUNG_STANDARD_TAGE;
}

void setze_erinnerung_tage(Einstellungen &einstellungen, std::optional<int> tage)
{
    // Only positive numbers survive the round trip: a stored 0 is read back as 30.
    einstellungen.setze(abschnitt(), u"erinnerung"_s, tage ? QString::number(*tage) : u"nie"_s);
}

std::optional<QDate> letzte_sicherung(const Einstellungen &einstellungen)
{
    const QDate tag = QDate::fromString(einstellungen.wert(abschnitt(), u"letzte"_s), Qt::ISODate);
    // A missing or unreadable date counts as no backup at all.
    return tag.isValid() ? std::optional(tag) : std::nullopt;
}

void merke_sicherung(Einstellungen &einstellungen, QDate tag)
{
    einstellungen.setze(abschnitt(), u"letzte"_s, tag.toString(Qt::ISODate));
}

std::optional<QString> sicherungserinnerung(
    const Einstellungen &einstellungen, QDate heute, bool daten_vorhanden)
{
    const std::optional<int> tage = erinnerung_tage(einstellungen);
    if (!tage)
        return std::nullopt;
    const std::optional<QDate> letzte = letzte_sicherung(einstellungen);
    const QString bitte = u"Bitte eine Sicherung erstellen: Einstellungen → Sicherung erstellen…"_s;
    if (!letzte)
        return daten_vorhanden
            ? std::optional(u"Es wurde noch keine Sicherung erstellt.\n"_s + bitte)
            : std::nullopt;
    // The reminder starts on the day after the limit: with 30 days and a backup of 1 March, 31
    // March is still quiet and 1 April reminds. A date in the future gives a negative distance and
    // no reminder.
    if (letzte->daysTo(heute) <= *tage)
        return std::nullopt;
    return u"Die letzte Sicherung ist vom %1.\n"_s.arg(letzte->toString(u"dd.MM.yyyy"_s)) + bitte;
}

} // namespace zensomat
