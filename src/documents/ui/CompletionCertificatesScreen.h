#pragma once
#include "documents/CompletionCertificates.h"
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

#include <QHash>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class Desk;

namespace Kit {
class CodeCombo;
class DivisionCombo;
class TextField;
class TickedList;
}

// Completion certificates: the active trainees of a division (or of one
// name), every row ticked; "발     부" numbers and records the ticked ones in
// one transaction and prints them.
class CompletionCertificatesScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit CompletionCertificatesScreen(Desk& desk, QWidget* parent = nullptr);

public slots:
    void btnQueryClick();
    void btnIssueClick();

private:
    void build();
    void fillNames();
    void openCard();

    Desk& desk_;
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
