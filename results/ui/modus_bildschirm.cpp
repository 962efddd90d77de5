/*
 * Builds the frame the mode screens share and runs its calculation. The constructor only makes the
 * name field; a derived screen then calls baue, which lays out the rows, keeps the info line and
 * result frame, and starts the edit watcher. Until baue has run, those pointers are null, so the
 * methods that show results or status must not be called. The button and the watcher both lead to
 * _berechnen, which leaves grading to the screen's _bewerte; later edits set the status back
 * through _mark_dirty.
 */
#include "results/ui/modus_bildschirm.h"

#include "common/fehler.h"
#include "common/text.h"
#include "config/orte.h"
#include "grading/noten.h"
#include "ui/bearbeitungs_waechter.h"
#include "ui/ergebnis_rahmen.h"
#include "ui/meldungen.h"
#include "ui/stil.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zensomat {

// `art` is copied, but its `menue` is a span and owns no entries: the array behind it must still
// exist when baue hands it to the menu button.
ModusBildschirm::ModusBildschirm(QWidget *root, const Art &art)
    : QFrame(root)
    , root(root)
    , m_art(art)
{
    _style();
    setObjectName(art.name);
    e_name = neues_feld(this, u"e_name"_s, 25, Qt::AlignLeft);
}

// If baue never ran, the pointer is null and the delete does nothing.
ModusBildschirm::~ModusBildschirm()
{
    // The fields lose the focus while QWidget takes them down, after this
    // screen's own parts are gone: the watcher must not report that.
    delete waechter;
}

void ModusBildschirm::baue(const std::vector<EingabeZeile> &zeilen, const QString &tabelle,
    const std::function<void()> &oeffne_tabelle)
{
    auto *tabellenknopf = new QPushButton(tabelle, this);
    // The connection keeps its own copy of the function, so the caller's may be a temporary. With
    // this screen as context, it ends when the screen is destroyed.
    connect(tabellenknopf, &QPushButton::clicked, this, oeffne_tabelle);
    auto *berechnen = new QPushButton(u"Note berechnen"_s, this);
    auto *uebersicht = new UebersichtKnopf(this, m_art.menue);
    connect(berechnen, &QPushButton::clicked, this, &ModusBildschirm::_berechnen);
    connect(uebersicht, &UebersichtKnopf::gewaehlt, this, &ModusBildschirm::_waehle);

    std::vector<EingabeZeile> alle {{u"Name:"_s, e_name, true, 4}};
    alle.insert(alle.end(), zeilen.begin(), zeilen.end());
    // _format_info is pure virtual here, so baue can run from a derived constructor's body but not
    // from this class's constructor. The derived screen's table must be filled by then.
    const Bildschirmteile teile = baue_bildschirm(
        this, root, m_art.titel, alle, {tabellenknopf, berechnen, uebersicht}, _format_info());
    lbl_info = teile.lbl_info;
    ergebnis = teile.ergebnis;

    QList<QLineEdit *> felder;
    QList<QComboBox *> listen;
    for (const EingabeZeile &zeile : alle) {
        // Sorted by actual widget type; a row whose field is neither of the two is laid out but
        // not watched.
        if (auto *feld = qobject_cast<QLineEdit *>(zeile.feld))
            felder.append(feld);
        else if (auto *liste = qobject_cast<QComboBox *>(zeile.feld))
            listen.append(liste);
    }
    // The name field is a QLineEdit and comes first, so `felder` is never empty and last() is
    // valid. With the rows name, points, drop-down list, the list is skipped and points is the
    // calculating field.
    waechter = new BearbeitungsWaechter(this, felder, felder.last());
    for (QComboBox *liste : listen)
        waechter->beobachte_auswahl(liste);
    connect(waechter, &BearbeitungsWaechter::berechnen, this, &ModusBildschirm::_berechnen);
    connect(waechter, &BearbeitungsWaechter::bearbeitet, this, &ModusBildschirm::_mark_dirty);
    _set_calc_status(false);
    // Ready for typing the first name.
    e_name->setFocus();
}

void ModusBildschirm::_berechnen()
{
    // Runs as a slot, and Qt does not support exceptions passing through signal delivery, so both
    // kinds end here. After a failure in _bewerte neither the animation nor the status is touched.
    try {
        const Bewertung bewertung = _bewerte();
        _animate_note(grundnote(bewertung.note));
        _set_calc_status(true);
    } catch (const Fehler &fehler) {
        zeige_fehler(this, fehler.text());
    } catch (const std::exception &fehler) {
        zeige_fehler(this, QString::fromLocal8Bit(fehler.what()));
    }
}

QString ModusBildschirm::_name() const
{
    // "  Anna " gives "Anna"; a field of blanks gives "-", so the result is never empty.
    const QString name = trimme(e_name->text());
    return name.isEmpty() ? u"-"_s : name;
}

void ModusBildschirm::_zeige_ergebnis(const QString &text)
{
    ergebnis->zeige_text(text);
}

void ModusBildschirm::_waehle(MenueEintrag eintrag)
{
    // There is no default branch, so compilers that check enum switches can warn when a new
    // MenueEintrag has no case.
    switch (eintrag) {
    case MenueEintrag::Changelog:
        _zeige_changelog();
        break;
    case MenueEintrag::Feedback:
        _zeige_feedback_dialog();
        break;
    case MenueEintrag::SpiegelAnzeigen:
        _zeige_spiegel();
        break;
    case MenueEintrag::SpiegelZuruecksetzen:
        _reset_spiegel();
        break;
    case MenueEintrag::CsvOeffnen:
        _oeffne_csv();
        break;
    case MenueEintrag::Gesamtuebersicht:
        _gesamtuebersicht();
        break;
    case MenueEintrag::CsvLoeschen:
        _csv_loeschen();
        break;
    case MenueEintrag::GesamtuebersichtLoeschen:
        _gesamtuebersicht_loeschen();
        break;
    case MenueEintrag::Trenner:
        break;
    }
}

void ModusBildschirm::_zeige_info()
{
    // The text is formatted from the screen's current state, so the new table must be assigned
    // before this call, as uebernimm does.
    lbl_info->setText(_format_info());
}

void ModusBildschirm::_set_calc_status(bool done)
{
    ergebnis->setze_calc_status(done);
}

void ModusBildschirm::_mark_dirty()
{
    _set_calc_status(false);
}

void ModusBildschirm::_animate_note(int grundnote)
{
    ergebnis->animiere(grundnote);
}

void ModusBildschirm::_zeige_changelog()
{
    zeige_changelog(root, BASE_DIR() + u"/changelog.txt"_s);
}

void ModusBildschirm::_zeige_feedback_dialog()
{
    zeige_feedback_dialog(this);
}

void ModusBildschirm::_oeffne_csv()
{
    // Opening and deleting both take the path from m_art.journal, so they act on the same file.
    oeffne_csv(this, m_art.journal);
}

void ModusBildschirm::_gesamtuebersicht()
{
    gesamtuebersicht(this);
}

void ModusBildschirm::_csv_loeschen()
{
    csv_loeschen(this, m_art.journal);
}

void ModusBildschirm::_gesamtuebersicht_loeschen()
{
    gesamtuebersicht_loeschen(this);
}

void ModusBildschirm::_style()
{
    wende_stil_an();
}

} // namespace zensomat
