/*
 * Lets assistive tools read and make a choice in the four kit combo classes. A factory registered
 * once gives those combos a ComboAccess, which reports the current text as the Value and as
 * readable text. Any write, whether setText, insert, delete or replace, is applied to the shown
 * text, and the result is chosen only if it matches an item exactly and the combo is enabled.
 */
#include "kit/ComboAccess.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace Kit {
namespace {

bool isKitCombo(const QString& className)
{
    // Compared with the class name Qt passes to the factory, namespace included.
    static const QStringList kitCombos{QStringLiteral("Kit::CodeCombo"), QStringLiteral("Kit::ChoiceCombo"),
                                       QStringLiteral("Kit::DivisionCombo"), QStringLiteral("Kit::SchoolYearCombo")};
    return kitCombos.contains(className);
}

QAccessibleInterface* kitComboFactory(const QString& className, QObject* object)
{
    auto* combo = qobject_cast<QComboBox*>(object);
    return combo && isKitCombo(className) ? new ComboAccess(combo) : nullptr;
}

}

ComboAccess::ComboAccess(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

void ComboAccess::install()
{
    // The static local runs the installation once per process, however often install is called.
    static const bool installed = [] {
        QAccessible::installFactory(kitComboFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QComboBox* ComboAccess::combo() const
{
    return static_cast<QComboBox*>(object());
}

QString ComboAccess::shown() const
{
    return combo()->currentText();
}

void* ComboAccess::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ComboAccess::text(QAccessible::Text t) const
{
    return t == QAccessible::Value ? shown() : QAccessibleWidget::text(t);
}

void ComboAccess::setText(QAccessible::Text t, const QString& text)
{
    if (t == QAccessible::Value)
        choose(text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State ComboAccess::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // Editable follows enabled, since choose refuses a disabled combo.
    s.editable = combo()->isEnabled();
    s.expandable = true;
    s.expanded = combo()->view()->isVisible();
    return s;
}

// The list, then the edit line of an editable combo, as Qt's own interface has them.
int ComboAccess::childCount() const
{
    return combo()->lineEdit() ? 2 : 1;
}

QAccessibleInterface* ComboAccess::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(combo()->view());
    if (index == 1 && combo()->lineEdit())
        return QAccessible::queryAccessibleInterface(combo()->lineEdit());
    return nullptr;
}

int ComboAccess::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    if (child->object() == combo()->view())
        return 0;
    if (combo()->lineEdit() && child->object() == combo()->lineEdit())
        return 1;
    return -1;
}

QStringList ComboAccess::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void ComboAccess::doAction(const QString& actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return QAccessibleWidget::doAction(actionName);
    // Both actions toggle the popup: open if hidden, closed if shown.
    if (combo()->view()->isVisible())
        combo()->hidePopup();
    else
        combo()->showPopup();
}

void ComboAccess::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString ComboAccess::text(int startOffset, int endOffset) const
{
    return shown().mid(startOffset, endOffset - startOffset);
}

int ComboAccess::characterCount() const
{
    return int(shown().size());
}

QString ComboAccess::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void ComboAccess::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void ComboAccess::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void ComboAccess::replaceText(int startOffset, int endOffset, const QString& text)
{
    QString wanted = shown();
    // Offsets are clamped to the text: with "Kim" shown, replaceText(1, 10, "") clamps end to 3
    // and tries to choose "K".
    const int start = qBound(0, startOffset, int(wanted.size()));
    const int end = qBound(start, endOffset, int(wanted.size()));
    choose(wanted.replace(start, end - start, text));
}

// A choice made here is a user's choice: the screen hears it as it hears a click.
void ComboAccess::choose(const QString& itemText)
{
    QComboBox* box = combo();
    // findText matches exactly and case-sensitively by default, so partial text chooses nothing.
    const int index = box->findText(itemText);
    if (index < 0 || !box->isEnabled())
        return;
    box->setCurrentIndex(index);
    // setCurrentIndex alone emits only currentIndexChanged; activated and textActivated are
    // emitted too so handlers that listen for a user's pick respond.
    emit box->activated(index);
    emit box->textActivated(box->itemText(index));
}

}
