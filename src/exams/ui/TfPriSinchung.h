/*
 * Declares the screen that prints the dojang's exam application for ticked members. It gathers the
 * exam's details (division, date, time, place, number, attire, fee, closing month and day, memo
 * and a merit option) and offers design and paper-style radio buttons. It keeps the loaded rows
 * behind a ticked list. Clicks on its mode toolbar go to toolbarClicked.
 */
#pragma once
#include "exams/ExamApplication.h"
#include "shell/ui/KitToolbar.h"
#include "shell/ui/WorkScreen.h"

#include <QList>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTimeEdit;
class QVBoxLayout;
class TfMain;

namespace Kit {
class DateField;
class DivisionCombo;
class NumberField;
class TextField;
class TickedList;
}

// "승급심사신청서 인쇄": the dojang's own exam application form for the
// ticked members, in one of four designs, on plain paper or printed forms.
class TfPriSinchung : public WorkScreen {
    Q_OBJECT
public:
    explicit TfPriSinchung(TfMain& mainWindow, QWidget* parent = nullptr);

private:
    QWidget* buildInputs();
    QWidget* buildChoices(QWidget* parent);
    void buildToolbar(QVBoxLayout* layout);
    void load();
    void toolbarClicked(Kit::ModeToolbar::Button button);
    ExamApplication::Form form() const;
    ExamApplication::Design design() const;
    // Returns the input widget of an ExamApplication entry as a plain QWidget, so one lookup
    // covers text, number, date and time fields.
    QWidget* fieldOf(ExamApplication::Entry entry) const;
    void keepTenLines();
    void query();
    void print();

    TfMain& mainWindow_;
    QList<ExamApplication::Row> rows_;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    Kit::DivisionCombo* division_ = nullptr;
    Kit::DateField* examDate_ = nullptr;
    QTimeEdit* time_ = nullptr;
    Kit::TextField* place_ = nullptr;
    Kit::TextField* number_ = nullptr;
    Kit::TextField* attire_ = nullptr;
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
