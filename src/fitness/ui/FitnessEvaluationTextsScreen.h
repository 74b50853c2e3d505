#pragma once
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

#include <QList>

class QLabel;
class QLineEdit;
class QRadioButton;
class Desk;

namespace Kit {
class CodeCombo;
}

// The two evaluation lines of each of the ten grades, kept per item, sex
// and age with the grade table; the thresholds are shown, never changed here.
class FitnessEvaluationTextsScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit FitnessEvaluationTextsScreen(Desk& desk, QWidget* parent = nullptr);

    QLabel* thresholdLabel(int grade) const { return thresholds_.value(grade - 1); }
    QLineEdit* firstText(int grade) const { return firstTexts_.value(grade - 1); }
    QLineEdit* secondText(int grade) const { return secondTexts_.value(grade - 1); }

private:
    QWidget* buildChoices();
    QWidget* buildGradeLines();
    void fillItems();
    void fillAges();
    QString itemCode() const;
    QString sexCode() const;
    bool checkChoices();
    void load();
    void save();
    void clear();

    Desk& desk_;
    Kit::CodeCombo* cboItem_ = nullptr;
    QRadioButton* rbMale_ = nullptr;
    QRadioButton* rbFemale_ = nullptr;
    Kit::CodeCombo* cboAge_ = nullptr;
    QList<QLabel*> thresholds_;
    QList<QLineEdit*> firstTexts_;
    QList<QLineEdit*> secondTexts_;
    Kit::ModeToolbar* toolbar_ = nullptr;
};
