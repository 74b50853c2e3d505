#pragma once
#include "exchange/ui/SmallWorkScreen.h"

class Desk;

// "중앙보고 자료": writes the central report file for the head office.
class CentralReportScreen : public SmallWorkScreen {
    Q_OBJECT
public:
    explicit CentralReportScreen(Desk& desk, QWidget* parent = nullptr);

private:
    void createClicked();

    Desk& desk_;
};
