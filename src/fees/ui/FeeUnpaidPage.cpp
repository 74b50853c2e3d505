/*
 * Builds the unpaid-status tab and turns its choices into queries, printed notices and notice data
 * files. Query fills rows_ and the list from UnpaidStatus::find, keyed by member number, and shows
 * the total owed. Issue and MakeData then act only on the ticked members of that stored result.
 * filter() and settings() read the widgets and throw UserError when a date field is invalid. The
 * letter panel loads or stores a home letter whose kind is chosen by radio button, and changing
 * the reference date resets the day range and the issue date.
 */
#include "fees/ui/FeeUnpaidPage.h"

#include "common/Clock.h"
#include "common/NumberFormat.h"
#include "common/UserError.h"
#include "documents/HomeLetters.h"
#include "exchange/NoticeFile.h"
#include "exchange/PaymentNoticeFile.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Lists.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

using PaymentNotices::Letter;

namespace {

// These values are the radio-button ids made by choices(), so their order must follow the caption
// order passed there.
enum Months { CurrentMonth, UnpaidMonths };
enum Form { FullForm, DataOnly };

// Makes one radio button per caption, with the button id equal to the caption index and the first
// button checked. Object names get a 1-based suffix, so "rdoMonths" gives rdoMonths1 and
// rdoMonths2. Callers cast checkedId() straight to an enum.
QButtonGroup* choices(QWidget* parent, QBoxLayout* row, const QStringList& captions, const QString& objectName)
{
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < captions.size(); ++i) {
        auto* choice = new QRadioButton(captions[i], parent);
        choice->setObjectName(objectName + QString::number(i + 1));
        choice->setChecked(i == 0);
        group->addButton(choice, i);
        row->addWidget(choice);
    }
    return group;
}

// Makes a day-of-month field limited to 1 through 31, shown with two digits and just wide enough
// for three digits plus padding.
Kit::NumberField* dayField(const QString& objectName, const QString& name, QWidget* parent, int day)
{
    auto* field = new Kit::NumberField(objectName, parent, {1, 31}, QStringLiteral("0"));
    field->setAccessibleName(name);
    field->setDigitsShown(2);
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 14);
    field->setValue(day);
    return field;
}

}

FeeUnpaidPage::FeeUnpaidPage(Desk& desk, QWidget* parent) : FeePage(desk, parent)
{
    setObjectName(QStringLiteral("TabSheet3"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 3, 3, 3);
    column->setSpacing(2);
    column->addWidget(buildFilters());
    auto* middle = new QHBoxLayout;
    // The ten widths below follow these ten columns in order.
    list_ = new Kit::TickedList(QStringLiteral("lstUnpaid"),
                                {QStringLiteral("회원번호"), QStringLiteral("회원명"), QStringLiteral("부명"), QStringLiteral("입관일"),
                                 QStringLiteral("전화번호"), QStringLiteral("납부일자"), QStringLiteral("미납월"),
                                 QStringLiteral("조회-성별"), QStringLiteral("조회용-이메일"), QStringLiteral("조회용-핸드폰번호")},
                                this);
    list_->setAccessibleName(QStringLiteral("미납현황"));
    const int widths[] = {95, 60, 90, 80, 85, 55, 110, 60, 120, 100};
    for (int c = 0; c < int(std::size(widths)); ++c)
        list_->setColumnWidth(c, widths[c]);
    // Column 0 holds the member number, which identifies the card to open.
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openCard(item->text(0)); });
    middle->addWidget(list_, 1);
    middle->addWidget(buildLetter());
    column->addLayout(middle, 1);
    column->addWidget(buildNoticeSettings());
    // division_ is created in buildFilters(), so it can only be filled after that call.
    division_->fill(desk.session());
    // Loads the text for the initially checked letter kind, which is the first button.
    guardedAction(this, [this] { letterChosen(); });
}

QWidget* FeeUnpaidPage::buildFilters()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    reference_ = new Kit::DateField(QStringLiteral("dtpCurrent"), box);
    reference_->setDate(Clock::today());
    reference_->setMinimumWidth(reference_->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-000")) + 12);
    division_ = new Kit::DivisionCombo(QStringLiteral("cboDivision3"), box);
    name_ = nameCombo(QStringLiteral("cboName3"));
    row->addWidget(ScreenKit::labelled(QStringLiteral("현재 일자 :"), reference_, box));
    row->addWidget(ScreenKit::labelled(QStringLiteral("부 명"), division_, box));
    row->addWidget(ScreenKit::labelled(QStringLiteral("이 름"), name_, box));
    months_ = choices(box, row, {QStringLiteral("당월"), QStringLiteral("미납월")}, QStringLiteral("rdoMonths"));
    dayRange_ = new QCheckBox(QStringLiteral("납부일"), box);
    dayRange_->setObjectName(QStringLiteral("chkPayDay"));
    // The payment-day range starts as today's day at both ends, so ticking the box alone filters a
    // single day.
    dayFrom_ = dayField(QStringLiteral("edtDayFrom"), QStringLiteral("납부일 시작"), box, Clock::today().day());
    dayTo_ = dayField(QStringLiteral("edtDayTo"), QStringLiteral("납부일 끝"), box, Clock::today().day());
    row->addWidget(dayRange_);
    row->addWidget(dayFrom_);
    row->addWidget(new QLabel(QStringLiteral("~"), box));
    row->addWidget(dayTo_);
    row->addStretch(1);
    // Only a finished edit triggers referenceChanged, not every keystroke.
    connect(reference_, &QLineEdit::editingFinished, this, &FeeUnpaidPage::referenceChanged);
    return box;
}

QWidget* FeeUnpaidPage::buildLetter()
{
    auto* box = new QWidget(this);
    box->setFixedWidth(230);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    letterText_ = new QPlainTextEdit(box);
    letterText_->setObjectName(QStringLiteral("memLetter"));
    column->addWidget(ScreenKit::label(QStringLiteral("가정통신문"), letterText_, box));
    column->addWidget(letterText_, 1);
    auto* kinds = new QVBoxLayout;
    kinds->setSpacing(0);
    // The checked id of this group is cast to Letter, so the caption order decides which kind each
    // button selects.
    letter_ = choices(box, kinds, {QStringLiteral("개인전체공지"), QStringLiteral("전체공지"), QStringLiteral("개인개별공지")},
                      QStringLiteral("rdoLetter"));
    auto* row = new QHBoxLayout;
    row->addLayout(kinds);
    auto* store = ScreenKit::button(QStringLiteral("기   록"), QStringLiteral("btnStoreLetter"), box);
    store->setAccessibleName(QStringLiteral("기록"));
    row->addWidget(store);
    column->addLayout(row);
    // Picking a kind replaces the text box with that kind's stored text, so edits not yet stored
    // are discarded.
    connect(letter_, &QButtonGroup::idClicked, this, [this] { guardedAction(this, [this] { letterChosen(); }); });
    connect(store, &QPushButton::clicked, this, [this] { guardedAction(this, "저장 에러 입니다.", [this] { storeLetter(); }); });
    return box;
}

QWidget* FeeUnpaidPage::buildNoticeSettings()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    total_ = new QLabel(QStringLiteral("총미납금액:"), box);
    total_->setObjectName(QStringLiteral("lblTotalOwed"));
    issueDate_ = new Kit::DateField(QStringLiteral("dtpIssue"), box);
    issueDate_->setDate(Clock::today());
    days_ = new Kit::ChoiceCombo(QStringLiteral("cboDays"), {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}, box);
    days_->removeItem(0);   // always a number of days
    // The payment deadline starts at three days after the issue date.
    days_->setCurrentText(QStringLiteral("3"));
    days_->setAccessibleName(QStringLiteral("납부 기한 일수"));
    auto* due = new QHBoxLayout;
    due->addWidget(total_);
    due->addStretch(1);
    due->addWidget(ScreenKit::labelled(QStringLiteral("발행날짜"), issueDate_, box));
    due->addWidget(new QLabel(QStringLiteral("월분 납부통지서를 발부날짜로부터"), box));
    due->addWidget(days_);
    due->addWidget(new QLabel(QStringLiteral("일 까지..."), box));
    grid->addLayout(due, 0, 0);
    auto* kinds = new QHBoxLayout;
    QStringList names;
    // One button per notice variant, in the order variants() returns them; settings() casts the
    // checked id to Variant.
    for (const PaymentNotices::VariantInfo& info : PaymentNotices::variants())
        names << info.name;
    variant_ = choices(box, kinds, names, QStringLiteral("rdoVariant"));
    kinds->addSpacing(16);
    form_ = choices(box, kinds, {QStringLiteral("형식출력"), QStringLiteral("Forms출력")}, QStringLiteral("rdoForm"));
    kinds->addStretch(1);
    grid->addLayout(kinds, 1, 0);
    // A variant change reloads the letter text only while the PersonalAll kind is checked.
    connect(variant_, &QButtonGroup::idClicked, this, [this] {
        if (letter_->checkedId() == int(Letter::PersonalAll))
            guardedAction(this, [this] { letterChosen(); });
    });
    return box;
}

// The reference date also sets the payment-day range and the issue date.
void FeeUnpaidPage::referenceChanged()
{
    const QDate day = reference_->date();
    // A half-typed or invalid date changes nothing.
    if (!day.isValid())
        return;
    dayFrom_->setValue(day.day());
    dayTo_->setValue(day.day());
    issueDate_->setDate(day);
}

void FeeUnpaidPage::letterChosen()
{
    switch (Letter(letter_->checkedId())) {
    case Letter::PersonalAll:
        letterText_->setPlainText(HomeLetters::read(desk().session(), HomeLetters::Kind::Personal));
        break;
    case Letter::Everyone:
        letterText_->setPlainText(HomeLetters::read(desk().session(), HomeLetters::Kind::Everyone));
        break;
    // No stored text exists for this kind, so the box is emptied for typing.
    case Letter::PersonalEach:
        letterText_->clear();
        break;
    }
}

void FeeUnpaidPage::storeLetter()
{
    const Letter letter = Letter(letter_->checkedId());
    // Text written for the PersonalEach kind is not stored.
    if (letter == Letter::PersonalEach)
        return;
    HomeLetters::store(desk().session(),
                       letter == Letter::PersonalAll ? HomeLetters::Kind::Personal : HomeLetters::Kind::Everyone,
                       letterText_->toPlainText());
}

void FeeUnpaidPage::setNames(const QStringList& names)
{
    fillNames(name_, names);
}

void FeeUnpaidPage::run(Action action)
{
    switch (action) {
    case Action::Query:
        lookUp();
        break;
    case Action::Issue:
        issue();
        break;
    case Action::MakeData:
        makeData();
        break;
    // Any action other than these three does nothing here.
    default:
        break;
    }
}

UnpaidStatus::Filter FeeUnpaidPage::filter() const
{
    // The invalid-date error is thrown before any other field is read.
    if (!reference_->date().isValid())
        throw UserError(QStringLiteral("현재 일자를 YYYY-MM-DD로 바르게 입력하세요."));
    UnpaidStatus::Filter f;
    f.reference = reference_->date();
    f.division = division_->condition(QStringLiteral("m.부별코드"), QStringLiteral("division"));
    f.name = name_->currentText();
    // The first months button (당월) limits the search to the current month.
    f.currentMonthUnpaidOnly = months_->checkedId() == CurrentMonth;
    f.dayRange = dayRange_->isChecked();
    // An empty day field falls back to the ends of the month, 1 and 31.
    f.dayFrom = int(dayFrom_->value().value_or(1));
    f.dayTo = int(dayTo_->value().value_or(31));
    return f;
}

PaymentNotices::Settings FeeUnpaidPage::settings() const
{
    if (!issueDate_->date().isValid())
        throw UserError(QStringLiteral("발행날짜를 YYYY-MM-DD로 바르게 입력하세요."));
    PaymentNotices::Settings s;
    // Taken through filter(), so an invalid reference date throws here too, after the issue-date
    // check.
    s.reference = filter().reference;
    s.issueDate = issueDate_->date();
    // The deadline is the combo text as an integer.
    s.daysUntilDue = days_->currentText().toInt();
    s.variant = PaymentNotices::Variant(variant_->checkedId());
    s.letter = Letter(letter_->checkedId());
    s.letterText = letterText_->toPlainText();
    s.today = Clock::today();
    return s;
}

// The list keys are member numbers, as lookUp() sets them. Result order follows rows_, not the
// order of ticking.
QList<UnpaidStatus::Row> FeeUnpaidPage::tickedRows() const
{
    // The list may hold every member: a set keeps this linear.
    const QStringList keys = list_->tickedKeys();
    const QSet<QString> ticked(keys.begin(), keys.end());
    QList<UnpaidStatus::Row> rows;
    for (const UnpaidStatus::Row& row : rows_)
        if (ticked.contains(row.memberNumber))
            rows << row;
    return rows;
}

void FeeUnpaidPage::lookUp()
{
    // A failed filter throws before rows_ or the list is touched.
    const UnpaidStatus::Result result = UnpaidStatus::find(desk().session(), filter());
    rows_ = result.rows;
    list_->clear();
    for (const UnpaidStatus::Row& row : rows_)
        list_->addRow(row.memberNumber,
                      {row.memberNumber, row.memberName, row.division, row.joined, row.phone, row.paymentDay, row.unpaidText(),
                       row.sex, row.email, row.mobile});
    // The total uses thousands separators, so 1234567 shows as "총미납금액: 1,234,567 원".
    total_->setText(QStringLiteral("총미납금액: ") + NumberFormat::format(double(result.total), QStringLiteral(",##0"))
                    + QStringLiteral(" 원"));
    emit found(int(rows_.size()));
}

void FeeUnpaidPage::issue()
{
    // Settings are read first, so a date error stops the work before anything is filled for
    // printing.
    const PaymentNotices::Settings chosen = settings();
    PaymentNotices::fillPrint(desk().session(), tickedRows(), chosen);
    const PaymentNotices::VariantInfo& info = PaymentNotices::info(chosen.variant);
    // The form choice picks the variant's full-form template or its data-only template.
    ReportPrinter::preview(this, desk().session(), form_->checkedId() == FullForm ? info.formTemplate : info.dataTemplate,
                           info.title);
}

void FeeUnpaidPage::makeData()
{
    // Without a prior lookup there are no rows to tick, so the user is told to list first.
    if (rows_.isEmpty())
        return Messages::information(this, NoticeMessages::kListFirst, kCaption);
    const PaymentNotices::Settings chosen = settings();
    QList<PaymentNoticeFile::Row> ticked;
    for (const UnpaidStatus::Row& row : tickedRows())
        ticked << PaymentNoticeFile::Row{row.memberNumber, row.memberName, row.joined,
                                         row.paymentDay.isEmpty() ? QVariant() : QVariant(row.paymentDay), row.fee, row.email,
                                         row.mobile};
    // write() returns the path of the created file, which is then shown to the user.
    const QString path = PaymentNoticeFile::write(desk().session(), ticked,
                                                  {chosen.reference, chosen.issueDate, chosen.daysUntilDue});
    Messages::information(this, NoticeMessages::created(path), kCaption);
}
