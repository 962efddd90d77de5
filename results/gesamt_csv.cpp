#include "results/gesamt_csv.h"

#include "common/csv.h"
#include "common/dateien.h"
#include "common/fehler.h"

#include <QDir>
#include <QSaveFile>

#include <array>
#include <cstring>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

using Felder = std::array<QByteArrayView, 7>;

// Appends the row as it stands in its journal where it can: fields that lie
// one after the other, a ';' between them, form runs copied whole, provided no
// field holds a character the dialect quotes (then the run holds no ';' but
// its separators). The constant texts ("-", "Lernzielkontrolle") form runs of
// their own. Gives false, and appends nothing, when a field needs quoting.
bool haenge_wie_sie_steht_an(QByteArray &ziel, const Felder &felder)
{
    std::array<QByteArrayView, 7> laeufe;
    std::size_t anzahl = 0;
    qsizetype laenge = 1; // CR LF less the first separator
    for (std::size_t i = 0; i < felder.size();) {
        std::size_t j = i + 1;
        while (j < felder.size()
            && felder[j].data() == felder[j - 1].data() + felder[j - 1].size() + 1
            && felder[j].data()[-1] == ';')
            ++j;
        const char *const anfang = felder[i].data();
        const QByteArrayView lauf(anfang, felder[j - 1].data() + felder[j - 1].size() - anfang);
        qsizetype trenner = 0;
        for (const char c : lauf) {
            if (c == '"' || c == '\r' || c == '\n')
                return false;
            trenner += c == ';';
        }
        if (trenner != qsizetype(j - i - 1))
            return false;
        laeufe[anzahl++] = lauf;
        laenge += lauf.size() + 1;
        i = j;
    }
    const qsizetype alt = ziel.size();
    ziel.resize(alt + laenge);
    char *p = ziel.data() + alt;
    for (std::size_t k = 0; k < anzahl; ++k) {
        if (k > 0)
            *p++ = ';';
        std::memcpy(p, laeufe[k].data(), std::size_t(laeufe[k].size()));
        p += laeufe[k].size();
    }
    *p++ = '\r';
    *p = '\n';
    return true;
}

} // namespace

void write_gesamt_csv(const std::vector<UnifiedRow> &zeilen, const QString &pfad)
{
    constexpr qsizetype PUFFER = qsizetype(1024) * 1024;
    QSaveFile datei(pfad);
    const auto fehler = [&] {
        throw Fehler(u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), datei.errorString()));
    };
    // Unbuffered, so a failed write is seen where it happens.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fehler();
    QByteArray puffer;
    puffer.reserve(PUFFER + qsizetype(64) * 1024);
    puffer += "Datum;Name;Fach/Thema;Art;Punkte/Fehler;Note;Beschreibung\r\n";
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        if (i + VORLAUF < zeilen.size())
            zeilen[i + VORLAUF].vorladen();
        const UnifiedRow &z = zeilen[i];
        const Felder felder
            = {z.datum(), z.name(), z.fach(), z.art(), z.punkte(), z.note(), z.beschreibung()};
        if (!haenge_wie_sie_steht_an(puffer, felder))
            haenge_csv_zeile_an(puffer, felder);
        if (puffer.size() >= PUFFER) {
            if (!schreibe_alles(datei, puffer))
                fehler();
            puffer.clear();
        }
    }
    if (!schreibe_alles(datei, puffer) || !datei.commit())
        fehler();
}
} // namespace zensomat
