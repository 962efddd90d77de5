#include "ui/zugang.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QMenu>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

constexpr const char *fensterrolle = "zensomat_fensterrolle";
constexpr const char *menue_ohne_symbol = "zensomat_menue_ohne_symbol";

QAccessibleInterface *zugang(QWidget *w)
{
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

// A menu entry named without its symbol; everything else as Qt's own entry.
class SymbolEintrag : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    SymbolEintrag(QMenu *menue, QAction *aktion)
        : m_menue(menue)
        , m_aktion(aktion)
    { }

    bool isValid() const override { return m_menue && m_aktion; }
    QObject *object() const override { return m_aktion; }
    QWindow *window() const override { return m_menue ? m_menue->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return zugang(m_menue); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    // Strips the symbol at query time, so a changed action text is picked up without a new call.
    // Kinds of text other than the name stay empty.
    QString text(QAccessible::Text art) const override
    {
        if (!isValid() || art != QAccessible::Name)
            return {};
        return ohne_symbol(m_aktion->text());
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_menue->actionGeometry(m_aktion);
        // actionGeometry() is relative to the menu, while accessibility clients expect screen
        // coordinates.
        return QRect(m_menue->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        return m_aktion && m_aktion->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.disabled = !m_aktion->isEnabled();
        s.invisible = !m_menue->isVisible() || !m_aktion->isVisible();
        s.focusable = !m_aktion->isSeparator();
        s.focused = m_menue->activeAction() == m_aktion;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType typ) override
    {
        if (typ == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }
    QStringList actionNames() const override
    {
        // A separator offers no action, so a client has nothing to press.
        return role() == QAccessible::MenuItem ? QStringList {pressAction()} : QStringList {};
    }
    void doAction(const QString &name) override
    {
        if (isValid() && name == pressAction())
            m_aktion->trigger();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Qt's accessibility registry holds this entry, which may therefore outlive the menu or the
    // action; the guarded pointers turn null then and isValid() reports it.
    QPointer<QMenu> m_menue;
    QPointer<QAction> m_aktion;
};

// The results menu: its entries are SymbolEintrag, registered once per action.
class SymbolMenue : public QAccessibleWidget
{
public:
    explicit SymbolMenue(QMenu *menue)
        : QAccessibleWidget(menue, QAccessible::PopupMenu)
    { }

    QMenu *menue() const { return static_cast<QMenu *>(widget()); }

    int childCount() const override { return static_cast<int>(menue()->actions().size()); }
    // Entries are made on first request and found again by id, so repeated queries for an action
    // give the same interface. A registered id whose interface Qt has since dropped is replaced by
    // a fresh one. Separators count as children, so the index matches the position in actions().
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAction *> aktionen = menue()->actions();
        if (index < 0 || index >= aktionen.size())
            return nullptr;
        QAction *aktion = aktionen.at(index);
        QAccessible::Id &id = m_ids[aktion];
        if (id == 0 || !QAccessible::accessibleInterface(id)) {
            id = QAccessible::registerAccessibleInterface(new SymbolEintrag(menue(), aktion));
        }
        return QAccessible::accessibleInterface(id);
    }
    // Matches by the action behind the interface, not by interface pointer; null, a foreign object
    // or an action of another menu gives -1.
    int indexOfChild(const QAccessibleInterface *kind) const override
    {
        auto *aktion = qobject_cast<QAction *>(kind ? kind->object() : nullptr);
        return aktion ? static_cast<int>(menue()->actions().indexOf(aktion)) : -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        QAction *aktiv = menue()->activeAction();
        return aktiv ? child(static_cast<int>(menue()->actions().indexOf(aktiv))) : nullptr;
    }

    // The entries were registered by hand and are not widgets of the menu, so they are removed
    // here together with it.
    ~SymbolMenue() override
    {
        for (const QAccessible::Id id : std::as_const(m_ids))
            QAccessible::deleteAccessibleInterface(id);
    }

private:
    // Mutable because child() is const but fills it on demand; an id of 0 marks an action not
    // registered yet.
    mutable QHash<QAction *, QAccessible::Id> m_ids;
};

QAccessibleInterface *fabrik(const QString &, QObject *objekt)
{
    auto *w = qobject_cast<QWidget *>(objekt);
    if (!w)
        return nullptr;
    if (auto *menue = qobject_cast<QMenu *>(w);
        menue && menue->property(menue_ohne_symbol).toBool())
        return new SymbolMenue(menue);
    if (w->isWindow() && w->property(fensterrolle).isValid())
        return new QAccessibleWidget(
            w, static_cast<QAccessible::Role>(w->property(fensterrolle).toInt()));
    return nullptr;
}

Ansagebeobachter &ansagebeobachter()
{
    static Ansagebeobachter beobachter;
    return beobachter;
}

// The static's initialiser runs on the first call only, so every function that sets a mark can
// call this without keeping track.
void fabrik_einrichten()
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(fabrik);
        return true;
    }();
    Q_UNUSED(eingerichtet);
}

// With a screen reader running, Qt may have made the interface of `w` before
// its mark was set; it is dropped, so the next query asks the factory again.
void erneuere_zugang(QWidget *w)
{
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface *alt = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(alt));
}

} // namespace

// Drops everything before the first letter or digit. For "🗑 Löschen" the symbol is a surrogate
// pair, so i goes from 0 to 2, the space takes it to 3, and "Löschen" remains. Text without any
// letter or digit comes back whole, so that a name never becomes empty through stripping.
QString ohne_symbol(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        char32_t c = text.at(i).unicode();
        qsizetype laenge = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()
            && text.at(i + 1).isLowSurrogate()) {
            // Both halves are judged as one character; a single half would never count as a
            // letter, even where the pair is one.
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            laenge = 2;
        }
        if (QChar::isLetterOrNumber(c))
            return text.mid(i);
        i += laenge;
    }
    return text;
}

// A menu is only marked and its entries are named on each query, but a button gets a fixed copy of
// its present text: after changing the text, call this again. Other widgets and null are ignored.
void benenne_ohne_symbol(QWidget *knopf_oder_menue)
{
    if (auto *menue = qobject_cast<QMenu *>(knopf_oder_menue)) {
        fabrik_einrichten();
        menue->setProperty(menue_ohne_symbol, true);
        erneuere_zugang(menue);
    } else if (auto *knopf = qobject_cast<QAbstractButton *>(knopf_oder_menue)) {
        knopf->setAccessibleName(ohne_symbol(knopf->text()));
    }
}

// The role takes effect only while the widget is a window, as the factory checks that too. An
// empty description leaves an earlier one in place.
void setze_fensterrolle(QWidget *fenster, QAccessible::Role rolle, const QString &beschreibung)
{
    fabrik_einrichten();
    fenster->setProperty(fensterrolle, static_cast<int>(rolle));
    erneuere_zugang(fenster);
    if (!beschreibung.isEmpty())
        fenster->setAccessibleDescription(beschreibung);
}

// Call it after the new text is set, since listeners read the name when the events arrive. The
// observer gets the name from the accessible interface, the same source a screen reader uses, and
// not from the widget's text.
void melde_neuen_text(QWidget *anzeige)
{
    QAccessibleEvent geaendert(anzeige, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&geaendert);
    QAccessibleEvent alarm(anzeige, QAccessible::Alert);
    QAccessible::updateAccessibility(&alarm);
    if (ansagebeobachter()) {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(anzeige);
        ansagebeobachter()(anzeige, i ? i->text(QAccessible::Name) : QString());
    }
}

void setze_ansagebeobachter(Ansagebeobachter beobachter)
{
    ansagebeobachter() = std::move(beobachter);
}

} // namespace zensomat
