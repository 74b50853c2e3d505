#pragma once
#include "exams/ExamResults.h"
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

#include <QMessageBox>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QVBoxLayout;
class Desk;

namespace Kit {
class DateField;
class DivisionCombo;
class Grid;
class NumberField;
class SchoolYearCombo;
}

// Exam results and scoring in one batch. "입     력" lists the trainees who
// sit the exam, "조     회" the stored results of an exam; the list is a
// working copy until "확     인" hands it to ExamResults::confirm. Averages
// and next grades follow every change of a score, the pass box or
// "상벌포함", so what is shown is what will be written.
class ExamResultsScreen : public WorkScreen {
    Q_OBJECT
public:
    // The list's columns; E1 … E6 are labelled from the exam items.
    enum Column { Number, Member, Name, Division, JoinDate, Previous, Date, Exam, E1, E6 = E1 + 5,
                  Attendance, Merit, Average, Pass, Next, ColumnCount };

    explicit ExamResultsScreen(Desk& desk, QWidget* parent = nullptr);

    bool isEditing() const { return toolbar_->isEditing(); }
    QStandardItemModel* listModel() const { return model_; }
    const QList<ExamResults::Row>& rows() const { return rows_; }

private:
    void buildHeader(QVBoxLayout* layout);
    QWidget* buildFilters();
    void buildGrid(QVBoxLayout* layout);
    void buildToolbar(QVBoxLayout* layout);
    void fillLists();

    ExamScoring::Mode chosenMode() const;
    bool withMerit() const;
    bool examNumberGiven(const QString& message, QMessageBox::Icon icon, const QString& caption);
    ExamResults::Search search() const;
    void show(const QList<ExamResults::Row>& rows);
    void showRow(int row);
    void setEditing(bool editing);
    void refreshAnnounce();
    void cellEdited(int row, int column);
    void meritToggled();

    void listCandidates();
    void listStored();
    void confirm();
    void cancel();
    void announce();
    void openCard(const QModelIndex& index);

    Desk& desk_;
    ExamResults::Grades grades_;
    QList<ExamResults::Row> rows_;
    ExamScoring::Mode listedMode_ = ExamScoring::Mode::Batch;
    bool listedStored_ = false;
    bool filling_ = false;

    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    QWidget* filters_ = nullptr;
    Kit::NumberField* examNumber_ = nullptr;
    Kit::DateField* today_ = nullptr;
    QRadioButton* batch_ = nullptr;
    QRadioButton* scoring_ = nullptr;
    QRadioButton* candidate_ = nullptr;
    Kit::DivisionCombo* division_ = nullptr;
    Kit::SchoolYearCombo* schoolYear_ = nullptr;
    QRadioButton* kyuFirst_ = nullptr;
    QRadioButton* poomFirst_ = nullptr;
    QCheckBox* merit_ = nullptr;
    QPushButton* announce_ = nullptr;
    Kit::Grid* grid_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    Kit::ModeToolbar* toolbar_ = nullptr;
};
