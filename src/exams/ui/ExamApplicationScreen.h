/*
 * Declares the screen that prints the dojang's exam application form for the ticked members. It
 * keeps a Desk reference, a list of rows, the shared exam fields owned through a unique pointer,
 * and widgets for the fee, the closing month and day, a memo, a merit option, the designs and the
 * two print styles. The steps that build, load, query and print are all private.
 */
#pragma once
#include "exams/ExamApplication.h"
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

#include <QList>

#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QVBoxLayout;
class Desk;
struct ExamLetterFields;

namespace Kit {
class NumberField;
class TickedList;
}

// "승급심사신청서 인쇄": the dojang's own exam application form for the
// ticked members, in one of four designs, on plain paper or printed forms.
class ExamApplicationScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit ExamApplicationScreen(Desk& desk, QWidget* parent = nullptr);
    // The destructor is declared here and defined out of line because ExamLetterFields is only
    // forward-declared here, and the unique pointer's deleter needs the complete type wherever the
    // destructor is defined.
    ~ExamApplicationScreen() override;

private:
    QWidget* buildInputs();
    QWidget* buildChoices(QWidget* parent);
    void buildToolbar(QVBoxLayout* layout);
    void load();
    ExamApplication::Form form() const;
    ExamApplication::Design design() const;
    QWidget* fieldOf(ExamApplication::Entry entry) const;
    void keepTenLines();
    void query();
    void print();

    Desk& desk_;
    QList<ExamApplication::Row> rows_;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    std::unique_ptr<ExamLetterFields> exam_;
    Kit::NumberField* fee_ = nullptr;
    Kit::NumberField* closingMonth_ = nullptr;
    Kit::NumberField* closingDay_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QCheckBox* withMerit_ = nullptr;
    QList<QRadioButton*> designs_;
    QRadioButton* formStyle_ = nullptr;
    QRadioButton* formsStyle_ = nullptr;
    Kit::TickedList* list_ = nullptr;
    Kit::ModeToolbar* toolbar_ = nullptr;
};
