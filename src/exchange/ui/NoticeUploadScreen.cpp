/*
 * One class serves the three upload screens, and Kind picks what differs. textOf gives the object
 * name, caption and title; headers and cells pick the contact columns; writeFile picks the file
 * written. The constructor fills the dojang name, the total, the division combo and the name
 * drop-down. The query button fills the ticked list from UploadList::look and keeps each row in
 * rows_ by member number. The create button turns the ticked keys back into rows and writes the
 * file for the kind. A double-click makes that member current and opens the member card.
 */
#include "exchange/ui/NoticeUploadScreen.h"

#include "datastore/DojangRecord.h"
#include "exchange/NewsletterFile.h"
#include "exchange/NoticeFile.h"
#include "exchange/TraineeDataFile.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Lists.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/ScreenDoor.h"
#include "kit/Desk.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct KindText {
    const char* className;
    const char* caption;
    const char* title;
};

// Every enumerator returns from inside the switch; the empty triple after it is reached only by a
// value outside the enum.
KindText textOf(NoticeUploadScreen::Kind kind)
{
    switch (kind) {
    case NoticeUploadScreen::Kind::TraineeData:
        return {"TraineeDataUploadScreen", "수련생자료생성", "수   련   생   자   료   생   성"};
    case NoticeUploadScreen::Kind::Newsletter:
        return {"NewsletterUploadScreen", "통신문자료생성", "통  신  문  자  료  생  성"};
    case NoticeUploadScreen::Kind::TextMessages:
        return {"TextMessageUploadScreen", "SMS 문자 메시지 전송", "SMS  문  자  메  시  지  전  송"};
    }
    return {"", "", ""};
}

}

NoticeUploadScreen::NoticeUploadScreen(Kind kind, Desk& desk, QWidget* parent)
    : WorkScreen(parent), kind_(kind), desk_(desk)
{
    const KindText text = textOf(kind);
    // The object name differs per kind, e.g. "NewsletterUploadScreen" for Kind::Newsletter, so
    // each derived screen can be told apart by name.
    setObjectName(QLatin1String(text.className));
    setWindowTitle(QString::fromUtf8(text.caption));
    resize(788, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    const ScreenKit::CountLabels counts = ScreenKit::countHeader(layout, QString::fromUtf8(text.title), this);
    lblTotal_ = counts.total;
    lblFound_ = counts.found;
    buildFilters(layout);
    // Rows are keyed by member number, which is also cell 0, so the double-click reads the number
    // from the item's first column.
    list_ = new Kit::TickedList(QStringLiteral("lvList"), headers(), this);
    list_->setAccessibleName(QString::fromUtf8(text.caption));
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { openCard(item->text(0)); });
    layout->addWidget(list_, 1);
    buildButtons(layout);
    // All header and filter reads run in one guardedAction, so a failure part-way leaves the
    // screen open with whatever was filled before it.
    guardedAction(this, [this] {
        Session& session = desk_.session();
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(session));
        lblTotal_->setText(QStringLiteral("총 원 : %1").arg(UploadList::total(session)));
        division_->fill(session);
        // The blank first entry lets the name filter start empty.
        name_->addItem(QString());
        name_->addItems(UploadList::names(session));
    });
}

void NoticeUploadScreen::buildFilters(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    division_ = new Kit::DivisionCombo(QStringLiteral("cboDivision"), this);
    name_ = new QComboBox(this);
    name_->setObjectName(QStringLiteral("cboName"));
    name_->setEditable(true);
    name_->setInsertPolicy(QComboBox::NoInsert);
    // Typed names are cut at 10 characters, and NoInsert keeps typed text out of the drop-down's
    // list.
    name_->lineEdit()->setMaxLength(10);
    name_->setMinimumWidth(120);
    row->addWidget(ScreenKit::labelled(QStringLiteral("부       명"), division_, this));
    row->addWidget(ScreenKit::labelled(QStringLiteral("이       름"), name_, this));
    row->addStretch(1);
    layout->addLayout(row);
}

void NoticeUploadScreen::buildButtons(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* query = ScreenKit::button(QStringLiteral("조     회"), QStringLiteral("btnQuery"), this);
    auto* create = ScreenKit::button(QStringLiteral("자료생성"), QStringLiteral("btnCreate"), this);
    auto* close = ScreenKit::button(QStringLiteral("종     료"), QStringLiteral("btnClose"), this);
    connect(query, &QPushButton::clicked, this, &NoticeUploadScreen::btnQueryClick);
    connect(create, &QPushButton::clicked, this, &NoticeUploadScreen::btnCreateClick);
    connect(close, &QPushButton::clicked, this, [this] { ScreenKit::closeScreen(this); });
    for (QPushButton* button : {query, create, close})
        row->addWidget(button);
    layout->addLayout(row);
}

QStringList NoticeUploadScreen::headers() const
{
    QStringList headers{QStringLiteral("회원번호"), QStringLiteral("회원명"),   QStringLiteral("부"),
                        QStringLiteral("현급"),     QStringLiteral("입관일자"), QStringLiteral("주민등록번호"),
                        QStringLiteral("성별"),     QStringLiteral("생년월일"), QStringLiteral("학년/반"),
                        QStringLiteral("지역명"),   QStringLiteral("전화번호")};
    // Trainee data gets e-mail but no mobile, text messages get mobile but no e-mail, and the
    // newsletter gets both: 12, 12 and 13 columns.
    if (kind_ != Kind::TextMessages)
        headers << QStringLiteral("이메일");
    if (kind_ != Kind::TraineeData)
        headers << QStringLiteral("조회용-핸드폰번호");
    return headers;
}

QStringList NoticeUploadScreen::cells(const UploadList::Row& row) const
{
    // Same order and the same kind tests as headers, so each cell lands under its own caption.
    QStringList cells{row.memberNumber, row.name,  row.division,   row.grade,      row.joined, row.residentNumber,
                      row.sex,          row.birth, row.schoolYear, row.area,       row.phone};
    if (kind_ != Kind::TextMessages)
        cells << row.email;
    if (kind_ != Kind::TraineeData)
        cells << row.mobile;
    return cells;
}

void NoticeUploadScreen::btnQueryClick()
{
    guardedAction(this, [this] {
        list_->clear();
        rows_.clear();
        // The division combo builds its condition on m.부별코드 with the parameter name div; trimming
        // turns a name of only spaces into an empty one.
        const QList<UploadList::Row> rows = UploadList::look(
            desk_.session(), division_->condition(QStringLiteral("m.부별코드"), QStringLiteral("div")), name_->currentText().trimmed());
        // Painting is off while rows are added, so the list redraws once at the end.
        list_->setUpdatesEnabled(false);
        for (const UploadList::Row& row : rows) {
            // rows_ is cleared and refilled together with the list, because tickedRows reads only
            // from it; a repeated member number keeps the last row.
            rows_.insert(row.memberNumber, row);
            list_->addRow(row.memberNumber, cells(row));
        }
        list_->setUpdatesEnabled(true);
        lblFound_->setText(QStringLiteral("검색인원 : %1").arg(rows.size()));
        // The counts are updated before the message, so "검색인원 : 0" already shows when it appears.
        if (rows.isEmpty())
            Messages::error(this, NoticeMessages::kNothingMatches, NoticeMessages::kLookupCaption);
    });
}

QList<UploadList::Row> NoticeUploadScreen::tickedRows() const
{
    QList<UploadList::Row> ticked;
    // Ticked keys are member numbers, looked up in rows_ in the order tickedKeys returns them.
    for (const QString& number : list_->tickedKeys())
        ticked << rows_.value(number);
    return ticked;
}

QString NoticeUploadScreen::writeFile()
{
    const QList<UploadList::Row> ticked = tickedRows();
    // Trainee data passes only member numbers, leaving the file to be built from the session's
    // records. The other kinds pass name, e-mail and mobile, and only the newsletter also takes
    // the session.
    if (kind_ == Kind::TraineeData) {
        QStringList numbers;
        for (const UploadList::Row& row : ticked)
            numbers << row.memberNumber;
        return TraineeDataFile::write(desk_.session(), numbers);
    }
    QList<NewsletterFile::Row> rows;
    for (const UploadList::Row& row : ticked)
        rows << NewsletterFile::Row{row.name, row.email, row.mobile};
    return kind_ == Kind::Newsletter ? NewsletterFile::write(desk_.session(), rows) : NewsletterFile::writeSms(rows);
}

void NoticeUploadScreen::btnCreateClick()
{
    // An empty list means no query has been run or it found nobody, so the user is told to list
    // first.
    if (list_->topLevelItemCount() == 0)
        return Messages::information(this, NoticeMessages::kListFirst, windowTitle());
    // Nothing here stops an empty tick list: writeFile is then called with no rows. Its returned
    // text goes into the success message.
    guardedAction(this, [this] { Messages::information(this, NoticeMessages::created(writeFile()), windowTitle()); });
}

void NoticeUploadScreen::openCard(const QString& memberNumber)
{
    // The member becomes the desk's current member before the card is opened for the same number.
    desk_.currentMember().set(memberNumber);
    desk_.opener().openMemberCard(memberNumber);
}

TraineeDataUploadScreen::TraineeDataUploadScreen(Desk& desk, QWidget* parent) : NoticeUploadScreen(Kind::TraineeData, desk, parent) {}
NewsletterUploadScreen::NewsletterUploadScreen(Desk& desk, QWidget* parent) : NoticeUploadScreen(Kind::Newsletter, desk, parent) {}
TextMessageUploadScreen::TextMessageUploadScreen(Desk& desk, QWidget* parent) : NoticeUploadScreen(Kind::TextMessages, desk, parent) {}
