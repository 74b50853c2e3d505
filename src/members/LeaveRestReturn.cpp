/*
 * Builds the member lists of the leaving, resting and returning screens and applies their batch
 * confirmations. list() takes a Shape for the chosen List and splices it into one SELECT with
 * outer joins to divisions and reasons, binding only the parameters that shape's condition names.
 * confirm() and confirmReturn() work inside one Transaction. For each member they read his dates
 * with member(), check them with refuseBefore() and run a guarded UPDATE. They log and count him
 * only when exactly one row changed, then update the headcount tally before commit.
 */
#include "members/LeaveRestReturn.h"

#include "common/DateText.h"
#include "common/UserError.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "fees/HeadcountTally.h"

namespace LeaveRestReturn {
namespace {

// The parts of list()'s SELECT that differ by List, spliced in as raw SQL text. They may name only
// the alias a and the parameters :month1, :fromdate and :todate, which are the ones list() binds.
struct Shape {
    const char* day;          // the member column shown as the day
    const char* reasonKey;    // the member column joined to the reasons
    const char* condition;    // which members
    // ORDER BY text. Each list sorts by its own day column and then by name, except
    // RestingToLeave, which shows 퇴관일 but sorts by 휴관일.
    const char* order;
};

// byPeriod matters only for Leavers. RestingToLeave always filters by :fromdate and :todate.
Shape shapeOf(List which, bool byPeriod)
{
    switch (which) {
    case List::LeaveCandidates:
        // Not yet left and joined in or before the processing month. Comparing the first seven
        // characters works because dates are "YYYY-MM-DD" text and :month1 is "YYYY-MM".
        return {"a.퇴관일", "a.퇴관사유코드", "a.퇴관일 IS NULL AND substr(a.입관일, 1, 7) <= :month1", "a.퇴관일, a.회원명"};
    case List::Leavers:
        // With a period, BETWEEN keeps leave days from :fromdate to :todate inclusive. Without
        // one, it keeps everyone who has left.
        return {"a.퇴관일", "a.퇴관사유코드", byPeriod ? "a.퇴관일 BETWEEN :fromdate AND :todate" : "a.퇴관일 IS NOT NULL",
                "a.퇴관일, a.회원명"};
    case List::RestCandidates:
        // Neither resting nor left, so nobody is offered for a second rest.
        return {"a.휴관일", "a.휴관사유코드",
                "a.휴관일 IS NULL AND a.퇴관일 IS NULL AND substr(a.입관일, 1, 7) <= :month1", "a.휴관일, a.회원명"};
    case List::Resting:
    // Shares the Resting shape. The two lists differ only in which reason column list() reads,
    // through isReturnList().
    case List::ReturnFromRest:
        return {"a.휴관일", "a.휴관사유코드", "a.휴관일 IS NOT NULL AND a.퇴관일 IS NULL", "a.휴관일, a.회원명"};
    case List::RestingToLeave:
        // The condition requires 퇴관일 IS NULL, so every matched row shows an empty day. The reason
        // joined is the rest reason.
        return {"a.퇴관일", "a.휴관사유코드", "a.휴관일 BETWEEN :fromdate AND :todate AND a.퇴관일 IS NULL",
                "a.휴관일, a.회원명"};
    case List::ReturnFromLeave:
        return {"a.퇴관일", "a.퇴관사유코드", "a.퇴관일 IS NOT NULL", "a.퇴관일, a.회원명"};
    }
    // Reached only for a value outside the enum.
    return {};
}

bool isReturnList(List which)
{
    // The return lists show the bare reason name (사유명) rather than "code) name".
    return which == List::ReturnFromRest || which == List::ReturnFromLeave;
}

QString monthOf(const QDate& date)
{
    // The "YYYY-MM" month that the :month1 conditions compare against.
    return DateText::fromDate(date).left(7);
}

// The stored date columns, as text, that the confirmations check an event day against.
struct Member {
    QString name;
    QString joinDate;
    QString restDate;
    QString leaveDate;
};

Member member(Session& session, const QString& number)
{
    Query query(session, QStringLiteral("SELECT 회원명, 입관일, 휴관일, 퇴관일 FROM T_회원 WHERE 회원번호 = :n"));
    query.setText(QStringLiteral("n"), number);
    query.open();
    // The member may have been deleted since the list was read. The throw ends the whole batch
    // before commit.
    if (query.isEmpty())
        throw UserError(QStringLiteral("회원번호 %1 회원이 없습니다. 목록을 다시 조회하세요.").arg(number));
    return {query.text(QStringLiteral("회원명")), query.text(QStringLiteral("입관일")), query.text(QStringLiteral("휴관일")),
            query.text(QStringLiteral("퇴관일"))};
}

// Dates are "YYYY-MM-DD" text, so text order is date order.
void refuseBefore(const QString& who, const QString& number, const char* event, const QString& date, const char* mark,
                  const QString& markDate)
{
    // An empty mark date skips the check. Only a strictly earlier date is refused, so an event on
    // the mark day itself passes.
    if (!markDate.isEmpty() && date < markDate)
        throw UserError(QStringLiteral("%1(%2)의 %3(%4)이 %5(%6)보다 앞섭니다.")
                            .arg(who, number, QString::fromUtf8(event), date, QString::fromUtf8(mark), markDate));
}

// leave selects the leave-reason log table, otherwise the rest-reason one. Callers write the log
// only after their UPDATE changed exactly one row.
void writeLog(Session& session, bool leave, const QString& number, const QString& date, const QString& code)
{
    Query log(session, leave ? QStringLiteral("INSERT INTO T_퇴관사유별현황 (회원번호, 퇴관일, 퇴관사유코드) VALUES (:n, :d, :c)")
                             : QStringLiteral("INSERT INTO T_휴관사유별현황 (회원번호, 휴관일, 휴관사유코드) VALUES (:n, :d, :c)"));
    log.setText(QStringLiteral("n"), number).setText(QStringLiteral("d"), date).setText(QStringLiteral("c"), code);
    log.exec();
}

enum class Event { Leave, Rest, RestToLeave };

const char* updateOf(Event event)
{
    switch (event) {
    case Event::Leave:
        // Writes both the current and the last (최종) leave columns and clears any rest. The 퇴관일 IS
        // NULL guard makes a repeated confirmation change zero rows.
        return "UPDATE T_회원 SET 퇴관일 = :d, 최종퇴관일 = :d, 퇴관사유코드 = :c, 최종퇴관사유코드 = :c, 휴관일 = NULL, "
               "휴관사유코드 = '' WHERE 회원번호 = :n AND 퇴관일 IS NULL";
    case Event::Rest:
        // Only for members neither resting nor left. It also writes the last-rest columns.
        return "UPDATE T_회원 SET 휴관일 = :d, 최종휴관일 = :d, 휴관사유코드 = :c, 최종휴관사유코드 = :c "
               "WHERE 회원번호 = :n AND 휴관일 IS NULL AND 퇴관일 IS NULL";
    case Event::RestToLeave:
        // Same assignments as Leave, but it matches only members who are resting now.
        return "UPDATE T_회원 SET 퇴관일 = :d, 최종퇴관일 = :d, 퇴관사유코드 = :c, 최종퇴관사유코드 = :c, 휴관일 = NULL, "
               "휴관사유코드 = '' WHERE 회원번호 = :n AND 휴관일 IS NOT NULL AND 퇴관일 IS NULL";
    }
    // Reached only for a value outside the enum.
    return "";
}

void requireDate(const QDate& date)
{
    if (!date.isValid())
        throw UserError(QStringLiteral("현재 일자를 YYYY-MM-DD로 바르게 입력하세요."));
}

// The date is validated before the Transaction opens. Any UserError thrown inside the loop skips
// the commit.
void confirm(Session& session, Event event, const QDate& date, const QList<Choice>& choices)
{
    requireDate(date);
    const QString day = DateText::fromDate(date);
    int written = 0;
    // RestToLeave counts as leaving. It shares the leave log table, the 퇴관일 label in refusals and
    // the Leaving tally.
    const bool leave = event != Event::Rest;
    Transaction transaction(session);
    for (const Choice& choice : choices) {
        // Takes the code from the chosen entry. An entry "7) text" gives "7"; an empty entry gives
        // "" and that row is skipped, with no lookup or check.
        const QString code = reasonCode(choice.reasonEntry);
        if (code.isEmpty())
            continue;
        const Member m = member(session, choice.number);
        // No leave or rest may be dated before the member joined.
        refuseBefore(m.name, choice.number, leave ? "퇴관일" : "휴관일", day, "입관일", m.joinDate);
        // A resting member also cannot leave before his rest began.
        if (event == Event::RestToLeave)
            refuseBefore(m.name, choice.number, "퇴관일", day, "휴관일", m.restDate);
        Query update(session, QString::fromUtf8(updateOf(event)));
        update.setText(QStringLiteral("d"), day).setText(QStringLiteral("c"), code).setText(QStringLiteral("n"), choice.number);
        // A member already moved by someone else is neither logged nor counted.
        if (update.exec() == 1) {
            writeLog(session, leave, choice.number, day, code);
            ++written;
        }
    }
    // A confirmation that moved nobody leaves the tally as it stands.
    if (written > 0)
        HeadcountTally::recount(session, leave ? HeadcountTally::Kind::Leaving : HeadcountTally::Kind::Rest, date.year(),
                                date.month());
    // Reached only when every chosen member passed his checks.
    transaction.commit();
}

}

// The shape supplies the day, reason key, condition and order. The reading loop then maps the same
// column aliases for every list.
QList<Row> list(Session& session, List which, const Search& search)
{
    const Shape shape = shapeOf(which, search.byPeriod);
    const bool returning = isReturnList(which);
    Query query(session);
    // 일자 aliases whichever day column the shape names, so the rows are read the same way for every
    // list.
    query.add(QStringLiteral("SELECT a.회원번호, a.회원명, a.입관일, %1 AS 일자, a.생년월일, a.성별, a.전화번호,")
                  .arg(QString::fromUtf8(shape.day)));
    // No reason shows blank; a reason since removed from the list keeps its code.
    query.add(QStringLiteral(" CASE WHEN COALESCE(%1, '') = '' THEN '' ELSE %1 || ') ' || COALESCE(r.휴퇴사유, '') END AS Reason,")
                  .arg(QString::fromUtf8(shape.reasonKey)));
    // The bare reason name and code are selected separately. The return lists and Row.reasonCode
    // read them.
    query.add(QStringLiteral(" COALESCE(r.휴퇴사유, '') AS 사유명, COALESCE(%1, '') AS 사유코드, COALESCE(b.부명, '') AS 부명")
                  .arg(QString::fromUtf8(shape.reasonKey)));
    // Outer joins: a blank or removed division or reason must not hide a member.
    query.add(QStringLiteral("FROM T_회원 a LEFT JOIN T_부별코드 b ON a.부별코드 = b.부별코드"));
    // Joins on the shape's reason key. A RestingToLeave row therefore shows its rest reason.
    query.add(QStringLiteral(" LEFT JOIN T_휴퇴사유 r ON %1 = r.휴퇴사유코드").arg(QString::fromUtf8(shape.reasonKey)));
    // The name filter is a LIKE with the escape clause. The value bound at the setText below comes
    // from SqlText::likePrefix of the trimmed typed name.
    query.add(QStringLiteral("WHERE a.회원명 LIKE :name") + QLatin1String(SqlText::kLikeEscape));
    // The division condition is appended here and its values are bound by
    // query.bind(search.division) below.
    query.add(QStringLiteral(" AND ") + QString::fromUtf8(shape.condition) + search.division.andClause());
    query.add(QStringLiteral("ORDER BY ") + QString::fromUtf8(shape.order));
    query.setText(QStringLiteral("name"), SqlText::likePrefix(search.name.trimmed()));
    // Only parameters that appear in the built text are bound. For example, Leavers without a
    // period uses none of month1, fromdate or todate.
    const QStringList used = query.parameterNames();
    if (used.contains(QStringLiteral("month1")))
        query.setText(QStringLiteral("month1"), monthOf(search.processing));
    // Each shape that uses :fromdate also uses :todate, so both are bound together.
    if (used.contains(QStringLiteral("fromdate"))) {
        query.setDate(QStringLiteral("fromdate"), search.from);
        query.setDate(QStringLiteral("todate"), search.to);
    }
    query.bind(search.division);
    query.open();
    QList<Row> rows;
    for (bool more = query.first(); more; more = query.next()) {
        Row row;
        row.number = query.text(QStringLiteral("회원번호"));
        row.name = query.text(QStringLiteral("회원명"));
        row.joinDate = DateText::display(query.value(QStringLiteral("입관일")));
        row.day = DateText::display(query.value(QStringLiteral("일자")));
        row.birthDate = DateText::display(query.value(QStringLiteral("생년월일")));
        row.sex = query.text(QStringLiteral("성별"));
        row.phone = query.text(QStringLiteral("전화번호"));
        // Return lists take the plain reason name. The others take "code) name", or "" when there
        // is no code.
        row.reason = query.text(returning ? QStringLiteral("사유명") : QStringLiteral("Reason"));
        row.reasonCode = query.text(QStringLiteral("사유코드"));
        row.division = query.text(QStringLiteral("부명"));
        rows << row;
    }
    return rows;
}

QStringList reasonEntries(Session& session)
{
    // Ordered by rowid, so entries come in the table's stored order.
    Query query(session, QStringLiteral("SELECT 휴퇴사유코드, 휴퇴사유 FROM T_휴퇴사유 ORDER BY rowid"));
    query.open();
    QStringList entries;
    for (bool more = query.first(); more; more = query.next())
        entries << query.text(QStringLiteral("휴퇴사유코드")) + QStringLiteral(") ") + query.text(QStringLiteral("휴퇴사유"));
    return entries;
}

QString reasonCode(const QString& entry)
{
    // Text before the first ')' with spaces trimmed, e.g. " 12) text" gives "12". An entry with no
    // ')' comes back whole, trimmed.
    return entry.section(QLatin1Char(')'), 0, 0).trimmed();
}

void confirmLeave(Session& session, const QDate& date, const QList<Choice>& choices)
{
    confirm(session, Event::Leave, date, choices);
}

void confirmRest(Session& session, const QDate& date, const QList<Choice>& choices)
{
    confirm(session, Event::Rest, date, choices);
}

void confirmRestToLeave(Session& session, const QDate& date, const QList<Choice>& choices)
{
    confirm(session, Event::RestToLeave, date, choices);
}

// Returns need no reason, so every listed number is processed.
void confirmReturn(Session& session, const QDate& date, ReturnFrom from, const QStringList& numbers)
{
    requireDate(date);
    const QString day = DateText::fromDate(date);
    const bool afterLeaving = from == ReturnFrom::Leave;
    Transaction transaction(session);
    for (const QString& number : numbers) {
        const Member m = member(session, number);
        // The return day may not precede the leave day or rest day it ends.
        refuseBefore(m.name, number, "복관일", day, afterLeaving ? "퇴관일" : "휴관일", afterLeaving ? m.leaveDate : m.restDate);
        // A return resets 입관일 to the return day and writes it to 복관일퇴 or 복관일휴. The guards make a
        // repeated return change zero rows. A rest return also requires that the member has not
        // left.
        Query update(session, afterLeaving
                                  ? QStringLiteral("UPDATE T_회원 SET 퇴관일 = NULL, 퇴관사유코드 = NULL, 복관일퇴 = :d, 입관일 = :d "
                                                   "WHERE 회원번호 = :n AND 퇴관일 IS NOT NULL")
                                  : QStringLiteral("UPDATE T_회원 SET 휴관일 = NULL, 휴관사유코드 = NULL, 복관일휴 = :d, 입관일 = :d "
                                                   "WHERE 회원번호 = :n AND 휴관일 IS NOT NULL AND 퇴관일 IS NULL"));
        update.setText(QStringLiteral("d"), day).setText(QStringLiteral("n"), number);
        // Only a return from leaving adds one to the Return tally, for the return date. A return
        // from rest is not counted.
        if (update.exec() == 1 && afterLeaving)
            HeadcountTally::addOne(session, HeadcountTally::Kind::Return, date);
    }
    transaction.commit();
}

int count(Session& session, Count which)
{
    // Resting tests only 휴관일, without checking 퇴관일.
    const char* condition = which == Count::NotLeft ? "퇴관일 IS NULL"
                            : which == Count::Left  ? "퇴관일 IS NOT NULL"
                                                    : "휴관일 IS NOT NULL";
    return Query(session, QStringLiteral("SELECT COUNT(*) FROM T_회원 WHERE ") + QString::fromUtf8(condition)).scalar().toInt();
}

void deleteLeaver(Session& session, const QString& number)
{
    // The 퇴관일 guard means a member who has not left is never deleted. His number simply changes
    // nothing and raises no error.
    Query remove(session, QStringLiteral("DELETE FROM T_회원 WHERE 회원번호 = :n AND 퇴관일 IS NOT NULL"));
    remove.setText(QStringLiteral("n"), number);
    remove.exec();
}

}
