/*
 * Loads a journal into memory and draws two results from its rows: the student names and the
 * dictation grade distribution. Both make one pass over a Journalleser, whose constructor has
 * already consumed the first line. The UTF-8 check covers the whole file before any row is parsed.
 */
#include "journal/leser.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/utf8.h"
#include "grading/noten.h"

#include <QDir>
#include <QSet>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

QByteArray lies_journal(const QString &pfad)
{
    QByteArray bytes = lies_datei(pfad);
    if (!ist_utf8(bytes))
        throw Fehler(u"Die Datei „%1“ ist nicht in UTF-8 geschrieben."_s.arg(
            QDir::toNativeSeparators(pfad)));
    return bytes;
}

} // namespace

// m_bytes must stay declared before m_leser, which is built on it.
Journalleser::Journalleser(const QString &pfad)
    : m_bytes(lies_journal(pfad))
    , m_leser(m_bytes)
{
    std::vector<QByteArrayView> kopf;
    m_leser.naechste(kopf);
}

bool Journalleser::naechste(std::vector<QByteArrayView> &felder)
{
    return m_leser.naechste(felder);
}

QStringList namen_im_journal(Journal journal, const QString &pfad)
{
    // A missing column gives -1, which the cast turns into the largest size_t, so no row would
    // qualify.
    const auto spalte = static_cast<std::size_t>(spalten(journal).kopf.indexOf(u"Name"_s));
    Journalleser zeilen(pfad);
    std::vector<QByteArrayView> felder;
    QStringList alle;
    while (zeilen.naechste(felder)) {
        if (felder.size() > spalte)
            alle.append(QString::fromUtf8(felder[spalte]));
    }
    QStringList namen;
    QSet<QString> gesehen;
    // Walking backwards meets the latest spelling first: Anna, Ben, ANNA gives ANNA, Ben.
    for (auto name = alle.crbegin(); name != alle.crend(); ++name) {
        if (*name != u"-" && !name->isEmpty() && !gesehen.contains(name->toCaseFolded())) {
            gesehen.insert(name->toCaseFolded());
            namen.append(*name);
        }
    }
    return namen;
}

DiktatSpiegel zaehle_diktat_noten(const QString &pfad)
{
    const auto note_feld = static_cast<std::size_t>(spalten(Journal::Diktat).notenindex);
    DiktatSpiegel spiegel;
    Journalleser zeilen(pfad);
    std::vector<QByteArrayView> felder;
    while (zeilen.naechste(felder)) {
        if (felder.size() <= note_feld)
            continue;
        // A grade outside 1 to 6 raises only gesamt, so the sum of anzahl can be smaller.
        const int note = grundnote(felder[note_feld]);
        ++spiegel.gesamt;
        if (note >= 1 && note <= 6)
            ++spiegel.anzahl[static_cast<std::size_t>(note - 1)];
    }
    return spiegel;
}

} // namespace zensomat
