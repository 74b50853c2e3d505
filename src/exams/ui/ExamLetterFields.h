#pragma once

class QGridLayout;
class QTimeEdit;
class QWidget;
class Session;

namespace Kit {
class DateField;
class DivisionCombo;
class TextField;
}

// What both exam letters to the parents (the notice and the application
// form) ask first: the division to look up, the exam's date, time and
// number, its place and its attire, with their usual values. They fill the
// first row of the screen's input grid and the first two columns of the
// second; the screen puts its own fields beside them.
struct ExamLetterFields {
    ExamLetterFields(QGridLayout* grid, QWidget* box);

    // The division list and the next exam number.
    void load(Session& session) const;

    Kit::DivisionCombo* division = nullptr;
    Kit::DateField* examDate = nullptr;
    QTimeEdit* time = nullptr;
    Kit::TextField* number = nullptr;
    Kit::TextField* place = nullptr;
    Kit::TextField* attire = nullptr;
};
