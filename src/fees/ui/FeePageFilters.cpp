/*
 * Builds a page's division and name selectors, adds them labelled to the given row, and reads them
 * back as a name prefix and an SQL condition. The division combo is filled from the session once,
 * at construction, while the names arrive later through setNames. Object names carry the page
 * number.
 */
#include "fees/ui/FeePageFilters.h"

#include "shell/ui/KitCombos.h"
#include "shell/ui/ScreenKit.h"

#include <QComboBox>
#include <QHBoxLayout>

FeePageFilters::FeePageFilters(int pageNumber, Session& session, QHBoxLayout* row, QWidget* page)
    : division_(new Kit::DivisionCombo(QStringLiteral("cboDivision%1").arg(pageNumber), page)), name_(new QComboBox(page))
{
    division_->fill(session);
    name_->setObjectName(QStringLiteral("cboName%1").arg(pageNumber));
    name_->setEditable(true);
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->setMinimumWidth(name_->fontMetrics().horizontalAdvance(QStringLiteral("가나다라마바")) + 30);
    row->addWidget(ScreenKit::labelled(QStringLiteral("부 명"), division_, page));
    row->addWidget(ScreenKit::labelled(QStringLiteral("이 름"), name_, page));
}

void FeePageFilters::setNames(const QStringList& names)
{
    // clear() would wipe the edit text as well, so what the user typed is read first and put back
    // after the blank entry and the names are added.
    const QString typed = name_->currentText();
    name_->clear();
    name_->addItem(QString());
    name_->addItems(names);
    name_->setEditText(typed);
}

QString FeePageFilters::namePrefix() const
{
    // Surrounding spaces are dropped, so an empty or all-blank box gives an empty prefix.
    return name_->currentText().trimmed();
}

SqlCondition FeePageFilters::division() const
{
    return division_->condition(QStringLiteral("m.부별코드"), QStringLiteral("div"));
}
