/*
 * Declares a score sheet print screen tied to a TfMain window: division, school-year and exam-date
 * inputs plus kyu-first and poom-first radio buttons that print() reads.
 */
#pragma once
#include "shell/ui/WorkScreen.h"

class QRadioButton;
class TfMain;

namespace Kit {
class DateField;
class DivisionCombo;
class SchoolYearCombo;
}

// "심사 채점표 인쇄": the examiners' score sheet of the chosen members.
class TfPri0090 : public WorkScreen {
    Q_OBJECT
public:
    explicit TfPri0090(TfMain& mainWindow, QWidget* parent = nullptr);

private:
    void print(bool preview);

    TfMain& mainWindow_;
    Kit::DivisionCombo* division_ = nullptr;
    Kit::SchoolYearCombo* schoolYear_ = nullptr;
    Kit::DateField* examDate_ = nullptr;
    QRadioButton* kyuFirst_ = nullptr;
    QRadioButton* poomFirst_ = nullptr;
};
