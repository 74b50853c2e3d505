#pragma once
#include "exams/GradeCertificates.h"
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

#include <QHash>

class QLabel;
class QRadioButton;
class Desk;

namespace Kit {
class CodeCombo;
class DateField;
class DivisionCombo;
class TextField;
class TickedList;
}

// Grade certificates: the active trainees listed, every row ticked;
// "발     부" numbers the ticked ones and prints them. A failed numbering
// opens no report.
class GradeCertificatesScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit GradeCertificatesScreen(Desk& desk, QWidget* parent = nullptr);

public slots:
    void btnQueryClick();
    void btnIssueClick();

private:
    void build();
    void openCard();

    Desk& desk_;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    Kit::CodeCombo* cboName_ = nullptr;
    Kit::DivisionCombo* cboDivision_ = nullptr;
    Kit::TextField* edtExam_ = nullptr;
    Kit::DateField* edtExamDate_ = nullptr;
    QRadioButton* rbFormatted_ = nullptr;
    Kit::TickedList* lvList_ = nullptr;
    QHash<QString, GradeCertificates::Ticked> listed_;   // by member number
};
