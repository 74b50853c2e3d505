#pragma once
#include "exchange/ui/SmallWorkScreen.h"

class TfMain;

// "중앙보고 자료": writes the central report file for the head office.
class TfAssSend : public SmallWorkScreen {
    Q_OBJECT
public:
    explicit TfAssSend(TfMain& mainWindow, QWidget* parent = nullptr);

private:
    void createClicked();

    TfMain& mainWindow_;
};
