#pragma once
#include "exchange/MemberTransfer.h"
#include "exchange/ui/SmallWorkScreen.h"

#include <QList>

class QCheckBox;
class Desk;

namespace Kit {
class DateField;
class TextField;
class TickedList;
}

// "온라인 퇴관자료": looks up trainees who left and writes a member transfer
// file for each ticked one, for the dojang he moves to.
class TransferOutScreen : public SmallWorkScreen {
    Q_OBJECT
public:
    explicit TransferOutScreen(Desk& desk, QWidget* parent = nullptr);

private:
    void lookUpClicked();
    void createClicked();

    Desk& desk_;
    Kit::TextField* edtName = nullptr;
    QCheckBox* chkDate = nullptr;
    Kit::DateField* dtpDate = nullptr;
    Kit::TickedList* lvList = nullptr;
    QList<MemberTransfer::Leaver> found_;
};
