/*
 * Runs the attendance screen's three list queries (daily absences, absence status and award
 * candidates) and fills a read-only grid for each. Each query keeps its result in a member list
 * (daily_, status_, awards_), and the daily and status queries also keep the dates they used.
 * Printing, the e-mail notice and opening the award screen work from those kept lists, so they
 * follow the last query run and not whatever the filter fields hold now. keepDaysFilled keeps the
 * status page's day count from going blank.
 */
#include "attendance/ui/TfAtt0010.h"

#include "exchange/AbsenceNoticeFile.h"
#include "exchange/NoticeFile.h"
#include "reports/ui/ReportPrinter.h"
#include "shell/CommandMap.h"
#include "shell/ui/ActionGuard.h"
#include "shell/ui/KitCombos.h"
#include "shell/ui/KitFields.h"
#include "shell/ui/KitGrid.h"
#include "shell/ui/Messages.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/TfMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>

using namespace AbsenceLists;

namespace {

// Replaces the model's rows with one read-only row per string list, one cell per string, in list
// order, so each field order below must match its grid's columns; an empty list leaves the grid
// empty.
void fill(QStandardItemModel* model, const QList<QStringList>& rows)
{
    // Clearing first means a repeated query replaces the rows rather than appending to them.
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

void TfAtt0010::queryDaily()
{
    const Filters& f = filters_[DailyPage];
    daily_ = absences(mainWindow_.session(), f.from->date(), f.to->date(), filter(DailyPage));
    // The range is kept for writeNotice, which must use the dates of the listed absences even if
    // the date fields change afterwards.
    dailyFrom_ = f.from->date();
    dailyTo_ = f.to->date();
    QList<QStringList> rows;
    for (const Absence& a : daily_)
        rows << QStringList{a.number, a.name,   a.division, a.joinDate, a.phone, a.unpaid,
                            a.day,    a.reason, a.remark,   a.email,    a.mobile};
    fill(dailyModel_, rows);
    showFound(DailyPage, int(daily_.size()));
}

void TfAtt0010::queryStatus()
{
    const Filters& f = filters_[StatusPage];
    // The day count stays unset unless the by-days option is checked.
    StatusSearch search{f.from->date(), f.to->date(), statusToday_->date(), std::nullopt};
    if (byDays_->isChecked())
        search.days = int(days_->value().value_or(0));
    status_ = status(mainWindow_.session(), search, filter(StatusPage));
    // The searched range is kept for printStatus.
    statusFrom_ = search.from;
    statusTo_ = search.to;
    QList<QStringList> rows;
    for (const Status& s : status_)
        rows << QStringList{s.number, s.name, s.division, s.joinDate, s.phone, s.unpaid, s.days};
    fill(statusModel_, rows);
    showFound(StatusPage, int(status_.size()));
    // Only this page reports an empty result, and only after its grid has already been cleared.
    if (status_.isEmpty())
        Messages::show(this, QMessageBox::Critical, QStringLiteral("출석관리"), QStringLiteral("조건에 맞는 자료가 없습니다."));
}

void TfAtt0010::queryAwards()
{
    const Filters& f = filters_[AwardPage];
    awards_ = candidates(mainWindow_.session(), f.from->date(), f.to->date(), filter(AwardPage));
    QList<QStringList> rows;
    for (const Candidate& c : awards_)
        rows << QStringList{c.number, c.name, c.sex, c.birthDate, c.calendar, c.joinDate, c.division, c.grade};
    fill(awardModel_, rows);
    showFound(AwardPage, int(awards_.size()));
}

QString TfAtt0010::dojangName() const
{
    // The dojang name on the reports is taken from this form's label named lblDojang.
    return findChild<QLabel*>(QStringLiteral("lblDojang"))->text();
}

void TfAtt0010::printDaily()
{
    // The last queried list goes to the report before the preview is opened.
    printAbsences(mainWindow_.session(), daily_, dojangName());
    ReportPrinter::preview(this, mainWindow_.session(), QStringLiteral("일일결석.rpt"), QStringLiteral("일일결석자"));
}

void TfAtt0010::printStatus()
{
    AbsenceLists::printStatus(mainWindow_.session(), status_, statusFrom_, statusTo_, dojangName());
    ReportPrinter::preview(this, mainWindow_.session(), QStringLiteral("결석현황.rpt"), QStringLiteral("결석현황 월간확인/결석일수별 현황"));
}

void TfAtt0010::openAwards()
{
    // With no candidates listed, nothing opens and no message is shown.
    if (awards_.isEmpty())
        return;
    // Each candidate becomes a map keyed by column name; the grade code travels along although the
    // grid does not show it.
    QVariantList rows;
    for (const Candidate& c : awards_)
        rows << QVariantMap{{QStringLiteral("회원번호"), c.number},   {QStringLiteral("회원명"), c.name},
                            {QStringLiteral("성별"), c.sex},          {QStringLiteral("생년월일"), c.birthDate},
                            {QStringLiteral("양력음력"), c.calendar}, {QStringLiteral("입관일"), c.joinDate},
                            {QStringLiteral("급품코드"), c.gradeCode}, {QStringLiteral("급품명"), c.grade},
                            {QStringLiteral("부명"), c.division}};
    // Unlike the notice, these dates are read from the filter fields as they are now.
    const Filters& f = filters_[AwardPage];
    mainWindow_.opener().open(CommandMap::screen(QStringLiteral("TfPri6020")),
                              {{QStringLiteral("rows"), rows},
                               {QStringLiteral("fdate"), f.from->date()},
                               {QStringLiteral("tdate"), f.to->date()},
                               {QStringLiteral("현재일자"), awardToday_->date()},
                               {QStringLiteral("비고"), awardRemark_->text()}});
}

// The count field never stays empty: a cleared field or a lone blank reads 0.
void TfAtt0010::keepDaysFilled()
{
    if (!days_->text().trimmed().isEmpty())
        return;
    // The field's signals are blocked while the 0 is written, so handlers of its text changes do
    // not see this edit.
    const QSignalBlocker blocker(days_);
    days_->setText(QStringLiteral("0"));
    // Selecting the 0 lets the next keystroke replace it.
    days_->selectAll();
}

// "E-mail통보": the absences of the listed members with an e-mail address,
// each member once, in list order.
void TfAtt0010::writeNotice()
{
    // With nothing listed, the user is asked to query first and no file is written.
    if (daily_.isEmpty()) {
        Messages::show(this, QMessageBox::Information, windowTitle(), NoticeMessages::kListFirst, QMessageBox::Yes);
        return;
    }
    // Member numbers are collected in list order, one per absence row.
    QStringList listed;
    for (const Absence& a : daily_)
        listed << a.number;
    guardedAction(this, [&] {
        const std::optional<QString> path = AbsenceNoticeFile::write(mainWindow_.session(), listed, dailyFrom_, dailyTo_);
        // No path means the file was not written because no listed member has an e-mail address.
        if (path)
            Messages::information(this, NoticeMessages::created(*path), windowTitle());
        else
            Messages::information(this, NoticeMessages::kNobodyHasEmail, QStringLiteral("Caption"));
    });
}
