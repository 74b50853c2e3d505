#pragma once
#include "attendance/AbsenceFilter.h"
#include "datastore/CachedTable.h"

#include <QDate>
#include <QStringList>

class Session;

// The working list of the absence entry page. "입     력" lists every active
// member joined by day D with his stored absence of D, if any; "조     회"
// lists the stored absences of a period. Reasons and remarks are edited in
// the working copy and written by confirm() in one transaction: new
// absences, the unexcused-absence penalties, edited and deleted absences
// together, so a failure writes nothing and a retry finds nothing half done.
//
// Columns: 회원번호, 회원명, 부명, 학년, 반, 급품명, 전화번호, 사유 (the
// reason as chosen, "코드)  사유"), 비고, 결석일자 and 결석일자1 (the stored
// date, NULL for a member without a stored absence of the day).
class AbsenceEntry {
public:
    explicit AbsenceEntry(Session& session);
    AbsenceEntry(const AbsenceEntry&) = delete;
    AbsenceEntry& operator=(const AbsenceEntry&) = delete;

    static QStringList remarkChoices();                 // "본인", "부모", "친척", "기타"
    static QStringList reasonEntries(Session& session);  // "코드)  사유" in the table's order
    static QString reasonCode(const QString& reason);    // the text before the first ")"
    static bool isReason(const QString& reason);         // neither empty nor only ")"

    // D is taken here, once: every new absence of this list is dated D.
    void buildDay(const QDate& day, const AbsenceFilter& filter);
    void lookUp(const QDate& from, const QDate& to, const AbsenceFilter& filter);
    bool isDayList() const { return dayList_; }
    QDate day() const { return from_; }

    CachedTable& table() { return table_; }
    // After the reason of `row` changed: a member without a stored absence
    // is dated D while his reason is a real one, and undated otherwise.
    void reasonChosen(int row);
    // Writes the working copy, then lists the absences stored for the
    // list's days (a day list becomes the look-up of its day). Throws DbError or UserError; nothing is written then and the
    // working copy keeps its edits.
    void confirm();
    void cancel() { table_.cancel(); }

private:
    void load();
    void write(const CachedTable::RowChange& change);
    void insertAbsence(const QVariantMap& row);
    void updateAbsence(const QVariantMap& row, const QVariantMap& loaded);
    void addPenalty(const QString& member, const QString& day);

    Session& session_;
    CachedTable table_;
    AbsenceFilter filter_;
    QDate from_;
    QDate to_;
    bool dayList_ = false;
    QString penaltyCode_;   // of the item "무단결석", read at each confirmation
};
