// The personal card's exam and fitness tabs: the exam rows with their
// evaluation text under each, and the fitness tests with the lines that compare them.
#include "members/ui/PersonalCard.h"

#include "common/Clock.h"
#include "common/NumberFormat.h"
#include "fitness/FitnessItems.h"
#include "members/CardExams.h"
#include "members/CardFitness.h"
#include "members/ui/CardRecordPage.h"
#include "kit/ActionGuard.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "kit/Messages.h"
#include "kit/Desk.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>

using Kit::Column;

namespace {
// The same name serves as the note column's field and its heading.
const QString kEvaluation = QStringLiteral("심사결과평가내용");
constexpr int kDateWidth = 80;
constexpr int kValueWidth = 48;
// One mask shared by the test columns and the comparison lines, so both show their values the same
// way.
const QString kValueMask = QStringLiteral("##0.0");
}

// Exams are entered on the exam screens; here they are corrected or
// deleted, each found by its promotion date as read.
CardRecordPage* PersonalCard::buildExamsPage()
{
    Session& session = desk_.session();
    // The reader rereads the member's exam rows each time the page is read for a member.
    auto* page = new CardRecordPage(QStringLiteral("Exam"), QStringLiteral("심사결과"), CardExams::table(session),
                                    [this](CachedTable& rows, const QString& number) {
                                        CardExams::read(desk_.session(), rows, number);
                                    },
                                    this);
    page->dropAdd();
    QStringList headings;
    guardedAction(this, [&] {
        // Read once with no member number while the page is built, together with the score
        // headings.
        CardExams::read(session, page->rows(), QString());
        headings = CardExams::scoreHeadings(session);
    });
    Column belt = Column::text(QStringLiteral("띠색"), QStringLiteral("띠구분"), 52);
    Column grade = Column::text(QStringLiteral("급품명"), QStringLiteral("품        급"), 62);
    // Belt and grade are shown but cannot be edited here.
    belt.readOnly = grade.readOnly = true;
    QList<Column> columns{belt,
                          grade,
                          Column::number(QStringLiteral("심사명"), QStringLiteral("심사명"), 44),
                          Column::text(QStringLiteral("단증번호"), QStringLiteral("단증번호"), 64, 8),
                          Column::date(QStringLiteral("승급일자"), QStringLiteral("승급일자"), kDateWidth),
                          Column::date(QStringLiteral("심사일자"), QStringLiteral("심사일자"), kDateWidth)};
    // One score column per entry of scoreColumns, its heading taken by position;
    // QStringList::value gives an empty heading where fewer headings were read.
    for (int i = 0; i < CardExams::scoreColumns().size(); ++i)
        columns << Column::number(CardExams::scoreColumns()[i], headings.value(i), 44);
    columns << Column::number(QStringLiteral("출석률"), QStringLiteral("출 석"), 44)
            << Column::number(QStringLiteral("승벌점"), QStringLiteral("벌 점"), 44, FieldText::kAnyWhole)
            << Column::number(QStringLiteral("평균"), QStringLiteral("평 균"), 44)
            << Column::note(kEvaluation, kEvaluation);
    page->setColumns(columns, QString(), QStringLiteral("승급일자"));
    plugRecordPage(Exams, CardSets::Exams, page);
    return page;
}

// A member holds one exam row a promotion date: a second one is named before anything is written.
bool PersonalCard::refuseDoubledPromotion()
{
    CardRecordPage* page = recordPages_.value(Exams);
    QString date;
    // If the read fails, date stays empty and the check passes.
    guardedAction(this, [&] { date = CardExams::doubledPromotionDate(desk_.session(), page->rows(), shown_); });
    if (date.isEmpty())
        return false;
    Messages::error(this, date + QStringLiteral("에는 이미 승급한 심사가 있습니다."), MemberCard::kCheckCaption);
    pageControl_->setCurrentIndex(Exams);
    return true;
}

// A grid of fixed lines in the test grid's columns: a caption or date, the
// twelve items and the obesity index.
Kit::Grid* PersonalCard::fitnessLineGrid(const char* name, const QString& caption, int lines, QWidget* parent)
{
    auto* grid = new Kit::Grid(QString::fromLatin1(name), caption, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With both headers hidden the height is the lines alone plus the frame: 3 lines of 30 pixels
    // and a 1-pixel frame give 3 × 30 + 2 = 92.
    grid->setFixedHeight(lines * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
    return grid;
}

// Tests, latest first, under a fixed line of the earliest; below them the
// change since, the average of his birth year and the national norm.
CardRecordPage* PersonalCard::buildFitnessPage()
{
    Session& session = desk_.session();
    auto* page = new CardRecordPage(QStringLiteral("Fitness"), QStringLiteral("체력측정"), CardFitness::table(session),
                                    [this](CachedTable& rows, const QString& number) {
                                        CardFitness::read(desk_.session(), rows, number);
                                        showFitnessLines();
                                    },
                                    this);
    QStringList headings;
    guardedAction(this, [&] {
        CardFitness::read(session, page->rows(), QString());
        headings = FitnessItems::headings(session);
    });
    Column date = Column::date(QStringLiteral("측정일자"), QStringLiteral("측정일자"), kDateWidth);
    date.readOnly = true;
    QList<Column> columns{date};
    // Item i sits in column i + 1 after the date in column 0, and obesity takes column kCount + 1;
    // showFitnessLines and obesityFollows rely on this layout.
    for (int i = 0; i < FitnessItems::kCount; ++i)
        columns << Column::decimal(FitnessItems::code(i), headings.value(i), kValueWidth, kValueMask);
    Column obesity = Column::decimal(QStringLiteral("비만도"), QStringLiteral("비만도"), kValueWidth, kValueMask);
    obesity.readOnly = true;
    columns << obesity;
    page->setColumns(columns, FitnessItems::code(0), QString());
    // rowOfDay gives a row index of 0 or more when today's test exists, and a second test that day
    // is refused with this message.
    page->setAddCheck([page] {
        return CardFitness::rowOfDay(page->rows(), Clock::todayText()) >= 0 ? Clock::todayText() + QStringLiteral("의 측정 자료가 이미 있습니다.")
                                                                          : QString();
    });
    // The date column is read-only, so a new test gets the member number and today's date here.
    page->model()->setNewRowHook([this, page](int row) {
        page->rows().setValue(row, QStringLiteral("회원번호"), shown_);
        page->rows().setValue(row, QStringLiteral("측정일자"), Clock::todayText());
    });
    // Only the first index of each change is passed on.
    connect(page->model(), &QAbstractItemModel::dataChanged, this,
            [this, page](const QModelIndex& from) { obesityFollows(page, from); });

    fitnessLines_ = new QStandardItemModel(4, columns.size(), this);
    auto* earliest = fitnessLineGrid("grdFitnessFirst", QStringLiteral("최초 측정"), 1, page);
    auto* comparison = fitnessLineGrid("grdFitnessLines", QStringLiteral("체력측정 비교"), 3, page);
    earliest->setReadOnly(fitnessLines_);
    comparison->setReadOnly(fitnessLines_);
    for (int line = 0; line < 4; ++line) {
        earliest->setRowHidden(line, line != 0);
        comparison->setRowHidden(line, line == 0);
    }
    // The same widths on all three grids keep each value under its item heading.
    for (Kit::Grid* grid : {page->grid(), earliest, comparison})
        for (int column = 0; column < columns.size(); ++column)
            grid->setColumnWidth(column, columns[column].width);
    // The lines scroll sideways with the tests, so every value stays under its item.
    page->grid()->verticalHeader()->hide();
    for (Kit::Grid* line : {earliest, comparison})
        connect(page->grid()->horizontalScrollBar(), &QScrollBar::valueChanged, line->horizontalScrollBar(), &QScrollBar::setValue);
    page->addAboveGrid(earliest);
    page->addBelowGrid(comparison);
    plugRecordPage(Fitness, CardSets::Fitness, page);
    return page;
}

// The obesity index follows height and weight as they are typed.
void PersonalCard::obesityFollows(CardRecordPage* page, const QModelIndex& changed)
{
    // Only changes in the columns A01 and A02 recompute the index.
    const QString field = page->model()->columns()[changed.column()].field;
    if (field != QStringLiteral("A01") && field != QStringLiteral("A02"))
        return;
    // Without a member row the sex is passed as blank.
    const QString sex = member_ ? member_->row.value(QStringLiteral("성별")).toString() : QString();
    page->rows().setValue(changed.row(), QStringLiteral("비만도"), CardFitness::obesityOfRow(page->rows(), changed.row(), sex));
    const QModelIndex obesity = page->model()->index(changed.row(), page->model()->columnCount() - 1);
    // The emitted change is for the obesity column, which is neither A01 nor A02, so reentering
    // this method returns at once without another update.
    emit page->model()->dataChanged(obesity, obesity);
}

// Every cell is written anew, blank where the line has nothing for this
// member: no value of the member shown before survives.
void PersonalCard::showFitnessLines()
{
    CardFitness::Lines lines;
    if (member_)
        guardedAction(this, [&] {
            lines = CardFitness::lines(desk_.session(), shown_, member_->row.value(QStringLiteral("생년월일")).toString(),
                                       member_->row.value(QStringLiteral("성별")).toString(), Clock::today());
        });
    const std::pair<QString, const FitnessItems::Measures*> shownLines[] = {
        {lines.earliestDate, &lines.earliest},
        {QStringLiteral("증     감"), &lines.change},
        {QStringLiteral("체 육 관"), &lines.dojang},
        {QStringLiteral("문 체 부"), &lines.reference},
    };
    // An empty value gives an empty cell; values are right-aligned like the test columns.
    auto cell = [](const std::optional<double>& value) {
        auto* item = new QStandardItem(value ? NumberFormat::format(*value, kValueMask) : QString());
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    // setItem replaces the cell's item and the model deletes the old one, so each refresh rewrites
    // all four lines in place.
    for (int line = 0; line < 4; ++line) {
        const auto& [caption, measures] = shownLines[line];
        auto* first = new QStandardItem(caption);
        first->setTextAlignment(Qt::AlignCenter);
        fitnessLines_->setItem(line, 0, first);
        for (int i = 0; i < FitnessItems::kCount; ++i)
            fitnessLines_->setItem(line, i + 1, cell(measures->values[i]));
        fitnessLines_->setItem(line, FitnessItems::kCount + 1, cell(measures->obesity));
    }
}
