#pragma once
#include "documents/CompletionCertificates.h"
#include "shell/ui/KitToolbar.h"
#include "shell/ui/WorkScreen.h"

#include <QHash>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class TfMain;

namespace Kit {
class CodeCombo;
class DivisionCombo;
class TextField;
class TickedList;
}

// Completion certificates: the active trainees of a division (or of one
// name), every row ticked; "발     부" numbers and records the ticked ones in
// one transaction and prints them.
class TfPri8010 : public WorkScreen {
    Q_OBJECT
public:
    explicit TfPri8010(TfMain& mainWindow, QWidget* parent = nullptr);

public slots:
    void btnQueryClick();
    void btnIssueClick();

private:
    void build();
    void fillNames();
    void toolbarClicked(Kit::ModeToolbar::Button button);
    void openCard();

    TfMain& mainWindow_;
    Kit::ModeToolbar* toolbar_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    Kit::DivisionCombo* cboDivision_ = nullptr;
    Kit::CodeCombo* cboName_ = nullptr;
    Kit::TextField* edtRemark_ = nullptr;
    std::array<Kit::TextField*, 5> lines_{};
    QRadioButton* rbFormatted_ = nullptr;
    Kit::TickedList* lvList_ = nullptr;
    QHash<QString, CompletionCertificates::Issue> listed_;   // by member number
};
