#include "pdf/pdf_schreiber.h"

#include "pdf/eingebettete_schrift.h"
#include "pdf/objektschreiber.h"
#include "pdf/puffer.h"
#include "pdf/seiteninhalt.h"
#include "pdf/seitenpacker.h"
#include "pdf/textlauf.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string_view>

using namespace Qt::StringLiterals;

namespace zensomat {

using namespace pdf;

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

// Finished pages go to the packing thread in batches of about this size, so
// the threads meet a few hundred times in a long report, not once a page.
constexpr std::size_t STAPELGROESSE = std::size_t(256) * 1024;

} // namespace

// The pages so far and the one open; the file, the packing thread, the text
// runs and the content stream are each a part of their own.
struct PdfSchreiber::Daten
{
    explicit Daten(const QString &pfad)
        : datei(pfad, ERSTE_SEITE)
    { }

    Objektschreiber datei;
    std::optional<Seitenpacker> seitenpacker;
    Stapel offen; // finished pages not yet with the packing thread

    int seiten = 0;
    bool seite_offen = false;
    Seiteninhalt inhalt; // of the open page
    Textlauf lauf;
    // A page is its page object and its content stream, and with a foot the
    // foot's stream, written at the end when the number of pages is known.
    std::optional<Seitenfuss> fuss;
    QByteArray info;

    int seitenobjekt(int seite) const { return ERSTE_SEITE + (fuss ? 3 : 2) * seite; }

    void seite_sicherstellen()
    {
        if (!seite_offen) {
            seite_offen = true;
            inhalt.zuruecksetzen();
        }
    }

    // Hands the open batch to the packing thread, started with the first,
    // and writes the batch handed over before it.
    void stapel_abgeben()
    {
        if (!seitenpacker) {
            try {
                seitenpacker.emplace();
            } catch (const std::exception &) { // no memory, or no thread to be had
                datei.fehler(u"Der Kompressor ließ sich nicht starten."_s);
            }
        }
        seitenpacker->tauschen(offen);
        stapel_schreiben();
    }

    // Writes the pages of the packed batch in `offen` and empties it.
    void stapel_schreiben()
    {
        if (offen.fehlgeschlagen)
            datei.fehler(u"Der Seiteninhalt ließ sich nicht komprimieren."_s);
        std::size_t anfang = 0;
        for (std::size_t i = 0; i < offen.gepackt_enden.size(); ++i) {
            const std::size_t ende = offen.gepackt_enden[i];
            datei.seite(seitenobjekt(offen.erste_seite + int(i)), SEITENBAUM, RESSOURCEN,
                fuss.has_value(), std::string_view(offen.gepackt.data() + anfang, ende - anfang));
            anfang = ende;
        }
        offen.leeren();
    }

    void seitenfuesse_schreiben()
    {
        Puffer &aus = datei.aus();
        for (int seite = 0; seite < seiten; ++seite) {
            inhalt.zuruecksetzen();
            // The foot follows the page's content: it keeps its settings to itself.
            inhalt.roh("q\n");
            inhalt.setze_schrift(PdfSchrift::Helvetica, fuss->groesse);
            inhalt.setze_fuellung({fuss->grau, fuss->grau, fuss->grau});
            const long breite_tausendstel
                = lauf.vorbereiten(fuss->text(seite + 1, seiten), PdfSchrift::Helvetica);
            inhalt.text(
                lauf, fuss->x_mitte - double(breite_tausendstel) * fuss->groesse / 2000.0, fuss->y);
            inhalt.text_beenden();
            inhalt.roh("Q");
            datei.objekt_beginnen(seitenobjekt(seite) + 2);
            aus << "<< /Length " << (long long)inhalt.strom().groesse() << " >>\nstream\n"
                << inhalt.strom().sicht() << "\nendstream\nendobj\n";
            datei.leeren_wenn_voll();
        }
    }

    // The page tree and the catalogue.
    void seitenbaum_schreiben()
    {
        Puffer kinder;
        kinder << "<< /Type /Pages /Count " << seiten << " /Kids [";
        for (int seite = 0; seite < seiten; ++seite) {
            kinder << (seite % 10 == 0 ? '\n' : ' ');
            verweis(kinder, seitenobjekt(seite));
        }
        kinder << "\n] >>";
        datei.objekt(SEITENBAUM, kinder.sicht());
        Puffer katalog;
        katalog << "<< /Type /Catalog /Pages ";
        verweis(katalog, SEITENBAUM);
        katalog << " >>";
        datei.objekt(KATALOG, katalog.sicht());
    }

    // The resources with every font a page used, the fonts, and the
    // document information.
    void schriften_schreiben()
    {
        Puffer ressourcen;
        ressourcen << "<< /Font << /F1 ";
        verweis(ressourcen, HELVETICA);
        ressourcen << " /F2 ";
        verweis(ressourcen, HELVETICA_BOLD);
        for (std::size_t art = 0; art < Textlauf::SCHRIFTARTEN; ++art) {
            const EingebetteteSchrift *cid = lauf.schrift(art);
            if (cid == nullptr || !cid->benutzt())
                continue;
            const int nummer = datei.naechste_nummer();
            datei.schrift(*cid, nummer);
            ressourcen << " /F" << int(3 + art) << ' ';
            verweis(ressourcen, nummer);
        }
        ressourcen << " >> /ProcSet [/PDF /Text] >>";
        datei.objekt(RESSOURCEN, ressourcen.sicht());
        datei.objekt(HELVETICA,
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
        datei.objekt(HELVETICA_BOLD,
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding "
            "/WinAnsiEncoding >>");
        datei.objekt(INFO,
            info.isEmpty() ? std::string_view("<< /Producer (Zensomat) >>")
                           : std::string_view(info.constData(), std::size_t(info.size())));
    }
};

PdfSchreiber::PdfSchreiber(const QString &pfad)
    : d(std::make_unique<Daten>(pfad))
{ }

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
    d->inhalt.text_beenden();
    Stapel &offen = d->offen;
    if (offen.roh_enden.empty())
        offen.erste_seite = d->seiten;
    offen.roh << d->inhalt.strom().sicht();
    offen.roh_enden.push_back(offen.roh.groesse());
    ++d->seiten;
    d->seite_offen = false;
    if (offen.roh.groesse() >= STAPELGROESSE)
        d->stapel_abgeben();
}

void PdfSchreiber::schrift(PdfSchrift schrift, double groesse)
{
    d->seite_sicherstellen();
    d->inhalt.setze_schrift(schrift, groesse);
}

void PdfSchreiber::text(double x, double y, QStringView text)
{
    d->seite_sicherstellen();
    d->lauf.vorbereiten(text, d->inhalt.schrift());
    d->inhalt.text(d->lauf, x, y);
}

template<typename Text> void PdfSchreiber::_text_bis(double x, double y, Text text, double x_grenze)
{
    d->seite_sicherstellen();
    const double groesse = d->inhalt.groesse();
    const long breite = d->lauf.vorbereiten(text, d->inhalt.schrift());
    if (x + double(breite) * groesse / 1000.0 > x_grenze) {
        // A blank's width keeps the "…" apart from what follows.
        const double blank = double(d->lauf.blankbreite()) * groesse / 1000.0;
        d->lauf.kuerzen(x_grenze - blank - x, groesse);
    }
    d->inhalt.text(d->lauf, x, y);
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
    const long breite = d->lauf.vorbereiten(text, d->inhalt.schrift());
    d->inhalt.text(d->lauf, x_ende - double(breite) * d->inhalt.groesse() / 1000.0, y);
}

void PdfSchreiber::linienbreite(double breite)
{
    d->seite_sicherstellen();
    d->inhalt.setze_breite(breite);
}

void PdfSchreiber::strichfarbe(double rot, double gruen, double blau)
{
    d->seite_sicherstellen();
    d->inhalt.setze_farbe({rot, gruen, blau});
}

void PdfSchreiber::fuellfarbe(double rot, double gruen, double blau)
{
    d->seite_sicherstellen();
    d->inhalt.setze_fuellung({rot, gruen, blau});
}

void PdfSchreiber::linie(double x1, double y1, double x2, double y2)
{
    d->seite_sicherstellen();
    d->inhalt.linie(x1, y1, x2, y2);
}

void PdfSchreiber::rechteck(double x, double y, double breite, double hoehe)
{
    d->seite_sicherstellen();
    d->inhalt.rechteck(x, y, breite, hoehe);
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
    letzter.packen(d->datei.packer());
    if (d->seitenpacker)
        d->stapel_abgeben();
    std::swap(letzter, d->offen);
    d->stapel_schreiben();
    if (d->fuss)
        d->seitenfuesse_schreiben();

    d->seitenbaum_schreiben();
    d->schriften_schreiben();
    d->datei.abschliessen(KATALOG, INFO, vor_dem_ersetzen);
}

int PdfSchreiber::seitenzahl() const
{
    return d->seiten;
}

} // namespace zensomat
