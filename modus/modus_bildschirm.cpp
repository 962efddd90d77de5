/*
 * Runs a grading screen from typed input to journal line and back. baue must come before any
 * calculation, since the result frame, the watcher and the name model exist only from then on.
 * _berechnen lets the subclass's _bewerte grade and write, then pushes the outcome onto
 * geschrieben. That stack drives undo, the question about a repeated name and what Return does in
 * the name field. Edits reported by the watcher set the status line back, and an event filter on
 * root and its children returns the focus when a window closes.
 */
#include "modus/modus_bildschirm.h"

#include "common/fehler.h"
#include "common/leerraum.h"
#include "common/zahlen.h"
#include "config/orte.h"
#include "grading/noten.h"
#include "journal/leser.h"
#include "ui/bearbeitungs_waechter.h"
#include "ui/ergebnis_rahmen.h"
#include "ui/frage_fenster.h"
#include "ui/meldungen.h"
#include "ui/stil.h"

#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

namespace zensomat {

// The Sitzungswerte must already be a direct child of root, as the search goes no deeper; without
// one sitzung stays null and _behalte does nothing. The layout waits for baue, because a subclass
// has to create its own fields first.
ModusBildschirm::ModusBildschirm(QWidget *root, const Art &art)
    : QFrame(root)
    , root(root)
    , sitzung(root->findChild<Sitzungswerte *>(QString(), Qt::FindDirectChildrenOnly))
    , art(art)
{
    _style();
    setObjectName(art.name);
    e_name = neues_feld(this, u"e_name"_s, 25, Qt::AlignLeft);
}

ModusBildschirm::~ModusBildschirm()
{
    // The fields lose the focus while QWidget takes them down, after this
    // screen's own parts are gone: the watcher must not report that.
    delete waechter;
}

void ModusBildschirm::baue(const std::vector<EingabeZeile> &zeilen, const QString &tabelle,
    const std::function<void()> &oeffne_tabelle, const std::vector<QPushButton *> &weitere)
{
    std::vector<EingabeZeile> alle {{u"Name:"_s, e_name}};
    alle.insert(alle.end(), zeilen.begin(), zeilen.end());
    std::vector<QPushButton *> knoepfe = _baue_knoepfe(tabelle, oeffne_tabelle);
    // Made before the row's own buttons, further ones would come first on Tab.
    for (QPushButton *knopf : weitere) {
        // Chains each further button behind the last one so far: with two of them, Tab goes from
        // rueckgaengig to the first and then to the second.
        setTabOrder(knoepfe.back(), knopf);
        knoepfe.push_back(knopf);
    }
    const Bildschirmteile teile
        = baue_bildschirm(this, root, art.titel, alle, knoepfe, _format_info());
    // Both pointers are null until here; _set_calc_status below already goes through ergebnis.
    lbl_info = teile.lbl_info;
    ergebnis = teile.ergebnis;

    _verbinde_felder(alle);
    // The filter on root hears only of children added from now on, so the loop takes up those
    // already there.
    root->installEventFilter(this);
    for (QObject *kind : root->children())
        _folge_fenster(kind);
    _lade_namen();
    _set_calc_status(false);
    // Ready for typing the first name.
    e_name->setFocus();
}

// The row's own buttons, in their order on Tab, and the undo key.
std::vector<QPushButton *> ModusBildschirm::_baue_knoepfe(
    const QString &tabelle, const std::function<void()> &oeffne_tabelle)
{
    auto *tabellenknopf = new QPushButton(tabelle, this);
    connect(tabellenknopf, &QPushButton::clicked, this, oeffne_tabelle);
    auto *berechnen = new QPushButton(u"Note berechnen"_s, this);
    auto *uebersicht = new UebersichtKnopf(this, art.menue);
    uebersicht->erklaere(MenueEintrag::SpiegelZuruecksetzen, art.zuruecksetzen);
    rueckgaengig = new QPushButton(u"Letzte Eingabe rückgängig"_s, this);
    rueckgaengig->setObjectName(u"rueckgaengig"_s);
    rueckgaengig->setToolTip(QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText));
    // Nothing is on geschrieben yet; _berechnen enables the button and _rueckgaengig disables it
    // again once the stack is empty.
    rueckgaengig->setEnabled(false);
    connect(berechnen, &QPushButton::clicked, this, [this] { _berechnen(); });
    connect(uebersicht, &UebersichtKnopf::gewaehlt, this, &ModusBildschirm::_waehle);
    connect(rueckgaengig, &QPushButton::clicked, this, &ModusBildschirm::_rueckgaengig);
    // Limited to this screen and its children, so the key does nothing here while the focus is
    // elsewhere. It does not depend on the button being enabled.
    auto *strg_z
        = new QShortcut(QKeySequence::Undo, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(strg_z, &QShortcut::activated, this, &ModusBildschirm::_rueckgaengig);
    return {tabellenknopf, berechnen, uebersicht, rueckgaengig};
}

// The fields under the watcher that reports edits and Enter, and Enter in
// the name field sending the keys on; the last field the keys were in.
void ModusBildschirm::_verbinde_felder(const std::vector<EingabeZeile> &alle)
{
    QList<QLineEdit *> felder;
    QList<QComboBox *> listen;
    for (const EingabeZeile &zeile : alle) {
        if (auto *feld = qobject_cast<QLineEdit *>(zeile.feld))
            felder.append(feld);
        else if (auto *liste = qobject_cast<QComboBox *>(zeile.feld))
            listen.append(liste);
    }
    // The last entry field calculates, even if a drop-down list follows it: with the rows name,
    // points, list it is points. The name row comes first in baue, so the list is never empty.
    rechenfeld = felder.last();
    waechter = new BearbeitungsWaechter(this, felder, rechenfeld);
    for (QComboBox *liste : listen)
        waechter->beobachte_auswahl(liste);
    // Only this way in moves on to the next paper, and only after a grade was written; after the
    // button "Note berechnen" fields and focus stay as they are.
    connect(waechter, &BearbeitungsWaechter::berechnen, this, [this] {
        if (_berechnen())
            _naechstes_blatt();
    });
    connect(waechter, &BearbeitungsWaechter::bearbeitet, this, &ModusBildschirm::_mark_dirty);
    connect(waechter, &BearbeitungsWaechter::rueckgaengig, this, &ModusBildschirm::_rueckgaengig);
    connect(e_name, &QLineEdit::returnPressed, this, [this] {
        // The name just graded is still there: the next name is to be typed
        // over it, not its points.
        if (!geschrieben.empty() && _name() != u"-" && _name() == geschrieben.back().name) {
            e_name->selectAll();
            return;
        }
        rechenfeld->setFocus(Qt::TabFocusReason);
        rechenfeld->selectAll();
    });
    // Remembers entry fields and lists of this screen only. A click on a button or a move into
    // another window leaves letztes_feld alone, so it still names the field to go back to.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *neu) {
        if (neu && isAncestorOf(neu)
            && (qobject_cast<QLineEdit *>(neu) || qobject_cast<QComboBox *>(neu)))
            letztes_feld = neu;
    });
}

bool ModusBildschirm::_berechnen()
{
    try {
        // An empty result means the teacher declined a question. Nothing was written, so the
        // stack, the names and the status line stay untouched.
        std::optional<Bewertung> bewertung = _bewerte();
        if (!bewertung)
            return false;
        // Must come before the move below, which takes the name out of bewertung; from there on
        // the grade is read from geschrieben.
        _merke_namen(bewertung->name);
        geschrieben.push_back(std::move(*bewertung));
        rueckgaengig->setEnabled(true);
        _animate_note(grundnote(geschrieben.back().note));
        _set_calc_status(true);
        return true;
    } catch (const Fehler &fehler) {
        zeige_fehler(this, fehler.text());
    } catch (const std::exception &fehler) {
        zeige_fehler(this, QString::fromLocal8Bit(fehler.what()));
    }
    return false;
}

// Empties the calculating field alone; the other inputs stay as they are for the next paper.
void ModusBildschirm::_naechstes_blatt()
{
    // Emptying the field and moving on is no edit of the graded inputs.
    const QSignalBlocker still(waechter);
    rechenfeld->clear();
    e_name->setFocus(Qt::TabFocusReason);
    e_name->selectAll();
}

void ModusBildschirm::_lade_namen()
{
    namen = new QStringListModel(this);
    auto *vervollstaendigung = new QCompleter(namen, e_name);
    vervollstaendigung->setCaseSensitivity(Qt::CaseInsensitive);
    vervollstaendigung->setFilterMode(Qt::MatchStartsWith);
    // The list runs from newest to oldest once _merke_namen has put names in front, so the
    // completer must not rely on alphabetical order.
    vervollstaendigung->setModelSorting(QCompleter::UnsortedModel);
    e_name->setCompleter(vervollstaendigung);
    // A journal that cannot be read gives no names, and says nothing.
    try {
        namen->setStringList(namen_im_journal(art.journal, art.ort()));
    } catch (const std::exception &) { }
}

void ModusBildschirm::_merke_namen(const QString &name)
{
    if (name == u"-")
        return;
    QStringList liste = namen->stringList();
    // Drops the name in any spelling of upper and lower case before it goes in front: from "Anna",
    // "Ben" the name "ben" makes "ben", "Anna".
    liste.removeIf([&name](const QString &n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
    liste.prepend(name);
    namen->setStringList(liste);
}

void ModusBildschirm::_vergiss(const Bewertung &)
{ }

void ModusBildschirm::_rueckgaengig()
{
    // Still needed although the button is disabled then, since the shortcut and the watcher call
    // this directly.
    if (geschrieben.empty()) {
        zeige_meldung(this, MeldungsArt::Information, u"Rückgängig"_s,
            u"Diese Ansicht hat noch keine Eingabe gespeichert."_s);
        return;
    }
    // A reference into the stack, good only until pop_back. Name and note go into one arg call, so
    // a "%2" typed as part of a name is not taken for a placeholder.
    const Bewertung &letzte = geschrieben.back();
    if (!frage_ja_nein(this, u"Letzte Eingabe rückgängig"_s,
            u"Möchtest du die letzte Eingabe wirklich aus dem Endergebnis löschen?\n\n%1: Note %2"_s
                .arg(letzte.name, letzte.note)))
        return;
    try {
        // If this throws a Fehler, the entry stays on the stack and the undo can be tried again.
        mache_rueckgaengig(letzte.quittung);
    } catch (const Fehler &fehler) {
        zeige_fehler(this, u"Die letzte Eingabe wurde nicht gelöscht:\n%1"_s.arg(fehler.text()));
        return;
    }
    // Has to run before pop_back, which destroys the entry that letzte refers to. Afterwards the
    // grade before it is on top, so repeated undo walks back through this screen's entries.
    _vergiss(letzte);
    geschrieben.pop_back();
    rueckgaengig->setEnabled(!geschrieben.empty());
    // The grade shown is gone from the journal.
    ergebnis->leere();
}

QString ModusBildschirm::_name() const
{
    const QString name = _einzeilig(e_name);
    return name.isEmpty() ? u"-"_s : name;
}

bool ModusBildschirm::_bestaetigt()
{
    // Only the last grade counts, and case does not: after "Anna", "anna" asks, while Anna, Ben,
    // Anna does not. Papers without a name share "-" and never ask.
    const QString name = _name();
    if (name == u"-" || geschrieben.empty()
        || geschrieben.back().name.compare(name, Qt::CaseInsensitive) != 0)
        return true;
    if (frage(this, u"Gleicher Name"_s,
            u"„%1“ hat eben schon eine Note bekommen. Noch eine Note für „%1“ eintragen?"_s.arg(
                name)))
        return true;
    // Ready for the name that was meant; the numbers stay.
    e_name->setFocus(Qt::OtherFocusReason);
    e_name->selectAll();
    return false;
}

bool ModusBildschirm::_trotzdem(const QString &titel, const QString &text)
{
    if (frage(this, titel, text))
        return true;
    // Ready for mending the number.
    rechenfeld->setFocus(Qt::OtherFocusReason);
    rechenfeld->selectAll();
    return false;
}

// The object name is the key in the session, so each field needs one before the call, and fields
// of the same name share one value, even across screens.
void ModusBildschirm::_behalte(std::initializer_list<QWidget *> felder)
{
    if (!sitzung)
        return;
    for (QWidget *feld : felder) {
        const QString schluessel = feld->objectName();
        const auto gemerkt = sitzung->felder.find(schluessel);
        // Holds the session by QPointer, because a field may still change after the session is
        // gone.
        const auto merke = [werte = sitzung, schluessel](const QString &text) {
            if (werte)
                werte->felder[schluessel] = text;
        };
        if (auto *zeile = qobject_cast<QLineEdit *>(feld)) {
            // Restored before the connect, so putting the old text back does not count as a new
            // entry. A field never changed in this run has nothing stored and keeps its default.
            if (gemerkt != sitzung->felder.end())
                zeile->setText(gemerkt->second);
            connect(zeile, &QLineEdit::textChanged, this, merke);
        } else if (auto *liste = qobject_cast<QComboBox *>(feld)) {
            // A stored choice that the list does not offer is passed over, and the list keeps its
            // own selection.
            if (gemerkt != sitzung->felder.end() && liste->findText(gemerkt->second) >= 0)
                liste->setCurrentText(gemerkt->second);
            connect(liste, &QComboBox::currentTextChanged, this, merke);
        }
    }
}

QString ModusBildschirm::_einzeilig(const QLineEdit *feld)
{
    // Replaced one for one, without merging: "Anna", tab, "B" gives "Anna B", while a pasted
    // "\r\n" leaves two blanks inside the text.
    QString text = feld->text();
    for (QChar &zeichen : text) {
        if (zeichen == u'\r' || zeichen == u'\n' || zeichen == u'\t')
            zeichen = u' ';
    }
    return trimme(text);
}

double ModusBildschirm::_lies_zahl(const QLineEdit *feld, const QString &beschriftung)
{
    // Checked first because lies_dezimal does not get the caption and could not name the field.
    if (trimme(feld->text()).isEmpty())
        throw Fehler(u"Das Feld „%1“ ist leer."_s.arg(beschriftung));
    return lies_dezimal(feld->text());
}

void ModusBildschirm::_zeige_ergebnis(const QString &text, const QString &grundlage)
{
    ergebnis->zeige_text(text, _name(), grundlage);
}

bool ModusBildschirm::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // The child may still be under construction when this event arrives, so _folge_fenster asks it
    // for no more than whether it is a widget.
    if (objekt == root && ereignis->type() == QEvent::ChildAdded)
        _folge_fenster(static_cast<QChildEvent *>(ereignis)->child());
    else if (ereignis->type() == QEvent::Hide && !ereignis->spontaneous() && objekt != this
        && objekt->isWidgetType() && static_cast<QWidget *>(objekt)->isWindow()) {
        // A window this screen opened closed (not merely minimised with the
        // desktop): the keys go back to the field they came from, not to the
        // button that opened it.
        QTimer::singleShot(0, this, [this] {
            // Runs only after the close has been dealt with. By then the field may be deleted or
            // the screen hidden; if the screen itself is gone, the timer does not fire at all.
            if (!letztes_feld || !isVisible())
                return;
            window()->activateWindow();
            letztes_feld->setFocus(Qt::OtherFocusReason);
        });
    }
    return QFrame::eventFilter(objekt, ereignis);
}

void ModusBildschirm::_folge_fenster(QObject *kind)
{
    // The screen is a child of root too and must not watch itself as if it were an opened window.
    if (kind != this && kind->isWidgetType())
        kind->installEventFilter(this);
}

void ModusBildschirm::_waehle(MenueEintrag eintrag)
{
    using Aktion = void (ModusBildschirm::*)();
    // Each entry that can be chosen needs a row here, otherwise the choice does nothing. The calls
    // stay virtual through the member pointers, so _zeige_spiegel and _reset_spiegel reach the
    // subclass.
    static constexpr std::pair<MenueEintrag, Aktion> aktionen[] = {
        {MenueEintrag::Changelog, &ModusBildschirm::_zeige_changelog},
        {MenueEintrag::Feedback, &ModusBildschirm::_zeige_feedback_dialog},
        {MenueEintrag::SpiegelAnzeigen, &ModusBildschirm::_zeige_spiegel},
        {MenueEintrag::SpiegelZuruecksetzen, &ModusBildschirm::_reset_spiegel},
        {MenueEintrag::CsvOeffnen, &ModusBildschirm::_oeffne_csv},
        {MenueEintrag::Gesamtuebersicht, &ModusBildschirm::_gesamtuebersicht},
        {MenueEintrag::CsvLoeschen, &ModusBildschirm::_csv_loeschen},
        {MenueEintrag::GesamtuebersichtLoeschen, &ModusBildschirm::_gesamtuebersicht_loeschen},
    };
    for (const auto &[kandidat, aktion] : aktionen) {
        if (kandidat == eintrag)
            (this->*aktion)();
    }
}

void ModusBildschirm::_zeige_info()
{
    // Asks the subclass anew, so its table must be replaced before the call, as uebernimm does.
    // Works only after baue, which sets lbl_info.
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
    // Hands over the Ort itself, not the place it yields when called, as _lade_namen does.
    oeffne_csv(this, art.ort);
}

void ModusBildschirm::_gesamtuebersicht()
{
    gesamtuebersicht(this);
}

void ModusBildschirm::_csv_loeschen()
{
    csv_loeschen(this, art.ort);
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
