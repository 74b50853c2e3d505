/*
 * Serves the personal card: stepping through members, reading one member, checking typed details
 * and saving. MemberList keeps number/name pairs of members who have not left, plus a position
 * that next() and previous() move through moveTo(). load() copies the whole T_회원 row into a map
 * and adds a postal display text. save() updates the detail columns and writes the card's flagged
 * CachedTables in one transaction, settling them and clearing the flags only after commit.
 * familyTable() and readFamily() build and fill the family set keyed by (회원번호, 순번).
 */
#include "members/MemberCard.h"

#include "common/DateText.h"
#include "datastore/CachedTable.h"
#include "datastore/DbError.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "members/CardSets.h"

#include <QDate>
#include <QRegularExpression>

namespace MemberCard {

void MemberList::load(Session& session)
{
    Query query(session);
    query.add(QStringLiteral("Select 회원번호, 회원명 from T_회원"));
    query.add(QStringLiteral("where 퇴관일 Is Null"));
    query.add(QStringLiteral("ORDER BY 회원명, 회원번호"));
    query.open();
    // The old list is dropped before refilling, so a reload never keeps a member who has since
    // left.
    members_.clear();
    for (bool more = query.first(); more; more = query.next())
        members_ << Member{query.text(QStringLiteral("회원번호")), query.text(QStringLiteral("회원명"))};
    // Before the first row until a member is located: with nobody shown,
    // "next" shows the first member rather than the second.
    position_ = -1;
}

// A linear scan that stops at the first matching number.
bool MemberList::locate(const QString& number)
{
    for (int i = 0; i < members_.size(); ++i)
        if (members_[i].number == number) {
            position_ = i;
            return true;
        }
    return false;
}

// An out-of-range position returns an empty number with the refusal and leaves the position as it
// was. For example, with three members at position 2, next() asks for 3 and is refused, and the
// position stays at 2.
MemberList::Step MemberList::moveTo(int position, const QString& refusal)
{
    if (position < 0 || position >= members_.size())
        return {QString(), refusal};
    position_ = position;
    return {members_[position].number, QString()};
}

MemberList::Step MemberList::next()
{
    return moveTo(position_ + 1, QStringLiteral("자료의 끝입니다."));
}

MemberList::Step MemberList::previous()
{
    // At the first member, or before any, the requested position is -1, so previous() is refused
    // and nothing moves.
    return moveTo(position_ < 0 ? -1 : position_ - 1, QStringLiteral("자료의 처음입니다."));
}

bool Member::isResting() const
{
    // Any 휴관일 that is not blank after trimming counts as resting.
    return !row.value(QStringLiteral("휴관일")).toString().trimmed().isEmpty();
}

std::optional<Member> load(Session& session, const QString& number)
{
    Query query(session, QStringLiteral("SELECT * FROM T_회원 WHERE 회원번호 = :회원번호"));
    query.setText(QStringLiteral("회원번호"), number);
    query.open();
    // No such number yields nullopt rather than an error.
    if (!query.first())
        return std::nullopt;
    Member member;
    // Every selected column is stored under its field name, so row mirrors the stored T_회원 row.
    for (int i = 0; i < query.fieldCount(); ++i)
        member.row.insert(query.fieldNames()[i], query.value(i));
    const QString postal = query.text(QStringLiteral("우편번호")).trimmed();
    if (!postal.isEmpty()) {
        // MIN(동) picks a single 동 for a code that has several.
        Query place(session, QStringLiteral("SELECT MIN(동) FROM T_우편번호 WHERE 우편번호 = :우편번호"));
        place.setText(QStringLiteral("우편번호"), postal);
        const QVariant dong = place.scalar();
        // MIN gives NULL when the code is not in T_우편번호, and then the code is shown alone.
        member.postalText = dong.isNull() ? postal : postal + QStringLiteral(")") + dong.toString();
    }
    return member;
}

// The resting check comes first. With no member shown, or a null 회원명, the refusal asks for a name.
QString editRefusal(const std::optional<Member>& shown)
{
    if (shown && shown->isResting())
        return QStringLiteral("휴관자료는 수정할 수 없습니다.");
    if (!shown || shown->row.value(QStringLiteral("회원명")).isNull())
        return QStringLiteral("회원명을 입력해 주십시요.");
    return {};
}

// Both the SET list and the bindings in updateMember() come from this list, so a column added here
// is written back. The names are spliced into SQL text.
const QStringList& detailColumns()
{
    static const QStringList columns{
        QStringLiteral("회원명"),     QStringLiteral("회원명영"),   QStringLiteral("회원명한문"), QStringLiteral("생년월일"),
        QStringLiteral("양력음력"),   QStringLiteral("성별"),       QStringLiteral("주민등록번호"), QStringLiteral("부별코드"),
        QStringLiteral("입관일"),     QStringLiteral("최초입관일"), QStringLiteral("학교"),       QStringLiteral("학년"),
        QStringLiteral("반"),         QStringLiteral("급품코드"),   QStringLiteral("지역코드"),   QStringLiteral("전화번호"),
        QStringLiteral("핸드폰번호"), QStringLiteral("이메일"),     QStringLiteral("우편번호"),   QStringLiteral("주소"),
        QStringLiteral("타학원수강"), QStringLiteral("기타사항"),   QStringLiteral("입관동기코드"), QStringLiteral("코스코드"),
        QStringLiteral("장소코드"),   QStringLiteral("시간"),       QStringLiteral("납부일자"),   QStringLiteral("수련비"),
        QStringLiteral("납부은행")};
    return columns;
}

namespace {
// A blank date stands for the zero date of older files, before 1900.
bool before1900(const QVariant& date)
{
    // Text that DateText cannot parse gives an invalid date and is refused, like a date before
    // 1900.
    const QDate day = DateText::toDate(date.toString());
    return !day.isValid() || day < QDate(1900, 1, 1);
}
}

// Checks run in order and the first failure is returned with the field to focus. An empty Refusal
// means all passed.
Refusal check(const QVariantMap& details)
{
    // After trimming, exactly six digits, a hyphen and seven digits. Thirteen digits without the
    // hyphen are refused.
    static const QRegularExpression resident(QStringLiteral("^\\d{6}-\\d{7}$"));
    if (!resident.match(details.value(QStringLiteral("주민등록번호")).toString().trimmed()).hasMatch())
        return {QStringLiteral("주민등록번호를 13자리로 입력하세요."), QStringLiteral("주민등록번호")};
    if (before1900(details.value(QStringLiteral("생년월일"))))
        return {QStringLiteral("생년월일은 1900년 이후로 입력하세요."), QStringLiteral("생년월일")};
    if (before1900(details.value(QStringLiteral("입관일"))))
        return {QStringLiteral("입관일은 1900년 이후로 입력하세요."), QStringLiteral("입관일")};
    return {};
}

namespace {
// Each detail column is assigned from a parameter of the same name and matched by the member's
// stored number.
void updateMember(Session& session, const QString& number, const QVariantMap& details)
{
    QStringList assignments;
    for (const QString& column : detailColumns())
        assignments << column + QStringLiteral(" = :") + column;
    Query update(session);
    update.add(QStringLiteral("UPDATE T_회원 SET ") + assignments.join(QStringLiteral(", ")));
    update.add(QStringLiteral("WHERE 회원번호 = :OLD_회원번호"));
    for (const QString& column : detailColumns())
        update.setValue(column, details.value(column));
    update.setText(QStringLiteral("OLD_회원번호"), number);
    // Zero changed rows means the number no longer matches. The DbError ends save() before commit.
    if (update.exec() != 1)
        throw DbError(QStringLiteral("다른 곳에서 바뀌었거나 지워진 자료입니다. 다시 조회하세요."));
}
}

void save(Session& session, const QString& number, const QVariantMap& details, CardSets& sets)
{
    // The flagged tables are taken before the transaction, so writing and settling cover the same
    // tables.
    const QList<CachedTable*> tables = sets.flaggedTables();
    Transaction transaction(session);
    updateMember(session, number, details);
    for (CachedTable* table : tables)
        table->write();
    // The working copies are settled and the flags cleared only after the commit succeeds. A throw
    // above leaves both untouched for another save.
    transaction.commit();
    for (CachedTable* table : tables)
        table->settle();
    sets.clearFlags();
}

std::unique_ptr<CachedTable> familyTable(Session& session)
{
    CachedTable::Statements statements;
    statements.insert = QStringLiteral("INSERT INTO T_가족사항 (회원번호, 순번, 관계, 성명, 생일, 양력음력, 직업, 비고, 결혼기념일) "
                                       "VALUES (:회원번호, :순번, :관계, :성명, :생일, :양력음력, :직업, :비고, :결혼기념일)");
    // Rows are matched by their stored OLD_ key, so a row whose 순번 was edited is still found.
    statements.update = QStringLiteral("UPDATE T_가족사항 SET 회원번호 = :회원번호, 순번 = :순번, 관계 = :관계, 성명 = :성명, "
                                       "생일 = :생일, 양력음력 = :양력음력, 직업 = :직업, 비고 = :비고, 결혼기념일 = :결혼기념일 "
                                       "WHERE 회원번호 = :OLD_회원번호 AND 순번 = :OLD_순번");
    statements.remove = QStringLiteral("DELETE FROM T_가족사항 WHERE 회원번호 = :OLD_회원번호 AND 순번 = :OLD_순번");
    auto table = std::make_unique<CachedTable>(session, statements);
    table->setKeyColumns({QStringLiteral("회원번호"), QStringLiteral("순번")});
    return table;
}

void readFamily(Session& session, CachedTable& family, const QString& number)
{
    Query select(session);
    select.add(QStringLiteral("SELECT 회원번호, 순번, 관계, 성명, 생일, 양력음력, 직업, 비고, 결혼기념일 FROM T_가족사항"));
    select.add(QStringLiteral("WHERE 회원번호 = :회원번호 ORDER BY 순번"));
    select.setText(QStringLiteral("회원번호"), number);
    // The CachedTable runs the prepared select and takes its rows as the working copy.
    family.load(select);
}

}
