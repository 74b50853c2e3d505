#pragma once
#include "exams/ExamNotice.h"
#include "shell/ui/KitToolbar.h"
#include "shell/ui/WorkScreen.h"

#include <QHash>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TfMain;
struct ExamLetterFields;

namespace Kit {
class TickedList;
}

// "심사 안내문 인쇄": the exam notice to the parents of the ticked members,
// printed ("발     부") or written as the notification file ("자료생성").
class TfPri0050 : public WorkScreen {
    Q_OBJECT
public:
    explicit TfPri0050(TfMain& mainWindow, QWidget* parent = nullptr);
    ~TfPri0050() override;

private:
    QWidget* buildInputs();
    void buildToolbar(QVBoxLayout* layout);
    void toolbarClicked(Kit::ModeToolbar::Button button);
    ExamNotice::Notice notice() const;
    void query();
    void issue();
    void makeData();
    void openCard(const QString& memberNumber);

    TfMain& mainWindow_;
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
