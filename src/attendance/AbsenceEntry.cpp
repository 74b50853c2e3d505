/*
 * Keeps the absence entry list in a CachedTable and turns its row changes into statements on T_결석
 * and T_벌점. buildDay and lookUp record the dates and filter, then load picks the day-list or
 * period query. Edits stay in the table until confirm reads the penalty code and has the table
 * apply its changes through the write hook, then reloads as a period look-up. write sends each
 * change to a delete, an update or an insert, and a newly chosen unexcused reason adds a penalty
 * once per member and day.
 */
#include "attendance/AbsenceEntry.h"

#include "common/DateText.h"
#include "common/UserError.h"
#include "datastore/Query.h"
#include "datastore/RecordRules.h"

namespace {
// The reason text that marks an absence as unexcused, and the penalty item name looked up in
// confirm.
const QString kUnexcused = QStringLiteral("무단결석");
// Between a reason's code and its text, in the pick list and in both lists
// alike: a stored reason then reads the same as the item it was chosen from.
const QString kReasonSeparator = QStringLiteral(")  ");

// The member's columns shared by both lists; `a` is the absence, `r` its reason.
const char* const kColumns =
    "SELECT m.회원번호, m.회원명, d.부명, m.학년, m.반, g.급품명, m.전화번호, "
    "CASE WHEN a.회원번호 IS NULL THEN NULL "
    "ELSE COALESCE(a.결석사유코드, '') || :separator || COALESCE(r.결석사유, '') END AS 사유, "
    "a.비고, a.결석일자, a.결석일자 AS 결석일자1";
// Division and grade are left joins, so a member lacking either code still lists.
const char* const kJoins =
    "LEFT JOIN T_부별코드 d ON d.부별코드 = m.부별코드 "
    "LEFT JOIN T_급품코드 g ON g.급품코드 = m.급품코드";

// Reads a column of a change row as text; a missing column gives an empty string.
QString text(const QVariantMap& row, const char* column)
{
    return row.value(QString::fromUtf8(column)).toString();
}

// Compares only the text after the first ')': "03)  무단결석" is unexcused, while text with no ')'
// never is.
bool isUnexcused(const QString& reason)
{
    const qsizetype bracket = reason.indexOf(QLatin1Char(')'));
    return bracket >= 0 && reason.mid(bracket + 1).trimmed() == kUnexcused;
}
}

AbsenceEntry::AbsenceEntry(Session& session)
    : session_(session), table_(session, {})
{
    // The hook routes each row change the table applies to write.
    table_.setHook([this](const CachedTable::RowChange& change) { write(change); });
}

QStringList AbsenceEntry::remarkChoices()
{
    return {QStringLiteral("본인"), QStringLiteral("부모"), QStringLiteral("친척"), QStringLiteral("기타")};
}

QStringList AbsenceEntry::reasonEntries(Session& session)
{
    // Ordering by rowid keeps the pick list in the order the reasons were stored.
    Query query(session, QStringLiteral("SELECT 결석사유코드, 결석사유 FROM T_결석사유 ORDER BY rowid"));
    query.open();
    QStringList entries;
    for (bool more = query.first(); more; more = query.next())
        entries << query.text(QStringLiteral("결석사유코드")) + kReasonSeparator + query.text(QStringLiteral("결석사유"));
    return entries;
}

QString AbsenceEntry::reasonCode(const QString& reason)
{
    const qsizetype bracket = reason.indexOf(QLatin1Char(')'));
    // "03)  x" gives "03"; text without ')' gives an empty code.
    return bracket < 0 ? QString() : reason.left(bracket).trimmed();
}

bool AbsenceEntry::isReason(const QString& reason)
{
    const QString trimmed = reason.trimmed();
    // The list query builds "" || ")  " || "" for an absence with neither code nor reason, which
    // trims to a lone ')'; that and empty or NULL text are not reasons.
    return !trimmed.isEmpty() && trimmed != QStringLiteral(")");
}

void AbsenceEntry::buildDay(const QDate& day, const AbsenceFilter& filter)
{
    // The date is checked before any state changes, so an invalid one throws and leaves the
    // previous list in place.
    if (!day.isValid())
        throw UserError(QStringLiteral("결석 일자를 YYYY-MM-DD로 바르게 입력하세요."));
    // from_ doubles as D: load binds it, and reasonChosen and insertAbsence date new absences with
    // it.
    from_ = to_ = day;
    filter_ = filter;
    dayList_ = true;
    load();
}

void AbsenceEntry::lookUp(const QDate& from, const QDate& to, const AbsenceFilter& filter)
{
    requirePeriod(from, to);
    from_ = from;
    to_ = to;
    filter_ = filter;
    dayList_ = false;
    load();
}

void AbsenceEntry::load()
{
    Query query(session_);
    query.add(QString::fromUtf8(kColumns));
    if (dayList_) {
        // Every active member joined by D, once, with his absence of D if stored.
        query.add(QStringLiteral("FROM T_회원 m ") + QString::fromUtf8(kJoins));
        query.add(QStringLiteral("LEFT JOIN T_결석 a ON a.회원번호 = m.회원번호 AND a.결석일자 = :from"));
        query.add(QStringLiteral("LEFT JOIN T_결석사유 r ON r.결석사유코드 = a.결석사유코드"));
        // Members who joined after D are left out.
        query.add(QStringLiteral("WHERE m.입관일 <= :from") + filter_.andClause());
        query.add(QStringLiteral("ORDER BY d.부명, m.회원명, m.회원번호"));
    } else {
        // The period look-up starts from stored absences, so a member appears once per absent day.
        query.add(QStringLiteral("FROM T_결석 a JOIN T_회원 m ON m.회원번호 = a.회원번호 ") + QString::fromUtf8(kJoins));
        query.add(QStringLiteral("LEFT JOIN T_결석사유 r ON r.결석사유코드 = a.결석사유코드"));
        query.add(QStringLiteral("WHERE a.결석일자 BETWEEN :from AND :to") + filter_.andClause());
        query.add(QStringLiteral("ORDER BY d.부명, m.회원명, a.결석일자"));
        // Only the period statement uses :to, so it is bound only here.
        query.setDate(QStringLiteral("to"), to_);
    }
    // The separator is bound as a parameter so the 사유 column is built with the same text as
    // reasonEntries.
    query.setText(QStringLiteral("separator"), kReasonSeparator);
    query.setDate(QStringLiteral("from"), from_);
    filter_.bind(query);
    table_.load(query);
}

void AbsenceEntry::reasonChosen(int row)
{
    // A row with a stored absence keeps its date; only unstored rows are dated or undated.
    if (!table_.value(row, QStringLiteral("결석일자1")).toString().isEmpty())
        return;
    const bool chosen = isReason(table_.value(row, QStringLiteral("사유")).toString());
    // Undating uses a null of string type rather than an empty QVariant, so the column keeps its
    // string type.
    table_.setValue(row, QStringLiteral("결석일자"),
                    chosen ? QVariant(DateText::fromDate(from_)) : QVariant(QMetaType(QMetaType::QString)));
}

void AbsenceEntry::confirm()
{
    // If no penalty item carries the unexcused name, the code is empty and addPenalty adds
    // nothing.
    Query item(session_, QStringLiteral("SELECT 벌점코드 FROM T_벌점항목 WHERE 벌점명 = :name"));
    item.setText(QStringLiteral("name"), kUnexcused);
    penaltyCode_ = item.scalar().toString();
    // Each change goes through write here; the reload below runs only if apply returns without
    // throwing.
    table_.apply();
    // Rows without an absence drop out: the list shows what is stored now.
    dayList_ = false;
    load();
}

void AbsenceEntry::write(const CachedTable::RowChange& change)
{
    // 결석일자1 holds the loaded date, which tells a stored absence from a member row with nothing
    // stored.
    const bool stored = !text(change.loaded, "결석일자1").isEmpty();
    if (change.change == CachedTable::Change::Removed) {
        // Removing a row that was never stored writes nothing.
        if (!stored)
            return;
        Query remove(session_, QStringLiteral("DELETE FROM T_결석 WHERE 회원번호 = :member AND 결석일자 = :day"));
        // The delete uses the loaded member and date, so edits in the working row cannot redirect
        // it.
        remove.setText(QStringLiteral("member"), text(change.loaded, "회원번호"))
            .setText(QStringLiteral("day"), text(change.loaded, "결석일자1"));
        remove.exec();
    } else if (stored) {
        updateAbsence(change.values, change.loaded);
    } else if (isReason(text(change.values, "사유"))) {
        insertAbsence(change.values);
    }
}

void AbsenceEntry::insertAbsence(const QVariantMap& row)
{
    const QString reason = text(row, "사유");
    const QString member = text(row, "회원번호");
    // The new absence is dated D from from_, not from the row's 결석일자 column.
    const QString day = DateText::fromDate(from_);
    Query insert(session_, QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자, 결석사유코드, 비고, 비고2) "
                                          "VALUES (:member, :day, :code, :remark, :reason)"));
    insert.setText(QStringLiteral("member"), member)
        .setText(QStringLiteral("day"), day)
        .setText(QStringLiteral("code"), reasonCode(reason))
        .setValue(QStringLiteral("remark"), row.value(QStringLiteral("비고")))
        .setText(QStringLiteral("reason"), reason);
    insert.exec();
    if (isUnexcused(reason))
        addPenalty(member, day);
}

// A changed reason is stored as an insert stores it; the remark alone is
// written when no reason is chosen.
void AbsenceEntry::updateAbsence(const QVariantMap& row, const QVariantMap& loaded)
{
    const QString reason = text(row, "사유");
    const QString member = text(loaded, "회원번호");
    const QString day = text(loaded, "결석일자1");
    // A reason counts as new only when it is real and differs from the loaded text, so saving the
    // same reason again adds no second penalty and a cleared reason keeps the stored one.
    const bool newReason = isReason(reason) && reason != text(loaded, "사유");
    Query update(session_);
    update.add(QStringLiteral("UPDATE T_결석 SET 비고 = :remark"));
    if (newReason)
        update.add(QStringLiteral(", 결석사유코드 = :code, 비고2 = :reason"));
    update.add(QStringLiteral("WHERE 회원번호 = :member AND 결석일자 = :day"));
    update.setValue(QStringLiteral("remark"), row.value(QStringLiteral("비고")))
        .setText(QStringLiteral("member"), member)
        .setText(QStringLiteral("day"), day);
    if (newReason)
        update.setText(QStringLiteral("code"), reasonCode(reason)).setText(QStringLiteral("reason"), reason);
    // No row matched, so the absence was removed after loading; the throw comes before any penalty
    // is added.
    if (update.exec() == 0)
        throw UserError(QStringLiteral("%1 회원의 %2 결석 자료가 없습니다. 다시 조회하세요.").arg(text(loaded, "회원명"), day));
    if (newReason && isUnexcused(reason))
        addPenalty(member, day);
}

// One penalty per member and day, however often the absence is entered again.
void AbsenceEntry::addPenalty(const QString& member, const QString& day)
{
    // An empty code means confirm found no unexcused penalty item.
    if (penaltyCode_.isEmpty())
        return;
    Query existing(session_, QStringLiteral("SELECT 1 FROM T_벌점 WHERE 회원번호 = :member AND 벌점일자 = :day AND 벌점코드 = :code"));
    existing.setText(QStringLiteral("member"), member).setText(QStringLiteral("day"), day).setText(QStringLiteral("code"), penaltyCode_);
    // An existing penalty of this code for the member on that day stops the insert.
    if (existing.scalar().isValid())
        return;
    Query insert(session_, QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드, 비고2) "
                                          "VALUES (:member, :sequence, :day, :code, :shown)"));
    insert.setText(QStringLiteral("member"), member)
        .setInt(QStringLiteral("sequence"), RecordRules::nextMemberSequence(session_, RecordRules::MemberSequence::Points, member))
        .setText(QStringLiteral("day"), day)
        .setText(QStringLiteral("code"), penaltyCode_)
        .setText(QStringLiteral("shown"), penaltyCode_ + QStringLiteral(") ") + kUnexcused);
    insert.exec();
}
