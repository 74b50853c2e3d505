#pragma once
#include "common/SqlCondition.h"

#include <QTreeWidget>
#include <QWidget>

namespace Kit {

class DateField;

// The ticked member list of print and batch screens: one row per member
// (its key, usually the member number), rows start ticked unless the
// screen says otherwise, and actions take the ticked rows in list order.
class TickedList : public QTreeWidget {
    Q_OBJECT
public:
    TickedList(const QString& objectName, const QStringList& headers, QWidget* parent);
    void addRow(const QString& key, const QStringList& texts, bool ticked = true);
    void setAllTicked(bool ticked);
    QStringList tickedKeys() const;
    QString currentKey() const;   // of the focused row, "" without one
};

// From and to dates of a list: both filled and in order, or the list is
// not asked for.
class PeriodFilter : public QWidget {
    Q_OBJECT
public:
    PeriodFilter(const QString& objectName, const QString& label, QWidget* parent);
    DateField* from() const { return from_; }
    DateField* to() const { return to_; }
    bool isValid() const;
    // `column` BETWEEN the two dates, bound as `param`_from and `param`_to.
    SqlCondition condition(const QString& column, const QString& param) const;

private:
    DateField* from_;
    DateField* to_;
};

}
