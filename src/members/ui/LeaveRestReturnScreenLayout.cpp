/*
 * Builds the screen's widgets: a count header, one tab per page with its date, division, name and
 * page-specific box above a list, and the shared toolbar whose handlers call the screen's actions.
 * Each page's list model reports every item change to rowEdited, and the leave and rest pages edit
 * their reason column through ReasonDelegate, which picks from the screen's reason list. The
 * constructor calls fillLists only after every page and the toolbar are built, since it fills
 * widgets they create.
 */
#include "members/ui/LeaveRestReturnScreen.h"

#include "common/Clock.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/ScreenKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// The reason column is chosen from the reason list, never typed. Choosing
// the reason a row already shows still marks the row: the model keeps an
// equal value without a word, so the delegate says it itself.
class ReasonDelegate : public QStyledItemDelegate {
public:
    // reasons refers to the screen's reasons_, so the editor offers whatever fillLists last read,
    // even though the delegate is built before fillLists runs.
    ReasonDelegate(const QStringList& reasons, std::function<void(int row)> chosenAgain, QObject* parent)
        : QStyledItemDelegate(parent), reasons_(reasons), chosenAgain_(std::move(chosenAgain))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // A fresh combo is made each time a reason cell is edited.
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("Reason"));
        combo->setAccessibleName(QStringLiteral("사유"));
        combo->addItems(reasons_);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        // A reason the list does not hold leaves the combo with no current item.
        combo->setCurrentIndex(combo->findText(index.data().toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString chosen = static_cast<QComboBox*>(editor)->currentText();
        // An empty choice writes nothing, so a cell never loses its reason through the editor.
        if (chosen.isEmpty())
            return;
        if (chosen != index.data().toString())
            model->setData(index, chosen);
        else
            chosenAgain_(index.row());
    }

private:
    const QStringList& reasons_;
    std::function<void(int row)> chosenAgain_;
};

// Indexed by page, as are the object-name suffixes below.
const char* const kPageNames[] = {"퇴관 처리", "휴관 처리", "복관처리"};
const char* const kSuffix[] = {"Leave", "Rest", "Return"};

}

LeaveRestReturnScreen::LeaveRestReturnScreen(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setWindowTitle(QStringLiteral("퇴관처리"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    buildHeader(layout);
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    // Pages are added in PageIndex order, so the tab index equals the page index that currentPage
    // returns.
    for (int page = 0; page < PageCount; ++page)
        pageControl_->addTab(buildPage(page), QString::fromUtf8(kPageNames[page]));
    layout->addWidget(pageControl_, 1);
    buildToolbar(layout);
    fillLists();
    // The rest page is shown first; currentChanged is connected after this, so the change does not
    // run loadPage and refreshButtons sets the buttons instead.
    pageControl_->setCurrentIndex(RestPage);
    connect(pageControl_, &QTabWidget::currentChanged, this, [this] { loadPage(); });
    refreshButtons();
}

void LeaveRestReturnScreen::buildHeader(QVBoxLayout* layout)
{
    const ScreenKit::CountLabels counts = ScreenKit::countHeader(layout, QStringLiteral("퇴   관   처   리"), this);
    lblTotal_ = counts.total;
    lblFound_ = counts.found;
}

QWidget* LeaveRestReturnScreen::buildPage(int index)
{
    auto* widget = new QWidget(pageControl_);
    widget->setObjectName(QStringLiteral("tab") + QLatin1String(kSuffix[index]));
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(3, 3, 3, 3);
    auto* head = new QHBoxLayout;
    Page& page = pages_[index];
    const QString suffix = QLatin1String(kSuffix[index]);
    page.date = new Kit::DateField(QStringLiteral("dtpDate") + suffix, widget);
    page.date->setDate(Clock::today());
    // Wide enough for the sample date text plus 12 pixels.
    page.date->setMinimumWidth(page.date->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-000")) + 12);
    page.division = new Kit::DivisionCombo(QStringLiteral("cboDivision") + suffix, widget);
    page.division->setAccessibleName(QStringLiteral("부 명"));
    page.name = new QLineEdit(widget);
    page.name->setObjectName(QStringLiteral("edtName") + suffix);
    page.name->setMaxLength(10);
    head->addWidget(ScreenKit::labelled(QStringLiteral("현재 일자 :"), page.date, widget));
    head->addWidget(ScreenKit::labelled(QStringLiteral("부 명"), page.division, widget));
    head->addWidget(ScreenKit::labelled(QStringLiteral("이 름"), page.name, widget));
    if (index == LeavePage)
        head->addWidget(buildLeaveBox(widget));
    else if (index == RestPage)
        head->addWidget(buildRestBox(widget));
    else
        head->addWidget(buildReturnChoice(widget));
    head->addStretch(1);
    column->addLayout(head);

    page.grid = new Kit::Grid(QStringLiteral("grd") + suffix, QString::fromUtf8(kPageNames[index]), widget);
    // Ten columns on the return page, for the tick, nine on the others; the header labels follow
    // the Column order.
    page.model = new QStandardItemModel(0, index == ReturnPage ? 10 : 9, page.grid);
    page.model->setHorizontalHeaderLabels(
        index == ReturnPage
            ? QStringList{QStringLiteral("회원번호"), QStringLiteral("회원명"), QStringLiteral("입관일"), QStringLiteral("휴관일"),
                          QStringLiteral("생년월일"), QStringLiteral("성별"), QStringLiteral("전화번호"), QStringLiteral("휴관사유"),
                          QStringLiteral("선택"), QStringLiteral("부명")}
            : QStringList{QStringLiteral("회원번호"), QStringLiteral("회원명"), QStringLiteral("입관일"),
                          index == LeavePage ? QStringLiteral("퇴관일") : QStringLiteral("휴관일"), QStringLiteral("생년월일"),
                          QStringLiteral("성별"), QStringLiteral("전화번호"),
                          index == LeavePage ? QStringLiteral("퇴관사유") : QStringLiteral("휴관사유"), QStringLiteral("부명")});
    page.grid->setReadOnly(page.model);
    // Any trigger may start an edit, but only items made editable or checkable by setEditable
    // respond.
    page.grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Only the leave and rest pages choose reasons; the return page uses its ticks instead.
    if (index != ReturnPage)
        page.grid->setItemDelegateForColumn(Reason, new ReasonDelegate(
                                                              reasons_, [this, index](int row) { rowEdited(index, row, Reason); }, page.grid));
    // Widths follow Column order; the return page's tenth column, 부명, keeps the default width.
    const int widths[] = {75, 60, 80, 80, 80, 40, 80, 150, 40};
    for (int c = 0; c < 9; ++c)
        page.grid->setColumnWidth(c, widths[c]);
    // Each item change, a tick included, reaches rowEdited with the page captured by value.
    connect(page.model, &QStandardItemModel::itemChanged, this,
            [this, index](QStandardItem* item) { rowEdited(index, item->row(), item->column()); });
    column->addWidget(page.grid, 1);
    return widget;
}

QWidget* LeaveRestReturnScreen::buildLeaveBox(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    leaversByPeriod_ = new QCheckBox(QStringLiteral("기간별 퇴관자 조회"), box);
    leaversByPeriod_->setObjectName(QStringLiteral("chkLeavers"));
    // Ticked at start, so the leave page's first button starts disabled until the box is cleared.
    leaversByPeriod_->setChecked(true);
    delDateFrom_ = new Kit::DateField(QStringLiteral("delDateFrom"), box);
    delDateTo_ = new Kit::DateField(QStringLiteral("DelDateTo"), box);
    delDateFrom_->setAccessibleName(QStringLiteral("퇴관자 조회 시작일"));
    delDateTo_->setAccessibleName(QStringLiteral("퇴관자 조회 종료일"));
    for (Kit::DateField* field : {delDateFrom_, delDateTo_})
        field->setDate(Clock::today());
    row->addWidget(leaversByPeriod_);
    row->addWidget(delDateFrom_);
    row->addWidget(new QLabel(QStringLiteral("~"), box));
    row->addWidget(delDateTo_);
    // The box decides whether the first button is enabled, so the buttons are refreshed on each
    // toggle.
    connect(leaversByPeriod_, &QCheckBox::toggled, this, [this] { refreshButtons(); });
    return box;
}

QWidget* LeaveRestReturnScreen::buildRestBox(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    restingToLeave_ = new QCheckBox(QStringLiteral("퇴관예정 휴관자 조회"), box);
    restingToLeave_->setObjectName(QStringLiteral("chkRestingToLeave"));
    retDateFrom_ = new Kit::DateField(QStringLiteral("retDatefrom"), box);
    retDateTo_ = new Kit::DateField(QStringLiteral("retDateto"), box);
    retDateFrom_->setAccessibleName(QStringLiteral("퇴관예정 조회 시작일"));
    retDateTo_->setAccessibleName(QStringLiteral("퇴관예정 조회 종료일"));
    for (Kit::DateField* field : {retDateFrom_, retDateTo_})
        field->setDate(Clock::today());
    row->addWidget(restingToLeave_);
    row->addWidget(retDateFrom_);
    row->addWidget(new QLabel(QStringLiteral("~"), box));
    row->addWidget(retDateTo_);
    // The resting-to-leave list shows leave dates and reasons, so the day and reason headers
    // switch with the box.
    connect(restingToLeave_, &QCheckBox::toggled, this, [this](bool ticked) {
        setCaptions(RestPage, ticked ? QStringLiteral("퇴관일") : QStringLiteral("휴관일"),
                    ticked ? QStringLiteral("퇴관사유") : QStringLiteral("휴관사유"));
        refreshButtons();
    });
    return box;
}

QWidget* LeaveRestReturnScreen::buildReturnChoice(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    fromRest_ = new QRadioButton(QStringLiteral("휴관->복관"), box);
    fromRest_->setObjectName(QStringLiteral("rdoFromRest"));
    fromLeave_ = new QRadioButton(QStringLiteral("퇴관->복관"), box);
    fromLeave_->setObjectName(QStringLiteral("rdoFromLeave"));
    // Rest is the default source of returns.
    fromRest_->setChecked(true);
    row->addWidget(fromRest_);
    row->addWidget(fromLeave_);
    // Radio buttons sharing a parent are exclusive, so choosing fromLeave_ also emits this signal
    // with false and one handler covers both.
    connect(fromRest_, &QRadioButton::toggled, this, [this](bool rest) {
        setCaptions(ReturnPage, rest ? QStringLiteral("휴관일") : QStringLiteral("퇴관일"),
                    rest ? QStringLiteral("휴관사유") : QStringLiteral("퇴관사유"));
    });
    return box;
}

void LeaveRestReturnScreen::buildToolbar(QVBoxLayout* layout)
{
    toolbar_ = new Kit::ModeToolbar(this);
    // The edit button has no use here; the remaining handlers are wired below.
    toolbar_->setUnused(Kit::ModeToolbar::Edit);
    toolbar_->setHandlers(this, {.add = [this] { firstButton(); },
                                 .remove = [this] { secondButton(); },
                                 .lookUp = [this] { query(); },
                                 .confirm = [this] { confirm(); },
                                 .cancel = [this] { cancel(); }});
    layout->addWidget(toolbar_);
}

// Only the header text changes; the rows keep what they hold.
void LeaveRestReturnScreen::setCaptions(int page, const QString& day, const QString& reason)
{
    pages_[page].model->setHeaderData(Day, Qt::Horizontal, day);
    pages_[page].model->setHeaderData(Reason, Qt::Horizontal, reason);
}
