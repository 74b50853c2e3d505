/*
 * Builds award certificate pages and records the ones issued. Codes "01" to "09" carry a title and
 * body of their own, filled in with the exam number or the month count. Any other code prints the
 * five lines stored with it in T_상장목록. compose chooses name, title and body by style, and
 * layoutValues flattens the Page into the keys the layout reads. record writes the award, moves
 * the certificate counter on and adds a merit when a point item carries the award's name, all in
 * one transaction.
 */
#include "documents/AwardCertificate.h"

#include "datastore/DojangRecord.h"
#include "datastore/Query.h"
#include "datastore/RecordRules.h"
#include "datastore/Session.h"
#include "documents/SpacedName.h"

namespace AwardCertificate {
namespace {

struct BuiltIn {
    const char* code;
    const char* title;
    // Each body receives both the exam number and the months; each lambda uses at most one of
    // them.
    QStringList (*body)(const QString& exam, const QString& months);
    int formsIndent;   // blanks before the exam number on pre-printed paper; 0: no body there
};

// Only codes "01" to "04" put the exam number into the body and have a Forms indent; "05" uses the
// months; "06" to "09" print fixed text.
const BuiltIn kBuiltIns[] = {
    {"01", "품 새 상",
     [](const QString& n, const QString&) {
         return QStringList{QStringLiteral("   위의  수련생은  본  체육관 제 ") + n + QStringLiteral(" 회"),
                            QStringLiteral("승급 심사 대회에서 품새 부문에서 우수한"), QStringLiteral("성적을 거두었으므로 이 상장을 줌")};
     },
     33},
    {"02", "겨 루 기 상",
     [](const QString& n, const QString&) {
         return QStringList{QStringLiteral("   위의  수련생은  본 체육관 제 ") + n + QStringLiteral(" 회"),
                            QStringLiteral("승급심사대회에서 겨루기부문에서 우수한"), QStringLiteral("성적을 거두었으므로 이 상장을 줌")};
     },
     32},
    {"03", "우 수 상",
     [](const QString& n, const QString&) {
         return QStringList{QStringLiteral("   위의  수련생은  본  체육관 제 ") + n + QStringLiteral(" 회"),
                            QStringLiteral("승급심사대회에서 우수한 성적을 거두었으"), QStringLiteral("므로 이 상장을 줌")};
     },
     33},
    {"04", "최 우 수 상",
     [](const QString& n, const QString&) {
         return QStringList{QStringLiteral("   위의  수련생은  본  체육관  제 ") + n + QStringLiteral(" 회"),
                            QStringLiteral("승급심사대회에서 가장 우수한 성적을 거두"), QStringLiteral("었으므로 이 상장을 줌")};
     },
     34},
    {"05", "개 근 상",
     [](const QString&, const QString& m) {
         return QStringList{QStringLiteral("   위의 수련생은 ") + m + QStringLiteral(" 개월간 개근 하였으므"),
                            QStringLiteral("로 본 상장을 줌")};
     },
     0},
    {"06", "노 력 상",
     [](const QString&, const QString&) {
         return QStringList{QStringLiteral("   위의 수련생은 그동안  꾸준한 노력의"), QStringLiteral("결과로 실력이  크게 향상 되었으며 맡은"),
                            QStringLiteral("바 모든 일을 성실하게 행하여 타 수련생"), QStringLiteral("의 모범이 되므로 이 상장을 주어 칭찬함")};
     },
     0},
    {"07", "모 범 상",
     [](const QString&, const QString&) {
         return QStringList{QStringLiteral("   위의  수련생은  맡은 바 모든 일을  성"), QStringLiteral("실하게 행하여 타 수련생의  모범이 되므로"),
                            QStringLiteral("이 상장을 주어 칭찬함")};
     },
     0},
    {"08", "표 창 장",
     [](const QString&, const QString&) {
         return QStringList{QStringLiteral("   위의 수련생은  품행이  단정하고 근면"), QStringLiteral("성실하며 그동안 꾸준한 노력의 결과로 남"),
                            QStringLiteral("보다  뛰어난 실력을  나타내어 다른 수련"), QStringLiteral("생에게 모범이 되므로 이에 표창 합니다.")};
     },
     0},
    {"09", "감 사 장",
     [](const QString&, const QString&) {
         return QStringList{QStringLiteral("   귀하께서는  평소 교육에 대한 특별한"), QStringLiteral("관심으로 자녀교육에 온갖 정성을 기울이"),
                            QStringLiteral("셨고  본 체육관 발전에 헌식적인 협조를"), QStringLiteral("아끼지 않으셨으므로 감사장을 드립니다.")};
     },
     0},
};

// Returns nullptr for any code outside the table, which is how the dojang's own kinds are told
// apart.
const BuiltIn* builtIn(const QString& code)
{
    for (const BuiltIn& kind : kBuiltIns)
        if (code == QLatin1String(kind.code))
            return &kind;
    return nullptr;
}

// The thank-you letter, which in Formatted style is addressed to the member's mother.
const QString kThanks = QStringLiteral("09");

QString motherName(Session& session, const QString& memberNumber)
{
    // LIMIT 1 picks a single row when several family entries have the relation '모'.
    Query query(session, QStringLiteral("SELECT 성명 FROM T_가족사항 WHERE 회원번호 = :회원번호 AND 관계 = '모' LIMIT 1"));
    query.setText(QStringLiteral("회원번호"), memberNumber);
    return query.scalar().toString();
}

QString masterName(Session& session)
{
    return Query(session, QStringLiteral("SELECT 관장명 FROM T_도장정보")).scalar().toString();
}

QStringList formsBody(const Request& request)
{
    // Code "02" with exam "15" gives one line of 32 spaces followed by "15"; codes "05" to "09"
    // give no body at all.
    if (const BuiltIn* kind = builtIn(request.award.code))
        return kind->formsIndent == 0 ? QStringList{} : QStringList{QString(kind->formsIndent, QLatin1Char(' ')) + request.examNumber};
    return request.award.lines;
}

QStringList formattedBody(const Request& request)
{
    // Code "05" with months "12" makes the first line "   위의 수련생은 12 개월간 개근 하였으므".
    if (const BuiltIn* kind = builtIn(request.award.code))
        return kind->body(request.examNumber, request.months);
    return request.award.lines;
}

QString formattedTitle(const Request& request)
{
    if (const BuiltIn* kind = builtIn(request.award.code))
        return QString::fromUtf8(kind->title);
    return request.award.name;
}

void addMerit(Session& session, const Request& request, const QDate& today)
{
    // "03)  우수상" is looked up as "우수상".
    const QString name = pointName(request.award.name);
    Query item(session, QStringLiteral("SELECT 벌점코드 FROM T_벌점항목 WHERE 벌점명 =:벌점명 "));
    item.setText(QStringLiteral("벌점명"), name);
    const QVariant code = item.scalar();
    // When no point item has this name, nothing is written and the award stands without a merit.
    if (!code.isValid() || code.isNull())
        return;
    Query insert(session, QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드, 비고2) "
                                         "VALUES (:회원번호, :순번, :벌점일자, :벌점코드, :비고2)"));
    insert.setText(QStringLiteral("회원번호"), request.member.number)
        .setInt(QStringLiteral("순번"), RecordRules::nextMemberSequence(session, RecordRules::MemberSequence::Points, request.member.number))
        .setDate(QStringLiteral("벌점일자"), today)
        .setText(QStringLiteral("벌점코드"), code.toString())
        .setText(QStringLiteral("비고2"), code.toString() + QStringLiteral(") ") + name);
    insert.exec();
}

}

QList<Member> activeMembers(Session& session)
{
    // A member counts as active only when both the leaving and the resting date are empty; 회원번호
    // orders members who share a name.
    Query query(session, QStringLiteral("SELECT 회원번호, 회원명 FROM T_회원 WHERE 퇴관일 IS NULL AND 휴관일 IS NULL "
                                        "ORDER BY 회원명, 회원번호"));
    query.open();
    QList<Member> members;
    for (bool more = query.first(); more; more = query.next())
        members.append({query.text(QStringLiteral("회원번호")), query.text(QStringLiteral("회원명"))});
    return members;
}

QList<Award> awards(Session& session)
{
    Query query(session, QStringLiteral("SELECT 상장코드, 상장명, 상장내용1, 상장내용2, 상장내용3, 상장내용4, 상장내용5 "
                                        "FROM T_상장목록 ORDER BY 상장코드"));
    query.open();
    QList<Award> list;
    for (bool more = query.first(); more; more = query.next()) {
        Award award{query.text(QStringLiteral("상장코드")), query.text(QStringLiteral("상장명")), {}};
        // Every Award gets exactly five lines, empty ones included, matching the five columns.
        for (int i = 1; i <= 5; ++i)
            award.lines << query.text(QStringLiteral("상장내용%1").arg(i));
        list.append(award);
    }
    return list;
}

bool isBuiltIn(const QString& code)
{
    return builtIn(code) != nullptr;
}

QStringList builtInNotice()
{
    return {QStringLiteral("본 상장에 대한 내용은"), QStringLiteral("이미 설정이 되어 있습니다."),
            QStringLiteral("내용을 수정하고자 할 경우 "), QStringLiteral("환경정의에서 상장명을 추가후"),
            QStringLiteral("현재화면에서 내용을 설정하십시요.")};
}

void storeLines(Session& session, const QString& code, const QStringList& lines)
{
    // Built-in kinds never print stored lines, so storing is skipped for them.
    if (isBuiltIn(code))
        return;
    Query update(session);
    update.add(QStringLiteral(" UPDATE T_상장목록 "))
        .add(QStringLiteral(" SET 상장내용1 = :l1, 상장내용2 = :l2, 상장내용3 = :l3, 상장내용4 = :l4, 상장내용5 = :l5 "))
        .add(QStringLiteral(" WHERE  상장코드 =:상장코드 "));
    // lines.value(i) gives an empty text past the end, so fewer than five lines clear the
    // remaining columns and lines beyond five are dropped.
    for (int i = 0; i < 5; ++i)
        update.setText(QStringLiteral("l%1").arg(i + 1), lines.value(i));
    update.setText(QStringLiteral("상장코드"), code);
    update.exec();
}

QString defaultExamNumber(Session& session)
{
    return QString::number(RecordRules::latestExamNumber(session));
}

QString dateText(const QDate& date)
{
    return QStringLiteral("%1년 %2월 %3일").arg(date.year()).arg(date.month()).arg(date.day());
}

QString pointName(const QString& awardName)
{
    const int bracket = awardName.indexOf(QLatin1Char(')'));
    // Only the first ")" splits, and the surrounding blanks are trimmed, so both ")  " and ") "
    // entries yield the bare name.
    return bracket < 0 ? awardName : awardName.mid(bracket + 1).trimmed();
}

Page compose(Session& session, const Request& request)
{
    Page page;
    // The number shown is the next one to print; record is what moves the counter on, by the
    // number actually printed.
    page.number = RecordRules::awardCertificateNumber(session);
    page.style = request.style;
    page.date = dateText(request.issueDate);
    // Only a Formatted thank-you letter goes to the mother; in Forms style it carries the member's
    // own name.
    const bool toMother = request.style == Style::Formatted && request.award.code == kThanks;
    page.name = SpacedName::spaced(toMother ? motherName(session, request.member.number) : request.member.name);
    // Pre-printed paper already carries the title, dojang and master, so those stay empty.
    if (request.style == Style::Forms) {
        page.body = formsBody(request);
        return page;
    }
    page.title = formattedTitle(request);
    page.body = formattedBody(request);
    page.dojang = DojangRecord::name(session);
    page.master = masterName(session);
    return page;
}

QVariantHash layoutValues(const Page& page)
{
    QVariantHash values{
        {QStringLiteral("번호"), QString::number(page.number)},
        {QStringLiteral("제목"), page.title},
        {QStringLiteral("성명"), page.name},
        {QStringLiteral("일자"), page.date},
        {QStringLiteral("도장명"), page.dojang},
        {QStringLiteral("관장명"), page.master},
        {QStringLiteral("형식"), page.style == Style::Formatted ? QStringLiteral("형식출력") : QStringLiteral("Forms출력")},
    };
    // The layout always receives 본문1 to 본문5; missing lines are empty, and lines beyond five are
    // not placed.
    for (int i = 0; i < 5; ++i)
        values.insert(QStringLiteral("본문%1").arg(i + 1), page.body.value(i));
    return values;
}

void record(Session& session, const Request& request, int printedNumber, const QDate& today)
{
    // Any exception before commit leaves the transaction uncommitted, and its destructor rolls it
    // back, so no award row stands without its counter step; inside a caller's save it joins that
    // save.
    Transaction transaction(session);
    Query insert(session);
    insert.add(QStringLiteral("INSERT INTO T_상장지급(회원번호,지급일자,상장코드,순번,비고,비고2) "))
        .add(QStringLiteral("VALUES (:회원번호, :지급일자, :상장코드, :순번, :비고, :비고2)"));
    insert.setText(QStringLiteral("회원번호"), request.member.number)
        .setDate(QStringLiteral("지급일자"), request.issueDate)
        .setText(QStringLiteral("상장코드"), request.award.code)
        .setInt(QStringLiteral("순번"), RecordRules::nextMemberSequence(session, RecordRules::MemberSequence::Awards, request.member.number))
        .setText(QStringLiteral("비고"), request.remark)
        .setText(QStringLiteral("비고2"), request.award.code + QStringLiteral(")  ") + request.award.name);
    insert.exec();
    RecordRules::advanceAwardCertificate(session, printedNumber);
    addMerit(session, request, today);
    transaction.commit();
}

}
