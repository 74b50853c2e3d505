#pragma once
#include "fees/ui/MonthPickDialog.h"

// Closes the month of its picker.
class MonthClosingScreen : public MonthPickDialog {
    Q_OBJECT
public:
    explicit MonthClosingScreen(Desk& desk, QWidget* parent = nullptr);

protected:
    void confirm(const QString& month) override;
};
