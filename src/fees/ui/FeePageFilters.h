#pragma once
#include "common/SqlCondition.h"

#include <QStringList>

class QComboBox;
class QHBoxLayout;

class QWidget;
class Session;

namespace Kit {
class DivisionCombo;
}

// The division and name selectors every later fee page carries, named by
// the page's number ("cboDivision4", "cboName4").
class FeePageFilters {
public:
    FeePageFilters(int pageNumber, Session& session, QHBoxLayout* row, QWidget* page);
    void setNames(const QStringList& names);
    QString namePrefix() const;
    SqlCondition division() const;   // on the column m.부별코드

private:
    Kit::DivisionCombo* division_;
    QComboBox* name_;
};
