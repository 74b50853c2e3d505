/*
 * Declares the score sheet print screen: a Desk reference for the session, division, school-year
 * and date inputs, and two radio buttons choosing kyu-first or poom-first order for print().
 */
#pragma once
#include "kit/WorkScreen.h"

class QRadioButton;
class Desk;

namespace Kit {
class DateField;
class DivisionCombo;
class SchoolYearCombo;
}

// "심사 채점표 인쇄": the examiners' score sheet of the chosen members.
class ScoreSheetScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit ScoreSheetScreen(Desk& desk, QWidget* parent = nullptr);

private:
    void print(bool preview);

    Desk& desk_;
    Kit::DivisionCombo* division_ = nullptr;
    Kit::SchoolYearCombo* schoolYear_ = nullptr;
    Kit::DateField* examDate_ = nullptr;
    QRadioButton* kyuFirst_ = nullptr;
    QRadioButton* poomFirst_ = nullptr;
};
