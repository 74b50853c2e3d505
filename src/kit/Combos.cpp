/*
 * Four drop-downs that share one setup, a control name and a ComboAccess::install call, and differ
 * in what a choice means. CodeCombo keeps a code in each item's data behind the shown name.
 * ChoiceCombo's choice is its text. The division and school-year combos are empty until fill,
 * which takes their items from the selector classes; the shown text is then handed back to those
 * classes for a query condition and a printout caption.
 */
#include "kit/Combos.h"

#include "common/Selectors.h"
#include "kit/ComboAccess.h"

namespace Kit {

CodeCombo::CodeCombo(const QString& objectName, QWidget* parent) : QComboBox(parent)
{
    ComboAccess::install();
    setObjectName(objectName);
}

void CodeCombo::fill(const QList<CodeLists::Item>& items)
{
    // The choice is read before clear() drops it, then looked up again among the new items; a code
    // that is no longer listed falls back to the empty item.
    const QString chosen = code();
    clear();
    addItem(QString(), QString());
    for (const CodeLists::Item& item : items)
        addItem(item.text, item.code);
    setCode(chosen);
}

QString CodeCombo::code() const
{
    return currentData().toString();
}

void CodeCombo::setCode(const QString& code)
{
    // findData gives -1 for an unlisted code, which qMax turns into index 0, the empty item, so
    // code() then returns "".
    setCurrentIndex(qMax(0, findData(code)));
}

ChoiceCombo::ChoiceCombo(const QString& objectName, const QStringList& choices, QWidget* parent) : QComboBox(parent)
{
    ComboAccess::install();
    setObjectName(objectName);
    addItem(QString());
    addItems(choices);
}

DivisionCombo::DivisionCombo(const QString& objectName, QWidget* parent, int indent)
    : QComboBox(parent), indent_(indent)
{
    ComboAccess::install();
    setObjectName(objectName);
}

void DivisionCombo::fill(Session& session)
{
    // No choice is carried over, because after clear() the first added item becomes current.
    QList<DivisionSelector::Division> divisions;
    for (const CodeLists::Item& item : CodeLists::divisions(session))
        divisions << DivisionSelector::Division{item.code, item.text};
    clear();
    addItems(DivisionSelector::items(divisions, indent_));
}

SqlCondition DivisionCombo::condition(const QString& column, const QString& param) const
{
    // Items keep no code, so the selector gets only the shown text to work from.
    return DivisionSelector::condition(currentText(), column, param);
}

QString DivisionCombo::caption() const
{
    return DivisionSelector::caption(currentText());
}

SchoolYearCombo::SchoolYearCombo(const QString& objectName, QWidget* parent, int indent)
    : QComboBox(parent), indent_(indent)
{
    ComboAccess::install();
    setObjectName(objectName);
}

void SchoolYearCombo::fill(Session& session)
{
    QStringList years;
    for (const CodeLists::Item& item : CodeLists::schoolYears(session))
        years << item.text;
    clear();
    addItems(SchoolYearSelector::items(years, indent_));
}

SqlCondition SchoolYearCombo::condition(const QString& column, const QString& param) const
{
    return SchoolYearSelector::condition(currentText(), column, param);
}

QString SchoolYearCombo::caption() const
{
    return SchoolYearSelector::caption(currentText());
}

}
