/*
 * Runs the screen that lists trainees who left and writes a transfer file for each one ticked. The
 * constructor builds a name filter, an optional leaving-date filter, a ticked list and three
 * buttons. lookUpClicked fills both found_ and the list. createClicked then matches the ticked
 * member numbers back against found_, so it only ever writes leavers from the most recent lookup.
 */
#include "exchange/ui/TransferOutScreen.h"

#include "common/Clock.h"
#include "common/UserError.h"
#include "exchange/NoticeFile.h"
#include "kit/ActionGuard.h"
#include "kit/Fields.h"
#include "kit/Lists.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The resident number is kept in every row but its column is hidden from view.
constexpr int kResidentColumn = 4;
}

TransferOutScreen::TransferOutScreen(Desk& desk, QWidget* parent)
    : SmallWorkScreen(QSize(370, 219), parent), desk_(desk)
{
    setWindowTitle(QStringLiteral("온라인 퇴관자료"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(ScreenKit::titlePanel(QStringLiteral("온  라  인  퇴  관  자  료"), this));

    auto* filters = new QHBoxLayout;
    edtName = new Kit::TextField(QStringLiteral("edtName"), this, 10);
    chkDate = new QCheckBox(QStringLiteral("퇴 관 일 자"), this);
    chkDate->setObjectName(QStringLiteral("chkDate"));
    dtpDate = new Kit::DateField(QStringLiteral("dtpDate"), this);
    dtpDate->setAccessibleName(QStringLiteral("퇴 관 일 자"));
    // The date filter starts at today, but it only applies while chkDate is ticked.
    dtpDate->setDate(Clock::today());
    filters->addWidget(ScreenKit::labelled(QStringLiteral("이 름"), edtName, this), 1);
    filters->addWidget(chkDate);
    filters->addWidget(dtpDate);
    layout->addLayout(filters);

    lvList = new Kit::TickedList(QStringLiteral("lvList"),
                                 {QStringLiteral("  회원번호"), QStringLiteral("  회원명"), QStringLiteral("  입관일자"),
                                  QStringLiteral("    부"), QStringLiteral("주민등록번호")},
                                 this);
    lvList->setColumnHidden(kResidentColumn, true);
    lvList->setColumnWidth(0, 104);
    lvList->setColumnWidth(1, 62);
    lvList->setColumnWidth(2, 78);
    layout->addWidget(lvList, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* lookUp = ScreenKit::button(QStringLiteral("퇴관자료 조회"), QStringLiteral("btnLookUp"), this);
    QPushButton* create = ScreenKit::button(QStringLiteral("퇴관자료  생성"), QStringLiteral("btnCreate"), this);
    QPushButton* close = ScreenKit::button(QStringLiteral("종   료"), QStringLiteral("btnClose"), this);
    for (QPushButton* button : {lookUp, create, close})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(lookUp, &QPushButton::clicked, this, &TransferOutScreen::lookUpClicked);
    connect(create, &QPushButton::clicked, this, &TransferOutScreen::createClicked);
    connect(close, &QPushButton::clicked, this, [this] { ScreenKit::closeScreen(this); });
}

void TransferOutScreen::lookUpClicked()
{
    // The list and found_ are emptied before the lookup, so a refused or failed lookup leaves
    // nothing from an earlier search for createClicked to write.
    lvList->clear();
    found_.clear();
    const bool read = guardedAction(this, [&] {
        // A bad date is only an error while the box is ticked; with the box unticked, the date
        // field is ignored.
        if (chkDate->isChecked() && !dtpDate->date().isValid())
            throw UserError(QStringLiteral("퇴관일자를 바르게 입력하세요."));
        // An unticked box passes a null QDate, so the lookup gets no leaving-date filter.
        const QDate day = chkDate->isChecked() ? dtpDate->date() : QDate();
        found_ = MemberTransfer::lookUp(desk_.session(), edtName->text(), day);
    });
    // A false result from the guarded action ends the handler here, leaving the list empty.
    if (!read)
        return;
    if (found_.isEmpty()) {
        Messages::show(this, QMessageBox::Critical, NoticeMessages::kLookupCaption, NoticeMessages::kNothingMatches);
        return;
    }
    // Each row is keyed by its member number, which is the key tickedKeys later returns.
    for (const MemberTransfer::Leaver& leaver : found_)
        lvList->addRow(leaver.memberNumber,
                       {leaver.memberNumber, leaver.name, leaver.joinDate, leaver.division, leaver.residentNumber}, false);
}

// Files already written stay when a later one fails.
void TransferOutScreen::createClicked()
{
    // An empty list means either no lookup was run or the last lookup found nobody.
    if (lvList->topLevelItemCount() == 0) {
        Messages::information(this, QStringLiteral("퇴관자료를 조회후 선택하세요."));
        return;
    }
    const QStringList ticked = lvList->tickedKeys();
    if (ticked.isEmpty()) {
        Messages::information(this, QStringLiteral("퇴관 대상자를 선택하세요."));
        return;
    }
    // Ticked keys are taken in order, and each is matched to every leaver in found_ with that
    // member number. A file is written for each match within one guarded action.
    const bool written = guardedAction(this, [&] {
        for (const QString& number : ticked)
            for (const MemberTransfer::Leaver& leaver : found_)
                if (leaver.memberNumber == number)
                    MemberTransfer::write(desk_.session(), leaver);
    });
    // The completion message appears only when every write returned without failing.
    if (written)
        Messages::information(this, QStringLiteral("퇴관자료 생성이 완료되었습니다."));
}
