// How the enrolment form is laid out: its fields in visual (and Tab)
// order, the family and suggestion grids, the photo and the toolbar.
#include "members/ui/EnrolmentForm.h"

#include "common/Clock.h"
#include "members/ui/MemberPhotoView.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using Kit::Column;

namespace {
// Choices for the family grid's relation column; kCalendars serves both cboCalendar and the family
// grid's 양/음 column.
const QStringList kRelations{QStringLiteral("조부"), QStringLiteral("조모"), QStringLiteral("부"), QStringLiteral("모"),
                             QStringLiteral("형제")};
const QStringList kCalendars{QStringLiteral("양"), QStringLiteral("음")};
}

void EnrolmentForm::buildHeader(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->addWidget(ScreenKit::dojangLabel(this));
    row->addWidget(ScreenKit::titlePanel(QStringLiteral("입   관   원   서   등   록"), this), 1);
    auto* right = new QVBoxLayout;
    // Both labels are only created here; showTotal and makeMemberNumber fill them later.
    lblTotal_ = new QLabel(this);
    lblTotal_->setObjectName(QStringLiteral("lblTotal"));
    lblNumber_ = new QLabel(this);
    lblNumber_->setObjectName(QStringLiteral("pnlNumber"));
    lblNumber_->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #5a6478; background: #fffbe6; padding: 2px 6px;"
                                             " font-weight: bold; }"));
    right->addWidget(lblTotal_);
    right->addWidget(lblNumber_);
    row->addLayout(right);
    layout->addLayout(row);
}

// Every entry field passes here, so that it is disabled outside the
// entering mode and cleared with the others.
template <class Field>
Field* EnrolmentForm::keep(Field* field)
{
    // Chosen at compile time: any QLineEdit subclass goes to lines_, and anything else must
    // convert to QComboBox* or the insert does not compile.
    if constexpr (std::is_base_of_v<QLineEdit, Field>)
        lines_.insert(field->objectName(), field);
    else
        combos_.insert(field->objectName(), field);
    fields_ << field;
    return field;
}

Kit::CodeCombo* EnrolmentForm::codeCombo(const QString& name) const
{
    return static_cast<Kit::CodeCombo*>(combos_.value(name));
}

void EnrolmentForm::buildFields(QGridLayout* grid, QWidget* page)
{
    // Three label-and-field pairs a row; a span widens a field over the
    // pairs to its right. Tab follows the order of placing.
    auto place = [&](int row, int pair, const QString& label, QWidget* field, int span = 1) {
        // For pair 1 with span 2 the label goes to column 2 and the field to column 3 spanning
        // three columns (3 to 5), covering the third pair.
        grid->addWidget(ScreenKit::label(label, field, page), row, pair * 2);
        grid->addWidget(field, row, pair * 2 + 1, 1, span * 2 - 1);
        tabOrder_ << field;
    };
    QStringList classes;
    for (int i = 1; i <= 12; ++i)
        classes << QString::number(i);
    // The fee is kept so it is cleared and toggled with the others, but it is placed inside
    // feeCell next to the radio buttons rather than straight in the grid.
    fee_ = keep(new Kit::NumberField(QStringLiteral("edtFee"), page));
    fee_->setDigitsShown(8);
    auto* feeCell = new QWidget(page);
    auto* feeRow = new QHBoxLayout(feeCell);
    feeRow->setContentsMargins(0, 0, 0, 0);
    rdoPaid_ = new QRadioButton(QStringLiteral("납부"), feeCell);
    rdoPaid_->setObjectName(QStringLiteral("rdoPaid"));
    rdoUnpaid_ = new QRadioButton(QStringLiteral("미납"), feeCell);
    rdoUnpaid_->setObjectName(QStringLiteral("rdoUnpaid"));
    rdoUnpaid_->setChecked(true);
    feeRow->addWidget(fee_, 1);
    feeRow->addWidget(rdoPaid_);
    feeRow->addWidget(rdoUnpaid_);
    // The radio buttons join fields_ only, so clearFields does not touch them; it sets the unpaid
    // one itself.
    fields_ << rdoPaid_ << rdoUnpaid_;
    auto masked = [&](const char* name, const QString& mask) {
        auto* field = new QLineEdit(page);
        field->setObjectName(QString::fromLatin1(name));
        // The "; " after each mask makes blank positions show as spaces, which
        // FieldText::isBlankMasked tests for.
        field->setInputMask(mask);
        return keep(field);
    };

    place(0, 0, QStringLiteral("이   름"), keep(new Kit::TextField(QStringLiteral("edtName"), page, 10)));
    place(0, 1, QStringLiteral("영문이름"), keep(new Kit::TextField(QStringLiteral("edtEnglishName"), page, 30)));
    place(0, 2, QStringLiteral("한  자"), keep(new Kit::TextField(QStringLiteral("edtHanjaName"), page, 10)));
    place(1, 0, QStringLiteral("생 년 월 일"), keep(new Kit::DateField(QStringLiteral("edtBirthDate"), page)));
    place(1, 1, QStringLiteral("양/음"), keep(new Kit::ChoiceCombo(QStringLiteral("cboCalendar"), kCalendars, page)));
    place(1, 2, QStringLiteral("성   별"), keep(new Kit::ChoiceCombo(QStringLiteral("cboSex"), {QStringLiteral("남"), QStringLiteral("여")}, page)));
    place(2, 0, QStringLiteral("주민번호"), masked("edtResidentNumber", QStringLiteral("999999-9999999; ")));
    place(2, 1, QStringLiteral("부별"), keep(new Kit::CodeCombo(QStringLiteral("cboDivision"), page)));
    place(2, 2, QStringLiteral("현급"), keep(new Kit::CodeCombo(QStringLiteral("cboGrade"), page)));
    place(3, 0, QStringLiteral("입관일"), keep(new Kit::DateField(QStringLiteral("edtJoinDate"), page)));
    place(3, 1, QStringLiteral("최초입관일"), keep(new Kit::DateField(QStringLiteral("edtFirstJoinDate"), page)));
    place(3, 2, QStringLiteral("입 관 동 기"), keep(new Kit::CodeCombo(QStringLiteral("cboMotive"), page)));
    place(4, 0, QStringLiteral("학   교"), keep(new Kit::TextField(QStringLiteral("edtSchool"), page, 20)));
    place(4, 1, QStringLiteral("학년"), keep(new Kit::ChoiceCombo(QStringLiteral("cboSchoolYear"), {}, page)));
    place(4, 2, QStringLiteral("반"), keep(new Kit::ChoiceCombo(QStringLiteral("cboClass"), classes, page)));
    place(5, 0, QStringLiteral("전화"), masked("edtPhone", QStringLiteral("9999-9999; ")));
    place(5, 1, QStringLiteral("HP"), keep(new Kit::TextField(QStringLiteral("edtMobile"), page, 20)));
    place(5, 2, QStringLiteral("E-mail"), keep(new Kit::TextField(QStringLiteral("edtEmail"), page, 50)));
    auto* postal = new QComboBox(page);
    postal->setObjectName(QStringLiteral("cboPostal"));
    postal->setEditable(true);
    place(6, 0, QStringLiteral("우편번호"), keep(postal));
    place(6, 1, QStringLiteral("주   소"), keep(new Kit::TextField(QStringLiteral("edtAddress"), page, 50)), 2);
    place(7, 0, QStringLiteral("지   역"), keep(new Kit::CodeCombo(QStringLiteral("cboArea"), page)));
    place(7, 1, QStringLiteral("학 원 수 강"), keep(new Kit::TextField(QStringLiteral("edtOtherAcademies"), page, 200)), 2);
    place(8, 0, QStringLiteral("수련비"), feeCell);
    // place pushed feeCell onto tabOrder_; swapping it for fee_ lets Tab land in the number field,
    // followed by the two radio buttons.
    tabOrder_.last() = fee_;
    tabOrder_ << rdoPaid_ << rdoUnpaid_;
    fee_->setAccessibleName(QStringLiteral("수련비"));
    // The pay day accepts whole numbers from 1 to 31.
    place(8, 1, QStringLiteral("납부일자"), keep(new Kit::NumberField(QStringLiteral("edtPayDay"), page, FieldText::WholeRange{1, 31},
                                                                     QStringLiteral("0"))));
    place(8, 2, QStringLiteral("납부은행"), keep(new Kit::TextField(QStringLiteral("edtBank"), page, 10)));
    place(9, 0, QStringLiteral("탑승코스"), keep(new Kit::CodeCombo(QStringLiteral("cboCourse"), page)));
    place(9, 1, QStringLiteral("장  소"), keep(new Kit::CodeCombo(QStringLiteral("cboPlace"), page)));
    place(9, 2, QStringLiteral("시 간"), keep(new Kit::TextField(QStringLiteral("edtTime"), page, 10)));
    place(10, 0, QStringLiteral("기         타"), keep(new Kit::TextField(QStringLiteral("edtRemarks"), page, 255)), 3);
    // Columns 1, 3 and 5 hold fields, so extra width goes to the fields while labels keep theirs.
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);
    // The first join date is never typed: it follows the join date through the textChanged
    // connection.
    lines_[QStringLiteral("edtFirstJoinDate")]->setReadOnly(true);
}

QWidget* EnrolmentForm::buildPhoto(QWidget* page)
{
    // toolbar_ is built later in the constructor, so the lambda reads it only when the photo view
    // calls it.
    imgPhoto_ = new MemberPhotoView(page, [this] { return toolbar_->isEditing(); });
    return imgPhoto_;
}

QLayout* EnrolmentForm::gridButtons(QWidget* page, const QString& owner, const char* addName, const char* cancelName)
{
    auto* column = new QVBoxLayout;
    for (const auto& [caption, name] : {std::pair{QStringLiteral("추가 "), QString::fromLatin1(addName)},
                                        std::pair{QStringLiteral("취소 "), QString::fromLatin1(cancelName)}}) {
        auto* button = ScreenKit::button(caption, name, page);
        // Captions end in a space; the accessible name adds the owner to the trimmed caption, e.g.
        // "가족사항 추가", so the two "추가" buttons can be told apart.
        button->setAccessibleName(owner + QLatin1Char(' ') + caption.trimmed());   // two "추가 " on the screen
        button->setMinimumWidth(60);
        buttons_.insert(name, button);
        column->addWidget(button);
    }
    column->addStretch();
    return column;
}

QWidget* EnrolmentForm::buildDetailsPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    buildFields(grid, page);
    // grdFamily_ already exists because buildGrids runs before this page is built.
    grdFamily_->setMinimumHeight(90);
    tabOrder_ << grdFamily_;

    auto* top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addWidget(buildPhoto(page), 0, Qt::AlignTop);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(grdFamily_, 1);
    bottom->addLayout(gridButtons(page, QStringLiteral("가족사항"), "btnFamilyAdd", "btnFamilyCancel"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(4, 4, 4, 4);
    pageLayout->addLayout(top);
    pageLayout->addLayout(bottom, 1);

    connect(buttons_[QStringLiteral("btnFamilyAdd")], &QPushButton::clicked, this, &EnrolmentForm::btnFamilyAddClick);
    connect(buttons_[QStringLiteral("btnFamilyCancel")], &QPushButton::clicked, this, &EnrolmentForm::btnFamilyCancelClick);
    connect(combos_[QStringLiteral("cboDivision")], &QComboBox::activated, this, &EnrolmentForm::divisionChosen);
    connect(combos_[QStringLiteral("cboCourse")], &QComboBox::activated, this, &EnrolmentForm::courseChosen);
    connect(combos_[QStringLiteral("cboPlace")], &QComboBox::activated, this, &EnrolmentForm::placeChosen);
    // textEdited fires only on typing, so the hanja name follows the name as it is typed but not
    // when fields are set or cleared in code.
    connect(lines_[QStringLiteral("edtName")], &QLineEdit::textEdited, lines_[QStringLiteral("edtHanjaName")], &QLineEdit::setText);
    // textChanged also fires on programmatic changes, so setting the join date in btnNewClick and
    // clearing it in clearFields carry over to the first join date.
    connect(lines_[QStringLiteral("edtJoinDate")], &QLineEdit::textChanged, lines_[QStringLiteral("edtFirstJoinDate")], &QLineEdit::setText);
    // These three fields, and the postal combo below, are what eventFilter reacts to.
    for (const char* name : {"edtEnglishName", "edtBirthDate", "edtResidentNumber"})
        lines_[QString::fromLatin1(name)]->installEventFilter(this);
    QComboBox* postal = combos_[QStringLiteral("cboPostal")];
    postal->installEventFilter(this);
    postal->lineEdit()->installEventFilter(this);
    // The chosen entry shows from its start, not scrolled to its end.
    connect(postal, &QComboBox::activated, postal, [postal] { postal->lineEdit()->setCursorPosition(0); });
    return page;
}

void EnrolmentForm::buildGrids()
{
    Session& session = desk_.session();
    // Built with no statements: the tables are only working copies, prepared by
    // Enrolment::startFamily and startSuggestions and written with the member on save.
    family_ = std::make_unique<CachedTable>(session, CachedTable::Statements{});
    requests_ = std::make_unique<CachedTable>(session, CachedTable::Statements{});
    guardedAction(this, [this] {
        Enrolment::startFamily(desk_.session(), *family_);
        Enrolment::startSuggestions(desk_.session(), *requests_);
    });
    familyModel_ = new Kit::TableModel(*family_,
                                       {Column::choice(QStringLiteral("관계"), QStringLiteral("관  계"), 60, kRelations),
                                        Column::text(QStringLiteral("성명"), QStringLiteral("성  명"), 80, 20),
                                        Column::date(QStringLiteral("생일"), QStringLiteral("생 년 월 일")),
                                        Column::choice(QStringLiteral("양력음력"), QStringLiteral("양/음"), 50, kCalendars),
                                        Column::text(QStringLiteral("직업"), QStringLiteral("직  업"), 80, 20),
                                        Column::text(QStringLiteral("비고"), QStringLiteral("비  고"), 100, 255),
                                        Column::date(QStringLiteral("결혼기념일"), QStringLiteral("결혼기념일"))},
                                       this);
    requestModel_ = new Kit::TableModel(*requests_,
                                        {Column::date(QStringLiteral("건의일자"), QStringLiteral("건 의 날 짜"), 110),
                                         Column::text(QStringLiteral("건의사항"), QStringLiteral("건 의 내 용"), 400, 255)},
                                        this);
    for (Kit::TableModel* model : {familyModel_, requestModel_})
        model->setNewRowHook([this, model](int row) {
            model->table().setValue(row, QStringLiteral("회원번호"), memberNumberOnShow());
            model->table().setValue(row, QStringLiteral("순번"), model->nextNumber(QStringLiteral("순번")));
            if (model == requestModel_)
                model->table().setValue(row, QStringLiteral("건의일자"), Clock::todayText());
        });
    grdFamily_ = new Kit::Grid(QStringLiteral("grdFamily"), QStringLiteral("가족사항"), this);
    grdFamily_->setEditable(familyModel_);
    grdRequire_ = new Kit::Grid(QStringLiteral("grdRequire"), QStringLiteral("건의사항"), this);
    grdRequire_->setEditable(requestModel_);
    // A new family row enables its cancel button only while the toolbar is editing.
    connect(familyModel_, &QAbstractItemModel::rowsInserted, this,
            [this] { buttons_[QStringLiteral("btnFamilyCancel")]->setEnabled(toolbar_->isEditing()); });
}

QWidget* EnrolmentForm::buildRequirePage()
{
    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    row->addWidget(grdRequire_, 1);
    row->addLayout(gridButtons(page, QStringLiteral("건의사항"), "btnRequireAdd", "btnRequireCancel"));
    connect(buttons_[QStringLiteral("btnRequireAdd")], &QPushButton::clicked, this, &EnrolmentForm::btnRequireAddClick);
    connect(buttons_[QStringLiteral("btnRequireCancel")], &QPushButton::clicked, this, &EnrolmentForm::btnRequireCancelClick);
    return page;
}

void EnrolmentForm::buildToolbar(QVBoxLayout* layout)
{
    toolbar_ = new Kit::ModeToolbar(this);
    // Only add, confirm and cancel are used.
    for (auto unused : {Kit::ModeToolbar::Edit, Kit::ModeToolbar::Delete, Kit::ModeToolbar::Query})
        toolbar_->setUnused(unused);
    toolbar_->setHandlers(this, {.add = [this] { btnNewClick(); },
                                 .confirm = [this] { btnOkClick(); },
                                 .cancel = [this] { btnCancelClick(); }});
    layout->addWidget(toolbar_);
}

// Tab goes through the fields as they are laid out, then the family grid
// and its buttons, then the toolbar.
void EnrolmentForm::setVisualTabOrder()
{
    QList<QWidget*> order = tabOrder_;
    order << buttons_[QStringLiteral("btnFamilyAdd")] << buttons_[QStringLiteral("btnFamilyCancel")];
    // Every toolbar button is chained, unused ones included.
    for (int i = 0; i < Kit::ModeToolbar::ButtonCount; ++i)
        order << toolbar_->button(Kit::ModeToolbar::Button(i));
    // Linking each neighbouring pair builds the whole chain from the first field to the last
    // toolbar button.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
