#pragma once
#include "exchange/ui/SmallWorkScreen.h"

class QStandardItemModel;
class TfMain;

namespace Kit {
class Grid;
}

// "온라인 입관자료": enrols a trainee from a member transfer file waiting in
// 입관자료/, as a new member joining today with all his records.
class TfDataReceive : public SmallWorkScreen {
    Q_OBJECT
public:
    explicit TfDataReceive(TfMain& mainWindow, QWidget* parent = nullptr);

private:
    void fillFiles();
    void registerClicked();
    QString selectedFile() const;

    TfMain& mainWindow_;
    Kit::Grid* lstFiles = nullptr;
    Kit::Grid* lstEnrolled = nullptr;
    QStandardItemModel* files_ = nullptr;
    QStandardItemModel* enrolled_ = nullptr;
};
