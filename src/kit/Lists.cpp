/*
 * Provides two list-screen widgets. TickedList keeps each row's key in column 0 under a private
 * data role, beside that column's check box. setAllTicked, tickedKeys and currentKey walk or read
 * only top-level rows, which are the only rows addRow makes. PeriodFilter pairs two date fields,
 * checks that they are filled and in order, and turns them into a BETWEEN condition with two named
 * bindings.
 */
#include "kit/Lists.h"

#include "kit/Export.h"
#include "kit/Fields.h"
#include "kit/Ticking.h"
#include "kit/ScreenKit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>

namespace Kit {
namespace {
// Sits above Qt::UserRole, so the hidden key never mixes with the shown text; addRow writes it and
// tickedKeys and currentKey read it.
constexpr int kKeyRole = Qt::UserRole + 1;
}

TickedList::TickedList(const QString& objectName, const QStringList& headers, QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(objectName);
    setHeaderLabels(headers);
    // Rows are never nested, so the root decoration would only waste indentation.
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    tickOnAccessibleToggle(this);
    // The export is titled by the first header, or by an empty string when there are no headers.
    addExportActions(this, headers.value(0));
}

void TickedList::addRow(const QString& key, const QStringList& texts, bool ticked)
{
    auto* item = new QTreeWidgetItem(this, texts);
    item->setData(0, kKeyRole, key);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The default ticked=true makes a new row start ticked.
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void TickedList::setAllTicked(bool ticked)
{
    for (int row = 0; row < topLevelItemCount(); ++row)
        topLevelItem(row)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

QStringList TickedList::tickedKeys() const
{
    QStringList keys;
    // Only Qt::Checked counts, so a partially checked row is left out; keys come back in row
    // order.
    for (int row = 0; row < topLevelItemCount(); ++row)
        if (topLevelItem(row)->checkState(0) == Qt::Checked)
            keys << topLevelItem(row)->data(0, kKeyRole).toString();
    return keys;
}

QString TickedList::currentKey() const
{
    return currentItem() ? currentItem()->data(0, kKeyRole).toString() : QString();
}

PeriodFilter::PeriodFilter(const QString& objectName, const QString& label, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    from_ = new DateField(objectName + QStringLiteral("From"), this);
    to_ = new DateField(objectName + QStringLiteral("To"), this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(ScreenKit::label(label, from_, this));
    row->addWidget(from_);
    row->addWidget(new QLabel(QStringLiteral("~"), this));
    row->addWidget(to_);
    // simplified() collapses the label's padding spaces, so "기  간" becomes "기 간 끝" and "기 간 시작".
    to_->setAccessibleName(label.simplified() + QStringLiteral(" 끝"));
    from_->setAccessibleName(label.simplified() + QStringLiteral(" 시작"));
}

bool PeriodFilter::isValid() const
{
    // An unfilled field or a start later than the end fails; the same day in both fields passes.
    return from_->date().isValid() && to_->date().isValid() && from_->date() <= to_->date();
}

SqlCondition PeriodFilter::condition(const QString& column, const QString& param) const
{
    // Column "pay_date" with param "pay" gives "pay_date BETWEEN :pay_from AND :pay_to", bound to
    // the two fields' storable() values.
    const QString first = param + QStringLiteral("_from");
    const QString last = param + QStringLiteral("_to");
    return {column + QStringLiteral(" BETWEEN :") + first + QStringLiteral(" AND :") + last,
            {{first, from_->storable()}, {last, to_->storable()}}};
}

}
