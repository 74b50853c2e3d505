/*
 * Declares the dialog whose confirm() reopens the month picked in MonthPickDialog.
 */
#pragma once
#include "fees/ui/MonthPickDialog.h"

// Reopens the latest closed month.
class MonthClosingCancelScreen : public MonthPickDialog {
    Q_OBJECT
public:
    explicit MonthClosingCancelScreen(Desk& desk, QWidget* parent = nullptr);

protected:
    void confirm(const QString& month) override;
};
