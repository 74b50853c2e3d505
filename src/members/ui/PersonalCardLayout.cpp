// How the personal card is laid out: the header, the twelve tabs with the
// details and family on the first, the fee head on the fee tab, and the
// toolbar with the previous/next arrows.
#include "members/ui/PersonalCard.h"

#include "common/Clock.h"
#include "members/CardAbsences.h"
#include "members/CardBadges.h"
#include "members/CardRecords.h"
#include "members/ui/CardRecordPage.h"
#include "members/ui/MemberPhotoView.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using Kit::Column;

namespace {
// Choices for the family grid's 관계 column; kCalendars serves both the details combo and the family
// grid's 양/음 column.
const QStringList kRelations{QStringLiteral("조부"), QStringLiteral("조모"), QStringLiteral("부"), QStringLiteral("모"),
                             QStringLiteral("형제")};
const QStringList kCalendars{QStringLiteral("양"), QStringLiteral("음")};

// Returns the masked field as a QLineEdit, the type bind then records.
QLineEdit* maskedField(const char* name, const QString& mask, QWidget* page)
{
    auto* field = new Kit::MaskedField(QString::fromLatin1(name), mask, page);
    return field;
}
}

void PersonalCard::buildHeader(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->addWidget(ScreenKit::dojangLabel(this));
    row->addWidget(ScreenKit::titlePanel(QStringLiteral("개   인   관   리"), this), 1);
    lblNumber_ = new QLabel(this);
    lblNumber_->setObjectName(QStringLiteral("pnlNumber"));
    // The minimum width keeps the number box from shrinking beside the title, which takes the
    // row's stretch.
    lblNumber_->setMinimumWidth(150);
    lblNumber_->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #5a6478; background: #fffbe6; padding: 2px 6px;"
                                             " font-weight: bold; }"));
    row->addWidget(lblNumber_);
    layout->addLayout(row);
}

// Every details field passes here: it shows and writes its column, and is
// enabled only during an edit.
template <class Field>
Field* PersonalCard::bind(Field* field, const QString& column)
{
    // columns_ maps the widget to its column name and fields_ keeps the placing order; returning
    // the field lets bind be nested inside the place(...) calls.
    columns_.insert(field, column);
    fields_ << field;
    return field;
}

QWidget* PersonalCard::buildNameCell(QWidget* page)
{
    // The name field and the member list share one cell: the list starts hidden and the ".."
    // button swaps it in.
    auto* cell = new QWidget(page);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* name = bind(new Kit::TextField(QStringLiteral("edtName"), cell, 10), QStringLiteral("회원명"));
    cboMembers_ = new Kit::ChoiceCombo(QStringLiteral("cboMembers"), {}, cell);
    cboMembers_->setAccessibleName(QStringLiteral("회원 선택"));
    cboMembers_->setMaxVisibleItems(20);
    cboMembers_->hide();
    auto* pick = ScreenKit::button(QStringLiteral(".."), QStringLiteral("btnMembers"), cell);
    pick->setAccessibleName(QStringLiteral("이름 찾기"));
    pick->setFixedWidth(26);
    // Keyed by object name, so btnMembers can be found in buttons_ like the card's other buttons.
    buttons_.insert(pick->objectName(), pick);
    row->addWidget(name, 1);
    row->addWidget(cboMembers_, 1);
    row->addWidget(pick);
    connect(pick, &QPushButton::clicked, this, [this, name] {
        // Hiding the name field frees its space for the list, which then opens at once with focus.
        name->hide();
        cboMembers_->show();
        cboMembers_->setFocus();
        cboMembers_->showPopup();
    });
    // The list closed, chosen from or not: the name shows again.
    cboMembers_->view()->installEventFilter(this);
    connect(cboMembers_, &QComboBox::activated, this, [this](int index) {
        // The member is chosen by the item's data, not by its shown text.
        chooseMember(cboMembers_->itemData(index).toString());
    });
    return cell;
}

void PersonalCard::buildFields(QGridLayout* grid, QWidget* page)
{
    // Three label-and-field pairs a row; a span widens a field over the
    // pairs to its right. Tab follows the order of placing.
    auto place = [&](int row, int pair, const QString& label, QWidget* field, int span = 1) {
        // Pair p uses grid column 2p for its label and column 2p + 1 onward for its field; a span
        // of s covers 2s - 1 columns. The address, at pair 1 with span 2, takes columns 3 to 5;
        // the remarks, at pair 0 with span 3, take columns 1 to 5.
        grid->addWidget(ScreenKit::label(label, field, page), row, pair * 2);
        grid->addWidget(field, row, pair * 2 + 1, 1, span * 2 - 1);
    };
    QStringList classes;
    // Class choices "1" to "12" for the 반 list.
    for (int i = 1; i <= 12; ++i)
        classes << QString::number(i);
    auto* nameCell = buildNameCell(page);
    place(0, 0, QStringLiteral("이   름"), nameCell);
    // The label on row 0 is tied to the whole name cell, so the name field gets its accessible
    // name here.
    findChild<QWidget*>(QStringLiteral("edtName"))->setAccessibleName(QStringLiteral("이   름"));
    place(0, 1, QStringLiteral("영문이름"), bind(new Kit::TextField(QStringLiteral("edtEnglishName"), page, 30), QStringLiteral("회원명영")));
    place(0, 2, QStringLiteral("한자"), bind(new Kit::TextField(QStringLiteral("edtHanjaName"), page, 10), QStringLiteral("회원명한문")));
    place(1, 0, QStringLiteral("생년월일"), bind(new Kit::DateField(QStringLiteral("edtBirthDate"), page), QStringLiteral("생년월일")));
    place(1, 1, QStringLiteral("양/음"), bind(new Kit::ChoiceCombo(QStringLiteral("cboCalendar"), kCalendars, page), QStringLiteral("양력음력")));
    place(1, 2, QStringLiteral("성   별"),
          bind(new Kit::ChoiceCombo(QStringLiteral("cboSex"), {QStringLiteral("남"), QStringLiteral("여")}, page), QStringLiteral("성별")));
    place(2, 0, QStringLiteral("주민번호"), bind(maskedField("edtResidentNumber", QStringLiteral("999999-9999999; "), page),
                                                QStringLiteral("주민등록번호")));
    place(2, 1, QStringLiteral("부별"), bind(new Kit::CodeCombo(QStringLiteral("cboDivision"), page), QStringLiteral("부별코드")));
    place(2, 2, QStringLiteral("현급"), bind(new Kit::CodeCombo(QStringLiteral("cboGrade"), page), QStringLiteral("급품코드")));
    place(3, 0, QStringLiteral("입관일"), bind(new Kit::DateField(QStringLiteral("edtJoinDate"), page), QStringLiteral("입관일")));
    place(3, 1, QStringLiteral("최초입관일"), bind(new Kit::DateField(QStringLiteral("edtFirstJoinDate"), page), QStringLiteral("최초입관일")));
    place(3, 2, QStringLiteral("입관동기"), bind(new Kit::CodeCombo(QStringLiteral("cboMotive"), page), QStringLiteral("입관동기코드")));
    place(4, 0, QStringLiteral("학   교"), bind(new Kit::TextField(QStringLiteral("edtSchool"), page, 20), QStringLiteral("학교")));
    place(4, 1, QStringLiteral("학년"), bind(new Kit::ChoiceCombo(QStringLiteral("cboSchoolYear"), {}, page), QStringLiteral("학년")));
    place(4, 2, QStringLiteral("반"), bind(new Kit::ChoiceCombo(QStringLiteral("cboClass"), classes, page), QStringLiteral("반")));
    place(5, 0, QStringLiteral("전화"), bind(maskedField("edtPhone", QStringLiteral("9999-9999; "), page), QStringLiteral("전화번호")));
    place(5, 1, QStringLiteral("HP"), bind(new Kit::TextField(QStringLiteral("edtMobile"), page, 20), QStringLiteral("핸드폰번호")));
    place(5, 2, QStringLiteral("E-mail"), bind(new Kit::TextField(QStringLiteral("edtEmail"), page, 50), QStringLiteral("이메일")));
    // The postal list is a plain editable QComboBox, bound like the kit fields so it also shows
    // and writes 우편번호.
    auto* postal = new QComboBox(page);
    postal->setObjectName(QStringLiteral("cboPostal"));
    postal->setEditable(true);
    place(6, 0, QStringLiteral("우편번호"), bind(postal, QStringLiteral("우편번호")));
    place(6, 1, QStringLiteral("주   소"), bind(new Kit::TextField(QStringLiteral("edtAddress"), page, 50), QStringLiteral("주소")), 2);
    place(7, 0, QStringLiteral("지   역"), bind(new Kit::CodeCombo(QStringLiteral("cboArea"), page), QStringLiteral("지역코드")));
    place(7, 1, QStringLiteral("학 원 수 강"), bind(new Kit::TextField(QStringLiteral("edtOtherAcademies"), page, 200), QStringLiteral("타학원수강")), 2);
    place(8, 0, QStringLiteral("탑 승 코 스"), bind(new Kit::CodeCombo(QStringLiteral("cboCourse"), page), QStringLiteral("코스코드")));
    place(8, 1, QStringLiteral("장소"), bind(new Kit::CodeCombo(QStringLiteral("cboPlace"), page), QStringLiteral("장소코드")));
    place(8, 2, QStringLiteral("시간"), bind(new Kit::TextField(QStringLiteral("edtTime"), page, 5), QStringLiteral("시간")));
    place(9, 0, QStringLiteral("기         타"), bind(new Kit::TextField(QStringLiteral("edtRemarks"), page, 255), QStringLiteral("기타사항")), 3);
    // Only the field columns 1, 3 and 5 stretch; the label columns 0, 2 and 4 keep their size.
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);

    // Choosing a course or place entry calls courseChosen or placeChosen; these lookups find the
    // combos placed above under the same names.
    connect(findChild<QComboBox*>(QStringLiteral("cboCourse")), &QComboBox::activated, this, &PersonalCard::courseChosen);
    connect(findChild<QComboBox*>(QStringLiteral("cboPlace")), &QComboBox::activated, this, &PersonalCard::placeChosen);
    // These widgets send their events to this card's eventFilter; the postal list's line edit is a
    // separate child, so it gets its own filter.
    findChild<QWidget*>(QStringLiteral("edtEnglishName"))->installEventFilter(this);
    postal->installEventFilter(this);
    postal->lineEdit()->installEventFilter(this);
    // The chosen entry shows from its start, not scrolled to its end.
    connect(postal, &QComboBox::activated, postal, [postal] { postal->lineEdit()->setCursorPosition(0); });
}

QLayout* PersonalCard::familyButtons(QWidget* page)
{
    // Each button is recorded in buttons_ before the connections below look it up by name.
    auto* column = new QVBoxLayout;
    for (const auto& [caption, name] : {std::pair{"추가", "btnFamilyAdd"}, std::pair{"삭제", "btnFamilyDelete"},
                                        std::pair{"취소", "btnFamilyCancel"}}) {
        auto* button = ScreenKit::button(QString::fromUtf8(caption), QString::fromLatin1(name), page);
        button->setAccessibleName(QStringLiteral("가족사항 ") + QString::fromUtf8(caption));
        button->setMinimumWidth(60);
        buttons_.insert(button->objectName(), button);
        column->addWidget(button);
    }
    // The stretch keeps the three buttons at the top of the column beside the grid.
    column->addStretch();
    connect(buttons_[QStringLiteral("btnFamilyAdd")], &QPushButton::clicked, this, &PersonalCard::btnFamilyAddClick);
    connect(buttons_[QStringLiteral("btnFamilyDelete")], &QPushButton::clicked, this, &PersonalCard::btnFamilyDeleteClick);
    connect(buttons_[QStringLiteral("btnFamilyCancel")], &QPushButton::clicked, this, &PersonalCard::btnFamilyCancelClick);
    return column;
}

QWidget* PersonalCard::buildDetailsPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    buildFields(grid, page);
    // The photo view asks toolbar_ whether an edit is running only when it calls the lambda, so
    // toolbar_ must exist by the time the view checks.
    imgPhoto_ = new MemberPhotoView(page, [this] { return toolbar_->isEditing(); });

    auto* top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addWidget(imgPhoto_, 0, Qt::AlignTop);
    // grdFamily_ is created by buildFamily and only reparented here, so buildFamily must run
    // before this page is built.
    grdFamily_->setParent(page);
    grdFamily_->setMinimumHeight(70);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(grdFamily_, 1);
    bottom->addLayout(familyButtons(page));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(4, 4, 4, 4);
    pageLayout->setSpacing(3);
    pageLayout->addLayout(top);
    // The family row takes the page's stretch and grows with it, while the fields above keep their
    // height.
    pageLayout->addLayout(bottom, 1);
    return page;
}

// The fee tab's head: the member's due day, monthly fee and bank, saved
// with the member row.
QWidget* PersonalCard::buildFeeHead(QWidget* page)
{
    auto* head = new QWidget(page);
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    // The pay day accepts whole numbers from 1 to 31; like the details fields, these three are
    // bound to member columns.
    auto* payDay = bind(new Kit::NumberField(QStringLiteral("edtPayDay"), head, FieldText::WholeRange{1, 31}, QStringLiteral("0")),
                        QStringLiteral("납부일자"));
    auto* fee = bind(new Kit::NumberField(QStringLiteral("edtFee"), head), QStringLiteral("수련비"));
    // Besides its member column, edtFee's value is what each new fee row takes as its amount.
    fee->setDigitsShown(8);
    auto* bank = bind(new Kit::TextField(QStringLiteral("edtBank"), head, 10), QStringLiteral("납부은행"));
    for (const auto& [label, field] : {std::pair<QString, QWidget*>{QStringLiteral("납 부 일 자"), payDay},
                                       std::pair<QString, QWidget*>{QStringLiteral("수   련   비"), fee},
                                       std::pair<QString, QWidget*>{QStringLiteral("납부은행"), bank}}) {
        row->addWidget(ScreenKit::label(label, field, head));
        row->addWidget(field);
    }
    row->addStretch();
    return head;
}

void PersonalCard::buildFamily()
{
    // The model and grid built below work on the table family_ holds.
    family_ = MemberCard::familyTable(desk_.session());
    // Read for no member: the grid gets its columns before anyone is shown.
    guardedAction(this, [this] { MemberCard::readFamily(desk_.session(), *family_, QString()); });
    familyModel_ = new Kit::TableModel(*family_,
                                       {Column::choice(QStringLiteral("관계"), QStringLiteral("관  계"), 60, kRelations),
                                        Column::text(QStringLiteral("성명"), QStringLiteral("성  명"), 80, 20),
                                        Column::date(QStringLiteral("생일"), QStringLiteral("생 년 월 일")),
                                        Column::choice(QStringLiteral("양력음력"), QStringLiteral("양/음"), 50, kCalendars),
                                        Column::text(QStringLiteral("직업"), QStringLiteral("직  업"), 80, 20),
                                        Column::text(QStringLiteral("비고"), QStringLiteral("비  고"), 100, 255),
                                        Column::date(QStringLiteral("결혼기념일"), QStringLiteral("결혼기념일"))},
                                       this);
    // The member's greatest running number + 1: rows read in any order, or
    // a removed first row, never hand out a number still in use.
    familyModel_->setNewRowHook([this](int row) {
        // Each new family row is tied to the shown member through 회원번호.
        family_->setValue(row, QStringLiteral("회원번호"), shown_);
        family_->setValue(row, QStringLiteral("순번"), familyModel_->nextNumber(QStringLiteral("순번")));
    });
    grdFamily_ = new Kit::Grid(QStringLiteral("grdFamily"), QStringLiteral("가족사항"), this);
    grdFamily_->setEditable(familyModel_);
    // Plugged in, the table becomes one of the card's sets, and flagFamily runs whenever a row is
    // added, removed or changed.
    sets_.plug(CardSets::Family, family_.get());
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(familyModel_, signal, this, &PersonalCard::flagFamily);
    connect(familyModel_, &QAbstractItemModel::dataChanged, this, &PersonalCard::flagFamily);
}

void PersonalCard::buildToolbar(QVBoxLayout* layout)
{
    toolbar_ = new Kit::ModeToolbar(this);
    // New and Query are not used on this card; change, delete, confirm and cancel go to the card's
    // own handlers.
    for (auto unused : {Kit::ModeToolbar::New, Kit::ModeToolbar::Query})
        toolbar_->setUnused(unused);
    toolbar_->button(Kit::ModeToolbar::Delete)->setText(QStringLiteral("삭    제"));
    toolbar_->setHandlers(this, {.change = [this] { btnEditClick(); },
                                 .remove = [this] { btnDeleteClick(); },
                                 .confirm = [this] { btnOkClick(); },
                                 .cancel = [this] { btnCancelClick(); }});
    auto* row = new QHBoxLayout;
    // The arrows and accessible names are taken as UTF-8 and the object names as Latin-1; each
    // button is recorded in buttons_ before the connections below look it up.
    for (const auto& [arrow, name, accessible] : {std::tuple{"◀", "btnPrior", "이전"}, std::tuple{"▶", "btnNext", "다음"}}) {
        auto* button = ScreenKit::button(QString::fromUtf8(arrow), QString::fromLatin1(name), this);
        button->setAccessibleName(QString::fromUtf8(accessible));
        button->setFixedWidth(34);
        buttons_.insert(button->objectName(), button);
        row->addWidget(button);
    }
    connect(buttons_[QStringLiteral("btnPrior")], &QPushButton::clicked, this, &PersonalCard::btnPriorClick);
    connect(buttons_[QStringLiteral("btnNext")], &QPushButton::clicked, this, &PersonalCard::btnNextClick);
    // The toolbar takes the row's stretch, while the arrows keep their fixed width of 34.
    row->addWidget(toolbar_, 1);
    layout->addLayout(row);
}

namespace {
CardSets::Set setOf(PersonalCard::Tab tab)
{
    // Any tab other than Suggestions and LifeRecords maps to Notices, so a notes page built for
    // any other tab joins the notice set.
    switch (tab) {
    case PersonalCard::Suggestions:
        return CardSets::Suggestions;
    case PersonalCard::LifeRecords:
        return CardSets::LifeRecords;
    default:
        return CardSets::Notices;
    }
}
}

// Requests, behaviour notes and notices: a date (today for a new row) and a
// text, numbered after the member's greatest running number.
CardRecordPage* PersonalCard::buildNotesPage(Tab tab, CardRecords::Notes kind, const char* name, const QString& caption,
                                          const QString& dateCaption, const QString& textCaption)
{
    Session& session = desk_.session();
    // The kind's table description supplies the date, text and sequence columns this page uses.
    const CardRecords::NoteTable& t = CardRecords::noteTable(kind);
    auto* page = new CardRecordPage(QString::fromLatin1(name), caption, CardRecords::notesTable(session, kind),
                                    [this, kind](CachedTable& rows, const QString& number) {
                                        CardRecords::readNotes(desk_.session(), rows, kind, number);
                                    },
                                    this);
    QStringList phrases;
    // Reading for no member gives the table its fields before setColumns; the phrase list is read
    // in the same guarded step.
    guardedAction(this, [&] {
        CardRecords::readNotes(session, page->rows(), kind, QString());
        phrases = CardRecords::phrases(session, kind);
    });
    // Requests take free text; the other kinds offer the phrases read above.
    Kit::Column text = kind == CardRecords::Notes::Requests ? Column::text(t.textColumn, textCaption, 500, 255)
                                                            : Column::phrases(t.textColumn, textCaption, 500, 255, phrases);
    page->setColumns({Column::date(t.dateColumn, dateCaption, 110), text}, t.textColumn, t.dateColumn);
    page->model()->setNewRowHook([this, page, kind](int row) {
        const CardRecords::NoteTable& nt = CardRecords::noteTable(kind);
        guardedAction(this, [&] {
            page->rows().setValue(row, QStringLiteral("회원번호"), shown_);
            // The running number comes from nextSequence, given the session, the member and the
            // page's own rows.
            page->rows().setValue(row, QStringLiteral("순번"),
                                  CardRecords::nextSequence(desk_.session(), nt.sequence, shown_, page->rows()));
            page->rows().setValue(row, nt.dateColumn, Clock::todayText());
        });
    });
    plugRecordPage(tab, setOf(tab), page);
    return page;
}

// The page's rows become the card's set: flagged when changed during an
// edit, unflagged by the page's "취소".
void PersonalCard::plugRecordPage(Tab tab, CardSets::Set set, CardRecordPage* page)
{
    // The page's rows are plugged in as the given set; the connections below flag it or clear its
    // flag.
    sets_.plug(set, &page->rows());
    connect(page, &CardRecordPage::changed, this, [this, set] {
        // Changes made outside an edit raise no flag.
        if (isEditing())
            sets_.flag(set);
    });
    connect(page, &CardRecordPage::cancelled, this, [this, set] { sets_.clearFlag(set); });
    // recordPages_ is where refuseFeeRows and removeFee look up their page by tab.
    recordPages_.insert(tab, page);
}

// Awards: an entry of the award list, the date given (today for a new row)
// and a remark, numbered after the member's greatest running number.
CardRecordPage* PersonalCard::buildAwardsPage()
{
    Session& session = desk_.session();
    auto* page = new CardRecordPage(QStringLiteral("Award"), QStringLiteral("시상내역"), CardRecords::awardsTable(session),
                                    [this](CachedTable& rows, const QString& number) {
                                        CardRecords::readAwards(desk_.session(), rows, number);
                                    },
                                    this);
    QStringList entries;
    // Reading for no member gives the table its fields; the award list for the 내 역 choices is read
    // in the same step.
    guardedAction(this, [&] {
        CardRecords::readAwards(session, page->rows(), QString());
        entries = CardRecords::awardEntries(session);
    });
    // The award choice, the date given and the remark; 비고2 and 지급일자 are also passed as setColumns'
    // last two arguments.
    page->setColumns({Column::choice(QStringLiteral("비고2"), QStringLiteral("내 역"), 260, entries),
                      Column::date(QStringLiteral("지급일자"), QStringLiteral("발 급 일 자"), 110),
                      Column::text(QStringLiteral("비고"), QStringLiteral("비 고"), 300, 255)},
                     QStringLiteral("비고2"), QStringLiteral("지급일자"));
    page->model()->setNewRowHook([this, page](int row) {
        guardedAction(this, [&] {
            page->rows().setValue(row, QStringLiteral("회원번호"), shown_);
            page->rows().setValue(row, QStringLiteral("순번"),
                                  CardRecords::nextSequence(desk_.session(), RecordRules::MemberSequence::Awards, shown_,
                                                            page->rows()));
            page->rows().setValue(row, QStringLiteral("지급일자"), Clock::todayText());
        });
    });
    plugRecordPage(Awards, CardSets::Awards, page);
    return page;
}

// Concentration tests are only shown: they come from the concentration entry screen.
CardRecordPage* PersonalCard::buildConcentrationPage()
{
    Session& session = desk_.session();
    // This table is built with no statements and the page gets false as its last argument; nothing
    // on this page writes these rows.
    auto* page = new CardRecordPage(QStringLiteral("Concentration"), QStringLiteral("집중도"), std::make_unique<CachedTable>(session, CachedTable::Statements{}),
                                    [this](CachedTable& rows, const QString& number) {
                                        CardRecords::readConcentration(desk_.session(), rows, number);
                                    },
                                    this, false);
    guardedAction(this, [&] { CardRecords::readConcentration(session, page->rows(), QString()); });
    QList<Column> columns{Column::date(QStringLiteral("측정일자"), QStringLiteral("측정일자"), 84)};
    const QStringList kinds{QStringLiteral("시각"), QStringLiteral("청각"), QStringLiteral("종합")};
    const QStringList against{QStringLiteral("자  신"), QStringLiteral("나 이"), QStringLiteral("기 간"), QStringLiteral("전 체")};
    // Columns come in groups of four: i / 4 picks the kind and i % 4 the comparison, so i = 5 is
    // captioned "청각" over "나 이". kinds holds three entries, so this needs at most twelve score
    // columns.
    for (int i = 0; i < CardRecords::concentrationColumns().size(); ++i) {
        Column score = Column::number(CardRecords::concentrationColumns()[i], kinds[i / 4] + QLatin1Char('\n') + against[i % 4], 50);
        score.readOnly = true;
        columns << score;
    }
    // The date column is read-only too, so no cell on this page takes input.
    columns.first().readOnly = true;
    page->setColumns(columns, QString(), QString());
    // The page is inserted into recordPages_ directly, not through plugRecordPage, so its rows
    // join none of the card's sets.
    recordPages_.insert(Concentration, page);
    return page;
}

QString PersonalCard::monthOf(const QComboBox* year, const QComboBox* month)
{
    // Appends the month's index + 1 in two digits to the year text: index 2 appends "03".
    return year->currentText() + QStringLiteral("%1").arg(month->currentIndex() + 1, 2, 10, QLatin1Char('0'));
}

// A year list (last year and this year) and a month list ("1" … "12"),
// showing this year and month.
QHBoxLayout* PersonalCard::periodLists(QWidget* head, const QString& name, QComboBox*& year, QComboBox*& month)
{
    const int thisYear = Clock::today().year();
    year = new Kit::ChoiceCombo(QStringLiteral("cbo%1Year").arg(name), {QString::number(thisYear - 1), QString::number(thisYear)}, head);
    year->removeItem(0);
    year->setCurrentIndex(1);
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QString::number(m);
    month = new Kit::ChoiceCombo(QStringLiteral("cbo%1Month").arg(name), months, head);
    month->removeItem(0);
    // The month list is set to today's month - 1, and monthOf turns the index back with + 1, so
    // the list must hold the twelve months in order.
    month->setCurrentIndex(Clock::today().month() - 1);
    auto* row = new QHBoxLayout;
    row->addWidget(ScreenKit::label(QStringLiteral("년도"), year, head));
    row->addWidget(year);
    row->addWidget(ScreenKit::label(QStringLiteral("월"), month, head));
    row->addWidget(month);
    return row;
}

// Merit and penalty points of the month the lists show, the points of each
// row's item beside it, and the year's points month by month above.
CardRecordPage* PersonalCard::buildPointsPage()
{
    Session& session = desk_.session();
    auto* page = new CardRecordPage(QStringLiteral("Point"), QStringLiteral("상벌점내역"), CardRecords::pointsTable(session),
                                    [this](CachedTable& rows, const QString& number) {
                                        CardRecords::readPoints(desk_.session(), rows, number, monthOf(cboPointYear_, cboPointMonth_));
                                    },
                                    this);
    auto* head = new QWidget(page);
    auto* grid = new QGridLayout(head);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    QHBoxLayout* periods = periodLists(head, QStringLiteral("Point"), cboPointYear_, cboPointMonth_);
    // "년 : 0" shows until showPointSummary writes the year's heading.
    lblPointHeading_ = new QLabel(QStringLiteral("년 : 0"), head);
    lblPointHeading_->setObjectName(QStringLiteral("lblPointSum"));
    periods->addSpacing(12);
    periods->addWidget(lblPointHeading_, 1);
    grid->addLayout(periods, 0, 0, 1, 12);
    for (int m = 0; m < 12; ++m) {
        auto* caption = new QLabel(QStringLiteral("%1월").arg(m + 1), head);
        auto* cell = new QLabel(head);
        cell->setObjectName(QStringLiteral("lblPoint%1").arg(m + 1));
        for (QLabel* label : {caption, cell}) {
            label->setAlignment(Qt::AlignCenter);
            label->setFrameShape(QFrame::Box);
        }
        grid->addWidget(caption, 1, m);
        grid->addWidget(cell, 2, m);
        // pointCells_[m] is month m + 1, the order showPointSummary indexes it in.
        pointCells_ << cell;
    }
    page->addHead(head);

    QStringList entries;
    guardedAction(this, [&] {
        CardRecords::readPoints(session, page->rows(), QString(), monthOf(cboPointYear_, cboPointMonth_));
        entries = CardRecords::pointEntries(session);
    });
    // The points column is read-only and holds any whole number; it is filled from the chosen
    // item.
    Column points = Column::number(QStringLiteral("벌점수"), QStringLiteral("점 수"), 60, FieldText::kAnyWhole);
    points.readOnly = true;
    page->setColumns({Column::date(QStringLiteral("벌점일자"), QStringLiteral("상벌점 일자"), 110),
                      Column::choice(QStringLiteral("비고2"), QStringLiteral("내 역"), 300, entries), points},
                     QStringLiteral("비고2"), QStringLiteral("벌점일자"));
    page->model()->setNewRowHook([this, page](int row) {
        guardedAction(this, [&] {
            page->rows().setValue(row, QStringLiteral("회원번호"), shown_);
            page->rows().setValue(row, QStringLiteral("순번"),
                                  CardRecords::nextSequence(desk_.session(), RecordRules::MemberSequence::Points, shown_,
                                                            page->rows()));
            page->rows().setValue(row, QStringLiteral("벌점일자"), Clock::todayText());
        });
    });
    // The points of a chosen item show at once; they are not written.
    connect(page->model(), &QAbstractItemModel::dataChanged, this, [this, page](const QModelIndex& from) {
        // Only a change to the 비고2 column matters, and only the changed range's first index is
        // looked at.
        if (page->model()->columns()[from.column()].field != QStringLiteral("비고2"))
            return;
        guardedAction(this, [&] {
            const QString entry = page->rows().value(from.row(), QStringLiteral("비고2")).toString();
            // The item's points are set straight into the row's 벌점수 in the table.
            page->rows().setValue(from.row(), QStringLiteral("벌점수"), CardRecords::pointsOfEntry(desk_.session(), entry));
        });
        // Column 2 is the points column, third in setColumns above; the signal makes the grid show
        // the value that was set straight in the table.
        const QModelIndex shownPoints = page->model()->index(from.row(), 2);
        emit page->model()->dataChanged(shownPoints, shownPoints);
    });
    auto periodChanged = [this, page] {
        if (!shown_.isEmpty())
            page->read(shown_);
    };
    // A month change only re-reads the rows; a year change also refreshes the year's summary.
    connect(cboPointMonth_, &QComboBox::currentIndexChanged, this, periodChanged);
    connect(cboPointYear_, &QComboBox::currentIndexChanged, this, [this, periodChanged] {
        periodChanged();
        showPointSummary();
    });
    plugRecordPage(Points, CardSets::Points, page);
    return page;
}

void PersonalCard::showPointSummary()
{
    CardRecords::PointSummary summary;
    // Without a member, the heading stays "년 : 0" and the month cells come from the default
    // summary.
    summary.heading = QStringLiteral("년 : 0");
    if (member_)
        guardedAction(this, [&] { summary = CardRecords::pointSummary(desk_.session(), shown_, cboPointYear_->currentText().toInt()); });
    lblPointHeading_->setText(summary.heading);
    for (int m = 0; m < 12; ++m)
        pointCells_[m]->setText(summary.months[m] ? QString::number(*summary.months[m]) : QString());
}

// Absences of the month the lists show, each with a reason entry and a
// remark, and the counts of the chosen year and the year before.
CardRecordPage* PersonalCard::buildAbsencesPage()
{
    Session& session = desk_.session();
    auto* page = new CardRecordPage(QStringLiteral("Absence"), QStringLiteral("출석현황"), CardAbsences::table(session),
                                    [this](CachedTable& rows, const QString& number) {
                                        CardAbsences::read(desk_.session(), rows, number, monthOf(cboAbsenceYear_, cboAbsenceMonth_));
                                    },
                                    this);
    auto* head = new QWidget(page);
    auto* grid = new QGridLayout(head);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    QHBoxLayout* periods = periodLists(head, QStringLiteral("Absence"), cboAbsenceYear_, cboAbsenceMonth_);
    periods->addStretch();
    // The period row spans 13 columns: a heading column and twelve months.
    grid->addLayout(periods, 0, 0, 1, 13);
    for (int m = 0; m < 12; ++m) {
        auto* caption = new QLabel(QStringLiteral("%1월").arg(m + 1), head);
        caption->setAlignment(Qt::AlignCenter);
        caption->setFrameShape(QFrame::Box);
        // Captions start at column 1, which leaves column 0 for the year headings below.
        grid->addWidget(caption, 1, m + 1);
    }
    for (int line = 0; line < 2; ++line)
        for (int cell = 0; cell < 13; ++cell) {
            auto* label = new QLabel(head);
            label->setObjectName(cell == 0 ? QStringLiteral("lblAbsenceYear%1").arg(line + 1)
                                           : QStringLiteral("lblAbsence%1_%2").arg(line + 1).arg(cell));
            label->setAlignment(Qt::AlignCenter);
            label->setFrameShape(QFrame::Box);
            grid->addWidget(label, line + 2, cell);
            absenceCells_ << label;
        }
    page->addHead(head);

    QStringList reasons;
    guardedAction(this, [&] {
        CardAbsences::read(session, page->rows(), QString(), monthOf(cboAbsenceYear_, cboAbsenceMonth_));
        reasons = CardAbsences::reasonEntries(session);
    });
    page->setColumns({Column::date(QStringLiteral("결석일자"), QStringLiteral("결 석 일 자"), 110),
                      Column::choice(QStringLiteral("비고2"), QStringLiteral("결 석 사 유"), 220, reasons),
                      Column::phrases(QStringLiteral("비고"), QStringLiteral("비 고"), 200, 255, CardAbsences::kRemarks)},
                     QStringLiteral("비고2"), QStringLiteral("결석일자"));
    page->model()->setNewRowHook([this, page](int row) {
        // Absence rows get no running number, unlike the other record pages that add rows.
        page->rows().setValue(row, QStringLiteral("회원번호"), shown_);
        page->rows().setValue(row, QStringLiteral("결석일자"), Clock::todayText());
    });
    connect(cboAbsenceMonth_, &QComboBox::currentIndexChanged, this, [this, page] {
        if (!shown_.isEmpty())
            page->read(shown_);
    });
    connect(cboAbsenceYear_, &QComboBox::currentIndexChanged, this, [this, page] {
        if (!shown_.isEmpty())
            page->read(shown_);
        showAbsenceSummary();
    });
    plugRecordPage(Attendance, CardSets::Absences, page);
    return page;
}

void PersonalCard::showAbsenceSummary()
{
    CardAbsences::Summary summary;
    const int year = cboAbsenceYear_->currentText().toInt();
    summary.headings[0] = QStringLiteral("%1 년").arg(year - 1);
    summary.headings[1] = QStringLiteral("%1 년").arg(year);
    if (member_)
        guardedAction(this, [&] { summary = CardAbsences::summary(desk_.session(), shown_, year); });
    for (int line = 0; line < 2; ++line) {
        absenceCells_[line * 13]->setText(summary.headings[line]);
        for (int m = 0; m < 12; ++m)
            absenceCells_[line * 13 + m + 1]->setText(QString::number(summary.counts[line][m]));
    }
}

// Badges: every kind in code order with the member's tick and date. "추가"
// gives the next badge today, "취소" takes back the highest one held.
CardRecordPage* PersonalCard::buildBadgesPage()
{
    Session& session = desk_.session();
    auto* page = new CardRecordPage(QStringLiteral("Badge"), QStringLiteral("뱃지지급"), CardBadges::table(session),
                                    [this](CachedTable& rows, const QString& number) {
                                        CardBadges::read(desk_.session(), rows, number);
                                        // Each read also refreshes the badge date label from the
                                        // rows just read.
                                        lblBadgeDate_->setText(CardBadges::currentBadgeDate(rows));
                                    },
                                    this);
    auto* head = new QWidget(page);
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    lblBadgeDate_ = new QLabel(head);
    lblBadgeDate_->setObjectName(QStringLiteral("lblBadgeDate"));
    lblBadgeDate_->setFrameShape(QFrame::Box);
    lblBadgeDate_->setMinimumWidth(100);
    row->addWidget(ScreenKit::label(QStringLiteral("지 급 일 자"), lblBadgeDate_, head));
    row->addWidget(lblBadgeDate_);
    row->addStretch();
    page->addHead(head);
    guardedAction(this, [&] { CardBadges::read(session, page->rows(), QString()); });
    Column code = Column::text(QStringLiteral("뱃지코드"), QStringLiteral("코 드"), 60);
    Column name = Column::text(QStringLiteral("뱃지명"), QStringLiteral("뱃 지 명"), 200);
    Column tick = Column::text(QStringLiteral("YN"), QStringLiteral("지 급"), 50);
    tick.kind = Column::Kind::List;
    // A stored "1" shows a tick and a "0" shows an empty cell.
    tick.list = {{QStringLiteral("1"), QStringLiteral("✔")}, {QStringLiteral("0"), QString()}};
    Column date = Column::date(QStringLiteral("지급일자"), QStringLiteral("지 급 일 자"), 110);
    for (Column* column : {&code, &name, &tick, &date})
        column->readOnly = true;
    page->setColumns({code, name, tick, date}, QString(), QString());
    auto showDate = [this, page] { lblBadgeDate_->setText(CardBadges::currentBadgeDate(page->rows())); };
    page->setOwnActions(
        [this, page, showDate] {
            // A negative result from giveNext counts as nothing given; the date label refreshes
            // either way.
            const bool given = CardBadges::giveNext(page->rows(), shown_, Clock::today()) >= 0;
            showDate();
            return given;
        },
        [page, showDate] {
            // A negative result from takeBackLast counts as nothing taken back; the date label
            // refreshes either way.
            const bool taken = CardBadges::takeBackLast(page->rows()) >= 0;
            showDate();
            return taken;
        });
    plugRecordPage(Badges, CardSets::Badges, page);
    return page;
}
