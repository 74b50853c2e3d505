#pragma once
#include "exchange/ui/SmallWorkScreen.h"

class QStandardItemModel;
class Desk;

namespace Kit {
class Grid;
}

// "온라인 입관자료": enrols a trainee from a member transfer file waiting in
// 입관자료/, as a new member joining today with all his records.
class TransferInScreen : public SmallWorkScreen {
    Q_OBJECT
public:
    explicit TransferInScreen(Desk& desk, QWidget* parent = nullptr);

private:
    void fillFiles();
    void registerClicked();
    QString selectedFile() const;

    Desk& desk_;
    Kit::Grid* lstFiles = nullptr;
    Kit::Grid* lstEnrolled = nullptr;
    QStandardItemModel* files_ = nullptr;
    QStandardItemModel* enrolled_ = nullptr;
};
