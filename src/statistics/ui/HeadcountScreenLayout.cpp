// How the headcount screen is laid out: the header, the six pages and the toolbar.
#include "statistics/ui/HeadcountScreen.h"

#include "common/Clock.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"
#include "statistics/HeadcountYears.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// One panel style shared by value labels, year panels and reason totals.
const QString kPanelStyle = QStringLiteral("QLabel { border: 1px solid #5a6478; background: #eef2fa; padding: 2px 6px; }");

// A page's top row starts with its year field after the field's label.
QHBoxLayout* yearRow(Kit::NumberField* year, const QString& caption, QWidget* page)
{
    auto* top = new QHBoxLayout;
    top->addWidget(ScreenKit::label(caption, year, page));
    top->addWidget(year);
    return top;
}
}

// The dojang name and the total are left blank here; `readOnOpening` fills them.
void HeadcountScreen::buildHeader(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    lblDojang_ = ScreenKit::dojangLabel(this);
    row->addWidget(lblDojang_);
    row->addWidget(ScreenKit::titlePanel(QStringLiteral("인   원   현   황"), this), 1);
    lblTotal_ = new QLabel(this);
    lblTotal_->setObjectName(QStringLiteral("lblTotal"));
    row->addWidget(lblTotal_);
    layout->addLayout(row);
}

Kit::NumberField* HeadcountScreen::yearField(const QString& name, int min, int max)
{
    // Limited to min…max, always shows four digits, and starts at the current year.
    auto* field = new Kit::NumberField(name, this, FieldText::WholeRange{min, max}, QStringLiteral("0"));
    field->setDigitsShown(4);
    field->setValue(Clock::today().year());
    return field;
}

QLabel* HeadcountScreen::valueLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(60);
    label->setStyleSheet(kPanelStyle);
    return label;
}

Kit::Grid* HeadcountScreen::grid(const QString& name, const QString& accessibleName, QStandardItemModel* model, QWidget* parent)
{
    auto* view = new Kit::Grid(name, accessibleName, parent);
    // Connects the model read-only, hides the row numbers and makes rows 20 pixels high.
    view->setReadOnly(model);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(20);
    return view;
}

QWidget* HeadcountScreen::buildTodayPage()
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    // The model is taken by reference so the lambda can assign `divisions_`, `grades_` or
    // `schoolYears_`. Models are parented to the screen, not the page. The three boxes share the
    // width 3:2:2.
    const auto block = [&](const QString& title, const QString& name, QStandardItemModel*& model, int stretch) {
        auto* box = new QGroupBox(title, page);
        auto* inner = new QVBoxLayout(box);
        model = new QStandardItemModel(0, 2, this);
        model->setHorizontalHeaderLabels({QStringLiteral("구  분"), QStringLiteral("인원")});
        Kit::Grid* view = grid(name, title, model, box);
        view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
        view->setColumnWidth(1, 44);
        inner->addWidget(view);
        row->addWidget(box, stretch);
    };
    block(QStringLiteral("부 별 인 원"), QStringLiteral("grdDivision"), divisions_, 3);
    block(QStringLiteral("급 별 인 원"), QStringLiteral("grdGrade"), grades_, 2);
    block(QStringLiteral("학 년 별 인 원"), QStringLiteral("grdSchoolYear"), schoolYears_, 2);

    auto* totals = new QGridLayout;
    const QList<QPair<QString, QString>> lines{
        {QStringLiteral("남  자 : "), QStringLiteral("lblMale")},    {QStringLiteral("여  자 : "), QStringLiteral("lblFemale")},
        {QStringLiteral("휴  관 :"), QStringLiteral("lblRest")},     {QStringLiteral("퇴  관 :"), QStringLiteral("lblLeave")},
        {QStringLiteral("복  관 :"), QStringLiteral("lblReturn")},   {QStringLiteral("현 재 원 :"), QStringLiteral("lblActive")},
        {QStringLiteral("총 입관원 : "), QStringLiteral("lblJoined")},
    };
    // Each value label is stored under its object name, which `readOnOpening` and `fillToday` use
    // to find it. The stretch after the last row keeps the lines at the top.
    for (int i = 0; i < lines.size(); ++i) {
        totals->addWidget(new QLabel(lines[i].first, page), i, 0);
        QLabel* value = valueLabel(lines[i].second, page);
        todayLabels_.insert(lines[i].second, value);
        totals->addWidget(value, i, 1);
    }
    totals->setRowStretch(lines.size(), 1);
    row->addLayout(totals);
    return page;
}

QWidget* HeadcountScreen::buildChangePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    changeYear_ = yearField(QStringLiteral("edtYear2"), 1996, 3000);
    auto* top = yearRow(changeYear_, QStringLiteral("해당 년도 :"), page);
    top->addStretch(1);
    layout->addLayout(top);

    // 14 columns: a blank caption column, then the twelve months and the average from
    // `changeColumns`.
    change_ = new QStandardItemModel(0, 14, this);
    change_->setHorizontalHeaderLabels(QStringList{QString()} + HeadcountYears::changeColumns());
    Kit::Grid* view = grid(QStringLiteral("grdChange"), QStringLiteral("당해 년도 증감 현황"), change_, page);
    view->setColumnWidth(0, 80);
    for (int column = 1; column < 14; ++column)
        view->setColumnWidth(column, 48);
    layout->addWidget(view, 1);
    return page;
}

// The year's totals sit beside the year field so the three year blocks
// and their averages get the whole width.
QWidget* HeadcountScreen::buildComparisonPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    comparisonYear_ = yearField(QStringLiteral("edtYear3"), 1996, 3000);
    auto* top = yearRow(comparisonYear_, QStringLiteral("조회 년도 :"), page);
    top->addStretch(1);
    auto* current = new QGroupBox(QStringLiteral("당해년도 현황"), page);
    current->setObjectName(QStringLiteral("pnlCurrentYear"));
    auto* totals = new QHBoxLayout(current);
    totals->setContentsMargins(6, 2, 6, 2);
    const QStringList captions{QStringLiteral("입  관 :"), QStringLiteral("복  관 :"), QStringLiteral("휴  관 :"),
                               QStringLiteral("퇴  관 :"), QStringLiteral("총  원 : ")};
    for (int i = 0; i < 5; ++i) {
        totals->addWidget(new QLabel(captions[i], current));
        currentYear_[i] = valueLabel(QStringLiteral("lblYearTotal%1").arg(i + 1), current);
        currentYear_[i]->setMinimumWidth(50);
        totals->addWidget(currentYear_[i]);
    }
    top->addWidget(current);
    layout->addLayout(top);

    // These widths make the panel row above line up with the grid: one item column, three year
    // blocks of five values and a spacer, then five averages. Each year panel is 5×31+6 = 161
    // pixels wide and the averages label is 5×36 = 180.
    const int itemWidth = 44;
    const int valueWidth = 31;
    const int spacerWidth = 6;
    const int averageWidth = 36;
    auto* panels = new QHBoxLayout;
    panels->setSpacing(0);
    panels->addSpacing(itemWidth + 1);
    for (int i = 0; i < 3; ++i) {
        yearPanels_[i] = new QLabel(page);
        yearPanels_[i]->setObjectName(QStringLiteral("pnlYear%1").arg(i + 1));
        yearPanels_[i]->setStyleSheet(kPanelStyle);
        yearPanels_[i]->setFixedWidth(5 * valueWidth + spacerWidth);
        panels->addWidget(yearPanels_[i]);
    }
    auto* averages = new QLabel(QStringLiteral("연간대비 평균"), page);
    averages->setStyleSheet(kPanelStyle);
    averages->setAlignment(Qt::AlignCenter);
    averages->setFixedWidth(5 * averageWidth);
    panels->addWidget(averages);
    panels->addStretch(1);
    layout->addLayout(panels);

    comparison_ = new QStandardItemModel(0, HeadcountYears::comparisonColumns().size(), this);
    comparison_->setHorizontalHeaderLabels(HeadcountYears::comparisonColumns());
    Kit::Grid* view = grid(QStringLiteral("grdCompare"), QStringLiteral("연간 대비 증감 현황"), comparison_, page);
    // Twenty-four columns share the width: a point smaller keeps "27.8" whole.
    QFont smaller = view->font();
    smaller.setPointSizeF(smaller.pointSizeF() - 1);
    view->setFont(smaller);
    // Lowers the header's minimum width so the 6-pixel spacer columns are not made wider.
    view->horizontalHeader()->setMinimumSectionSize(spacerWidth);
    view->setColumnWidth(0, itemWidth);
    // Columns 6, 12 and 18 are spacers. Columns 1–5, 7–11 and 13–17 are the three years, and 19–23
    // are the averages.
    for (int column = 1; column < 19; ++column)
        view->setColumnWidth(column, column % 6 == 0 ? spacerWidth : valueWidth);
    for (int column = 19; column < 24; ++column)
        view->setColumnWidth(column, averageWidth);
    layout->addWidget(view, 1);
    return page;
}

QWidget* HeadcountScreen::buildReasonPage(ReasonPage& reasons, const QString& name)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    // Reason years may go back to 1900; the other year fields start at 1996.
    reasons.year = yearField(QStringLiteral("edtYear%1").arg(name), 1900, 3000);
    auto* top = yearRow(reasons.year, QStringLiteral("해당 년도 : "), page);
    top->addSpacing(20);
    // Uses `totalCaption`, so the constructor must set it before this runs.
    reasons.total = new QLabel(reasons.totalCaption + QStringLiteral("0"), page);
    reasons.total->setObjectName(QStringLiteral("lblTotal%1").arg(name));
    reasons.total->setStyleSheet(kPanelStyle);
    top->addWidget(reasons.total);
    for (int i = 0; i < 3; ++i) {
        reasons.years[i] = new QLabel(page);
        reasons.years[i]->setObjectName(QStringLiteral("lblYear%1_%2").arg(name).arg(i + 1));
        reasons.years[i]->setStyleSheet(kPanelStyle);
        top->addWidget(reasons.years[i]);
    }
    top->addStretch(1);
    layout->addLayout(top);

    // The code columns are read once, when the page is built; code rows added later do not appear
    // as header columns while this screen is open.
    const QList<ReasonCounts::Column> columns = ReasonCounts::columns(desk_.session(), reasons.log);
    reasons.model = new QStandardItemModel(0, columns.size() + 1, this);
    QStringList headers{QStringLiteral("구  분")};
    for (const ReasonCounts::Column& column : columns)
        headers << column.caption;
    reasons.model->setHorizontalHeaderLabels(headers);
    Kit::Grid* view = grid(QStringLiteral("grdReason%1").arg(name), QStringLiteral("사유별 현황"), reasons.model, page);
    view->setColumnWidth(0, 56);
    for (int column = 1; column <= columns.size(); ++column)
        view->setColumnWidth(column, 60);
    // Long reason captions wrap onto two lines in the 44-pixel header.
    view->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    view->horizontalHeader()->setMinimumHeight(44);
    layout->addWidget(view, 1);
    return page;
}
