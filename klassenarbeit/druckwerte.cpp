/*
 * Turns a class test into the words, numbers, colours and file names that its printouts use. Texts
 * that depend on the kind of test branch on arbeit.art, points on one side and dictation on the
 * other. The key line for points is built from schluesselstufen, which boils the full points key
 * down to one row per base grade. The two remembered choices are kept as "ja" or "nein" in the
 * settings object passed in.
 */
#include "klassenarbeit/druckwerte.h"

#include "common/leerraum.h"
#include "common/zahlen.h"
#include "config/einstellungen.h"
#include "config/konstanten.h"
#include "config/orte.h"
#include "grading/noten.h"
#include "grading/punkteschluessel.h"
#include "klassenarbeit/klasse.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

const QString ABSCHNITT = u"klassenarbeit"_s;
const QString NAMENSLISTE = u"notenspiegel_namensliste"_s;
const QString VERTEILUNG = u"rueckmeldung_verteilung"_s;
const QString TRENNER = u" · "_s;

QString pdf_name(const QString &was, const Klassenarbeit &arbeit)
{
    // Only the class and the subject go through dateiname_teil, cut to 20 and 40 characters. The
    // ISO date, year first, lets the files of one kind sort by day.
    return trimme(was + u' ' + arbeit.datum.toString(Qt::ISODate) + u' '
               + dateiname_teil(arbeit.klasse, 20) + u' ' + dateiname_teil(arbeit.fach, 40))
        + u".pdf"_s;
}

} // namespace

QString druckzahl(double wert)
{
    // A whole number that arrives as "38.0" loses its last two characters and becomes "38"; "46.5"
    // only changes its point to a comma.
    QString text = zahl_text(wert);
    if (text.endsWith(u".0"_s))
        text.chop(2);
    return text.replace(u'.', u',');
}

QString druckzahl(double wert, int stellen)
{
    return fest_text(wert, stellen).replace(u'.', u',');
}

QString druckdatum(const QDate &datum)
{
    return datum.toString(u"dd.MM.yyyy"_s);
}

Druckfarbe notenfarbe(int grundnote)
{
    // Two neighbouring grades share a colour: 1 and 2 give index 0, 3 and 4 index 1, 5 and 6 index
    // 2. The clamp keeps a grade outside 1 to 6 from reaching past the table.
    const unsigned int farbe = NOTENFARBEN.at(std::size_t(std::clamp(grundnote, 1, 6) - 1) / 2);
    return {double((farbe >> 16) & 0xFF) / 255.0, double((farbe >> 8) & 0xFF) / 255.0,
        double(farbe & 0xFF) / 255.0};
}

QString arbeitsart_text(const Klassenarbeit &arbeit)
{
    if (arbeit.art == Arbeitsart::Punkte)
        return u"Lernzielkontrolle"_s;
    return arbeit.diktatart.isEmpty() ? u"Diktat"_s : arbeit.diktatart;
}

std::vector<Schluesselstufe> schluesselstufen(const Klassenarbeit &arbeit)
{
    // Each row of the points key holds the lowest points that earn its grade,
    // none when no step of the grid does: the last row of a base grade with
    // points starts that grade.
    const std::vector<PunkteZeile> zeilen = punkteschluessel(arbeit.maximum, arbeit.schluessel);
    std::vector<Schluesselstufe> stufen;
    for (int note = 1; note <= 6; ++note) {
        // Searching from the back skips rows without points, so if the last row of grade 2 has
        // none, the row before it supplies the value.
        const auto letzte
            = std::find_if(zeilen.rbegin(), zeilen.rend(), [note](const PunkteZeile &zeile) {
                  return grundnote(zeile.note) == note && zeile.ab_punkte.has_value();
              });
        stufen.push_back({note, arbeit.schluessel.at(note),
            letzte != zeilen.rend() ? letzte->ab_punkte : std::nullopt});
    }
    return stufen;
}

QString schluessel_zeile(const Klassenarbeit &arbeit)
{
    QStringList teile;
    if (arbeit.art == Arbeitsart::Punkte) {
        for (const Schluesselstufe &stufe : schluesselstufen(arbeit))
            teile << u"%1 ab %2"_s.arg(stufe.note)
                         .arg(stufe.ab_punkte ? druckzahl(*stufe.ab_punkte) : u"–"_s);
        return teile.join(TRENNER);
    }
    for (int note = 1; note <= 5; ++note) {
        std::optional<double> hoechste;
        // The highest bound wins whatever the order of the entries: 1.5, 2 and 2.5 errors for base
        // grade 2 give "2 bis 2,5". The first match is compared with itself, and a grade without a
        // bound is left out.
        for (const auto &[text, fehler] : arbeit.grenzen) {
            if (grundnote(text) == note)
                hoechste = std::max(hoechste.value_or(fehler), fehler);
        }
        if (hoechste)
            teile << u"%1 bis %2"_s.arg(note).arg(druckzahl(*hoechste));
    }
    teile << u"6 darüber"_s;
    return teile.join(TRENNER);
}

QString ergebnis_text(const Klassenarbeit &arbeit, const Zeilenergebnis &ergebnis)
{
    if (arbeit.art == Arbeitsart::Punkte)
        return u"%1 von %2 Punkten (%3 %)"_s.arg(
            druckzahl(ergebnis.wert), druckzahl(arbeit.maximum), druckzahl(ergebnis.prozent, 1));
    QString text = u"%1 Fehler"_s.arg(druckzahl(ergebnis.wert));
    // A word count of zero leaves the words out of the text.
    if (arbeit.woerter > 0)
        text += u" bei %1 Wörtern"_s.arg(arbeit.woerter);
    return text;
}

bool notenspiegel_mit_namensliste(const Einstellungen &einstellungen)
{
    // Only the exact text "ja" switches the choice on; a value such as "Ja" reads as off.
    return einstellungen.wert(ABSCHNITT, NAMENSLISTE) == u"ja"_s;
}

void setze_notenspiegel_mit_namensliste(Einstellungen &einstellungen, bool ja)
{
    einstellungen.setze(ABSCHNITT, NAMENSLISTE, ja ? u"ja"_s : u"nein"_s);
}

bool rueckmeldung_mit_verteilung(const Einstellungen &einstellungen)
{
    return einstellungen.wert(ABSCHNITT, VERTEILUNG) == u"ja"_s;
}

void setze_rueckmeldung_mit_verteilung(Einstellungen &einstellungen, bool ja)
{
    einstellungen.setze(ABSCHNITT, VERTEILUNG, ja ? u"ja"_s : u"nein"_s);
}

QString notenspiegel_pdf_datei(const Klassenarbeit &arbeit)
{
    return get_pdf_file(pdf_name(u"Notenspiegel"_s, arbeit));
}

QString rueckmeldungen_pdf_datei(const Klassenarbeit &arbeit)
{
    return get_pdf_file(pdf_name(u"Rückmeldungen"_s, arbeit));
}

} // namespace zensomat
