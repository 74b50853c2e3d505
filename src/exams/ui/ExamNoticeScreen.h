#pragma once
#include "exams/ExamNotice.h"
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

#include <QHash>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class Desk;
struct ExamLetterFields;

namespace Kit {
class TickedList;
}

// "심사 안내문 인쇄": the exam notice to the parents of the ticked members,
// printed ("발     부") or written as the notification file ("자료생성").
class ExamNoticeScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit ExamNoticeScreen(Desk& desk, QWidget* parent = nullptr);
    ~ExamNoticeScreen() override;

private:
    QWidget* buildInputs();
    void buildToolbar(QVBoxLayout* layout);
    ExamNotice::Notice notice() const;
    void query();
    void issue();
    void makeData();
    void openCard(const QString& memberNumber);

    Desk& desk_;
    QHash<QString, ExamNotice::Row> rows_;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    std::unique_ptr<ExamLetterFields> exam_;
    QPlainTextEdit* memo_ = nullptr;
    QRadioButton* formStyle_ = nullptr;
    QRadioButton* formsStyle_ = nullptr;
    Kit::TickedList* list_ = nullptr;
    Kit::ModeToolbar* toolbar_ = nullptr;
};
