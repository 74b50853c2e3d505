/*
 * Runs the searches, printouts, award hand-off and e-mail notice of pages 2 to 4. Each query
 * empties its stored list, its model and its found count before searching, then copies the
 * AbsenceLists results into a member list and a grid model. The print, award and notice actions
 * read those member lists, not the grid. The daily and status queries also record the searched
 * period, so later printouts and notices use the period of the rows shown even if the date fields
 * have changed since.
 */
#include "attendance/ui/AttendanceScreen.h"

#include "exchange/AbsenceNoticeFile.h"
#include "exchange/NoticeFile.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/Messages.h"
#include "kit/ScreenDoor.h"
#include "kit/Desk.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>

using namespace AbsenceLists;

namespace {

// Replaces every row. Each string becomes one non-editable cell, in the order of the grid's
// headers.
void fill(QStandardItemModel* model, const QList<QStringList>& rows)
{
    model->removeRows(0, model->rowCount());
    for (const QStringList& texts : rows) {
        QList<QStandardItem*> items;
        for (const QString& text : texts) {
            auto* item = new QStandardItem(text);
            item->setEditable(false);
            items << item;
        }
        model->appendRow(items);
    }
}

}

void AttendanceScreen::queryDaily()
{
    // A refused search leaves no earlier rows behind for printing or the notice.
    daily_.clear();
    fill(dailyModel_, {});
    showFound(DailyPage, 0);
    const Filters& f = filters_[DailyPage];
    daily_ = absences(desk_.session(), f.from->date(), f.to->date(), filter(DailyPage));
    // The period is kept only once the search has returned, for writeNotice to use.
    dailyFrom_ = f.from->date();
    dailyTo_ = f.to->date();
    QList<QStringList> rows;
    for (const Absence& a : daily_)
        rows << QStringList{a.number, a.name,   a.division, a.joinDate, a.phone, a.unpaid,
                            a.day,    a.reason, a.remark,   a.email,    a.mobile};
    fill(dailyModel_, rows);
    showFound(DailyPage, int(daily_.size()));
}

void AttendanceScreen::queryStatus()
{
    status_.clear();
    fill(statusModel_, {});
    showFound(StatusPage, 0);
    const Filters& f = filters_[StatusPage];
    // With 전체현황 checked, days stays nullopt. With 결석일수 checked, an empty count field reads as 0.
    StatusSearch search{f.from->date(), f.to->date(), statusToday_->date(), std::nullopt};
    if (byDays_->isChecked())
        search.days = int(days_->value().value_or(0));
    status_ = status(desk_.session(), search, filter(StatusPage));
    // printStatus prints with this saved period, not with the fields' current dates.
    statusFrom_ = search.from;
    statusTo_ = search.to;
    QList<QStringList> rows;
    for (const Status& s : status_)
        rows << QStringList{s.number, s.name, s.division, s.joinDate, s.phone, s.unpaid, s.days};
    fill(statusModel_, rows);
    showFound(StatusPage, int(status_.size()));
    // Only this page warns when nothing matched; the other two just show an empty grid and a count
    // of 0.
    if (status_.isEmpty())
        Messages::show(this, QMessageBox::Critical, QStringLiteral("출석관리"), QStringLiteral("조건에 맞는 자료가 없습니다."));
}

void AttendanceScreen::queryAwards()
{
    // A refused search (a reversed period) must not leave the previous rows
    // on show, nor hand them to "발     부" as this search's candidates.
    awards_.clear();
    fill(awardModel_, {});
    showFound(AwardPage, 0);
    const Filters& f = filters_[AwardPage];
    // No period is kept here: openAwards reads the date fields again when 발부 is pressed.
    awards_ = candidates(desk_.session(), f.from->date(), f.to->date(), filter(AwardPage));
    QList<QStringList> rows;
    for (const Candidate& c : awards_)
        rows << QStringList{c.number, c.name, c.sex, c.birthDate, c.calendar, c.joinDate, c.division, c.grade};
    fill(awardModel_, rows);
    showFound(AwardPage, int(awards_.size()));
}

QString AttendanceScreen::dojangName() const
{
    // Reads back the label that fillLists set, so printouts carry the same dojang name as the
    // header.
    return findChild<QLabel*>(QStringLiteral("lblDojang"))->text();
}

void AttendanceScreen::printDaily()
{
    // The rows go into Print before the report preview opens on them.
    printAbsences(desk_.session(), daily_, dojangName());
    ReportPrinter::preview(this, desk_.session(), QStringLiteral("일일결석.rpt"), QStringLiteral("일일결석자"));
}

void AttendanceScreen::printStatus()
{
    AbsenceLists::printStatus(desk_.session(), status_, statusFrom_, statusTo_, dojangName());
    ReportPrinter::preview(this, desk_.session(), QStringLiteral("결석현황.rpt"), QStringLiteral("결석현황 월간확인/결석일수별 현황"));
}

void AttendanceScreen::openAwards()
{
    // Without candidates, 발부 opens nothing.
    if (awards_.isEmpty())
        return;
    QVariantList rows;
    // One map per candidate, in the grid's order, under the keys the award screen reads.
    for (const Candidate& c : awards_)
        rows << QVariantMap{{QStringLiteral("회원번호"), c.number},   {QStringLiteral("회원명"), c.name},
                            {QStringLiteral("성별"), c.sex},          {QStringLiteral("생년월일"), c.birthDate},
                            {QStringLiteral("양력음력"), c.calendar}, {QStringLiteral("입관일"), c.joinDate},
                            {QStringLiteral("급품코드"), c.gradeCode}, {QStringLiteral("급품명"), c.grade},
                            {QStringLiteral("부명"), c.division}};
    const Filters& f = filters_[AwardPage];
    desk_.opener().open(QStringLiteral("AttendanceAwardsScreen"),
                              {{QStringLiteral("rows"), rows},
                               {QStringLiteral("fdate"), f.from->date()},
                               {QStringLiteral("tdate"), f.to->date()},
                               {QStringLiteral("현재일자"), awardToday_->date()},
                               {QStringLiteral("비고"), awardRemark_->text()}});
}

// The count field never stays empty: a cleared field or a lone blank reads 0.
void AttendanceScreen::keepDaysFilled()
{
    if (!days_->text().trimmed().isEmpty())
        return;
    // The blocker stops the setText below from re-entering this method through textChanged.
    // selectAll makes the next digit typed replace the 0; for example, deleting "5" leaves "0"
    // selected.
    const QSignalBlocker blocker(days_);
    days_->setText(QStringLiteral("0"));
    days_->selectAll();
}

// "E-mail통보": the absences of the listed members with an e-mail address,
// each member once, in list order.
void AttendanceScreen::writeNotice()
{
    // Without a searched list there is nobody to notify, so only a message is shown.
    if (daily_.isEmpty()) {
        Messages::show(this, QMessageBox::Information, windowTitle(), NoticeMessages::kListFirst, QMessageBox::Yes);
        return;
    }
    // Member numbers in list order, one for each absence row.
    QStringList listed;
    for (const Absence& a : daily_)
        listed << a.number;
    guardedAction(this, [&] {
        // An empty result is reported as nobody having an e-mail address; otherwise the created
        // file's path is shown.
        const std::optional<QString> path = AbsenceNoticeFile::write(desk_.session(), listed, dailyFrom_, dailyTo_);
        if (path)
            Messages::information(this, NoticeMessages::created(*path), windowTitle());
        else
            Messages::information(this, NoticeMessages::kNobodyHasEmail, QStringLiteral("Caption"));
    });
}
