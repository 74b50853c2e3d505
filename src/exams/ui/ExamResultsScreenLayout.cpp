/*
 * Builds the results screen's widgets: a header with counts, a filter panel, the grid with its
 * editors, and the toolbar whose buttons list, confirm and cancel. Three delegates supply the
 * editors for the editable columns: a number field for each score, a date field for the promotion
 * date and a combo of grades for the next grade. The build order matters: fillLists needs the
 * model for its headers, and setEditing needs the toolbar and the announce button.
 */
#include "exams/ui/ExamResultsScreen.h"

#include "common/Clock.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/ScreenKit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// A score is a whole number from 0 to 100, typed into the kit's number field.
class ScoreDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The editor's accessible name is the column header, which fillLists sets to the exam
        // item's name.
        auto* field = new Kit::NumberField(QStringLiteral("edtScore"), parent, {0, 100}, QStringLiteral("##0"));
        field->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
        return field;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The cell holds text such as "85", which the variant converts to the number 85.
        static_cast<Kit::NumberField*>(editor)->setValue(index.data().toLongLong());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const std::optional<qint64> value = static_cast<Kit::NumberField*>(editor)->value();
        // An empty field is written back as "0", so a score cell never holds blank text.
        model->setData(index, QString::number(value.value_or(0)));
    }
};

// The promotion date of one row, typed into the kit's date field; an
// impossible day is kept as typed and refused by "확     인".
class DateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* field = new Kit::DateField(QStringLiteral("edtDate"), parent);
        field->setAccessibleName(QStringLiteral("승급일자"));
        return field;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<Kit::DateField*>(editor)->setText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The trimmed text is written back without a date check, so cellEdited stores it in the
        // row exactly as it stands.
        model->setData(index, static_cast<Kit::DateField*>(editor)->text().trimmed());
    }
};

// The next grade picked by hand from every grade of the table, by name.
class GradeDelegate : public QStyledItemDelegate {
public:
    // The delegate holds a reference, not a copy, so each editor lists the grades that fillLists
    // loads after the grid is built.
    GradeDelegate(const ExamResults::Grades& grades, QObject* parent) : QStyledItemDelegate(parent), grades_(grades) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cboNextGrade"));
        combo->setAccessibleName(QStringLiteral("현  급"));
        // The list is rebuilt each time an editor opens, and each name carries its grade code as
        // item data.
        for (const CodeLists::Item& item : grades_.items())
            combo->addItem(item.text, item.code);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        // A code that matches no item gives index -1, which leaves the combo with no current item.
        combo->setCurrentIndex(combo->findData(index.data(Qt::UserRole)));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QVariant code = static_cast<QComboBox*>(editor)->currentData();
        // Only a different, valid code is written, and only to the user role. The item's change
        // signal then reaches cellEdited, where ExamResults::pickGrade applies the code and
        // showRow puts the grade's name in the cell text.
        if (code.isValid() && code != index.data(Qt::UserRole))
            model->setData(index, code, Qt::UserRole);
    }

private:
    const ExamResults::Grades& grades_;
};

// Makes a named radio button in the given group, so the buttons of one group exclude each other.
QRadioButton* radio(const QString& text, const QString& name, QButtonGroup* group, QWidget* parent)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(name);
    group->addButton(button);
    return button;
}

}

ExamResultsScreen::ExamResultsScreen(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setWindowTitle(QStringLiteral("심사결과/심사채점"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    buildHeader(layout);
    layout->addWidget(buildFilters());
    buildGrid(layout);
    buildToolbar(layout);
    // This runs after the grid exists because it sets the score headers in the model, and after
    // the filters because it fills their combos.
    fillLists();
    // The screen starts in browse mode, which needs the toolbar and the announce button built
    // above.
    setEditing(false);
}

void ExamResultsScreen::buildHeader(QVBoxLayout* layout)
{
    const ScreenKit::CountLabels counts = ScreenKit::countHeader(layout, QStringLiteral("심사결과/심사채점 일괄입력"), this);
    lblTotal_ = counts.total;
    lblFound_ = counts.found;
}

QWidget* ExamResultsScreen::buildFilters()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    filters_ = new QWidget(box);
    filters_->setObjectName(QStringLiteral("pnlFilter"));
    auto* rows = new QVBoxLayout(filters_);
    rows->setContentsMargins(0, 0, 0, 0);

    auto* first = new QHBoxLayout;
    // The exam number runs from 1 to the largest int, so search can cast it to int.
    examNumber_ = new Kit::NumberField(QStringLiteral("edt_num"), filters_, {1, 2147483647}, QStringLiteral("##0"));
    examNumber_->setDigitsShown(5);
    today_ = new Kit::DateField(QStringLiteral("inToday1"), filters_);
    today_->setDate(Clock::today());
    // Wide enough for a sample date string plus 12 pixels of margin.
    today_->setMinimumWidth(today_->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-000")) + 12);
    auto* modes = new QButtonGroup(filters_);
    batch_ = radio(QStringLiteral("일괄"), QStringLiteral("rdoBatch"), modes, filters_);
    scoring_ = radio(QStringLiteral("채점"), QStringLiteral("rdoScoring"), modes, filters_);
    candidate_ = radio(QStringLiteral("단보"), QStringLiteral("rdoCandidate"), modes, filters_);
    batch_->setChecked(true);
    first->addWidget(ScreenKit::labelled(QStringLiteral("심사명"), examNumber_, filters_));
    first->addWidget(new QLabel(QStringLiteral("회"), filters_));
    first->addWidget(ScreenKit::labelled(QStringLiteral("현재 일자"), today_, filters_));
    for (QRadioButton* mode : {batch_, scoring_, candidate_})
        first->addWidget(mode);
    first->addStretch(1);
    rows->addLayout(first);

    auto* second = new QHBoxLayout;
    division_ = new Kit::DivisionCombo(QStringLiteral("cboDivision"), filters_);
    schoolYear_ = new Kit::SchoolYearCombo(QStringLiteral("cboSchoolYear"), filters_);
    auto* orders = new QButtonGroup(filters_);
    kyuFirst_ = radio(QStringLiteral("유급자순"), QStringLiteral("rdoKyuFirst"), orders, filters_);
    poomFirst_ = radio(QStringLiteral("유품자순"), QStringLiteral("rdoPoomFirst"), orders, filters_);
    kyuFirst_->setChecked(true);
    second->addWidget(ScreenKit::labelled(QStringLiteral("부 명"), division_, filters_));
    second->addWidget(ScreenKit::labelled(QStringLiteral("학 년"), schoolYear_, filters_));
    second->addWidget(kyuFirst_);
    second->addWidget(poomFirst_);
    second->addStretch(1);
    rows->addLayout(second);

    auto* right = new QVBoxLayout;
    // The merit box and the announce button sit outside filters_, so they stay usable while
    // setEditing locks the filters; toggling merit then rescores the rows being edited.
    merit_ = new QCheckBox(QStringLiteral("상벌포함"), box);
    merit_->setObjectName(QStringLiteral("chkMerit"));
    announce_ = ScreenKit::button(QStringLiteral("심사 결과 발표"), QStringLiteral("btnAnnounce"), box);
    right->addWidget(merit_);
    right->addWidget(announce_);
    auto* row = new QHBoxLayout;
    row->addWidget(filters_, 1);
    row->addLayout(right);
    column->addLayout(row);

    connect(merit_, &QCheckBox::toggled, this, [this] { meritToggled(); });
    // The announce button is re-enabled or disabled whenever the scoring radio changes.
    connect(scoring_, &QRadioButton::toggled, this, [this] { refreshAnnounce(); });
    connect(announce_, &QPushButton::clicked, this, [this] { announce(); });
    return box;
}

void ExamResultsScreen::buildGrid(QVBoxLayout* layout)
{
    grid_ = new Kit::Grid(QStringLiteral("grdExam"), QStringLiteral("심사결과"), this);
    model_ = new QStandardItemModel(0, ColumnCount, grid_);
    model_->setHorizontalHeaderLabels({QStringLiteral("번호"), QStringLiteral("회원번호"), QStringLiteral("회원명"),
                                       QStringLiteral("부명"), QStringLiteral("입관일"), QStringLiteral("전  급"),
                                       QStringLiteral("승급일자"), QStringLiteral("심사명"), QStringLiteral("E1"),
                                       QStringLiteral("E2"), QStringLiteral("E3"), QStringLiteral("E4"), QStringLiteral("E5"),
                                       QStringLiteral("E6"), QStringLiteral("출석률"), QStringLiteral("승벌점"),
                                       QStringLiteral("심사평균"), QStringLiteral("평가"), QStringLiteral("현  급")});
    grid_->setReadOnly(model_);
    // Any trigger may start an edit, but only the cells that setEditing marked editable accept
    // one.
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // One score delegate serves all six score columns.
    auto* scores = new ScoreDelegate(grid_);
    for (int c = E1; c <= E6; ++c)
        grid_->setItemDelegateForColumn(c, scores);
    grid_->setItemDelegateForColumn(Date, new DateDelegate(grid_));
    grid_->setItemDelegateForColumn(Next, new GradeDelegate(grades_, grid_));
    // One width per column, 19 in all, in Column order from Number to Next.
    const int widths[ColumnCount] = {34, 78, 56, 80, 74, 44, 74, 44, 40, 40, 40, 40, 40, 40, 44, 44, 56, 34, 52};
    for (int c = 0; c < ColumnCount; ++c)
        grid_->setColumnWidth(c, widths[c]);
    // Every item change, including those from show and showRow, goes to cellEdited, which drops
    // them while filling_ is set.
    connect(model_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) { cellEdited(item->row(), item->column()); });
    connect(grid_, &QAbstractItemView::doubleClicked, this, &ExamResultsScreen::openCard);
    layout->addWidget(grid_, 1);
}

void ExamResultsScreen::buildToolbar(QVBoxLayout* layout)
{
    toolbar_ = new Kit::ModeToolbar(this);
    // Only add, look up, confirm and cancel are used: add lists the candidates, and look up lists
    // the stored results.
    toolbar_->setUnused(Kit::ModeToolbar::Edit);
    toolbar_->setUnused(Kit::ModeToolbar::Delete);
    toolbar_->setHandlers(this,
                          {.add = [this] { listCandidates(); },
                           .lookUp = [this] { listStored(); },
                           .confirm = [this] { confirm(); },
                           .cancel = [this] { cancel(); }},
                          QStringLiteral("저장 에러 입니다."));
    layout->addWidget(toolbar_);
}
