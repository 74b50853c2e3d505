#pragma once
#include "exchange/UploadList.h"
#include "kit/WorkScreen.h"

#include <QHash>

class QComboBox;
class QLabel;
class Desk;

namespace Kit {
class DivisionCombo;
class TickedList;
}

// The three upload screens share one layout and look-up; they differ in
// title, the contact columns they list and the file "자료생성" writes.
class NoticeUploadScreen : public WorkScreen {
    Q_OBJECT
public:
    enum class Kind { TraineeData, Newsletter, TextMessages };
    NoticeUploadScreen(Kind kind, Desk& desk, QWidget* parent = nullptr);

public slots:
    void btnQueryClick();
    void btnCreateClick();

private:
    void buildFilters(class QVBoxLayout* layout);
    void buildButtons(QVBoxLayout* layout);
    QStringList headers() const;
    QStringList cells(const UploadList::Row& row) const;
    QList<UploadList::Row> tickedRows() const;
    QString writeFile();
    void openCard(const QString& memberNumber);

    Kind kind_;
    Desk& desk_;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    Kit::DivisionCombo* division_ = nullptr;
    QComboBox* name_ = nullptr;
    Kit::TickedList* list_ = nullptr;
    QHash<QString, UploadList::Row> rows_;
};

// "수련생자료생성": the trainee data file.
class TraineeDataUploadScreen : public NoticeUploadScreen {
    Q_OBJECT
public:
    explicit TraineeDataUploadScreen(Desk& desk, QWidget* parent = nullptr);
};

// "통신문자료생성": the newsletter file.
class NewsletterUploadScreen : public NoticeUploadScreen {
    Q_OBJECT
public:
    explicit NewsletterUploadScreen(Desk& desk, QWidget* parent = nullptr);
};

// "SMS 문자 메시지 전송": the text-message file.
class TextMessageUploadScreen : public NoticeUploadScreen {
    Q_OBJECT
public:
    explicit TextMessageUploadScreen(Desk& desk, QWidget* parent = nullptr);
};
