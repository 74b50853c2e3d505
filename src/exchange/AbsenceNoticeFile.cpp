/*
 * Builds the absence notice file from two inputs: the listed members who have an e-mail address,
 * and every absence in the period. recipients and absences each run one forward-only query and
 * return hashes keyed by member number. write joins the two hashes, adds one NoticeRecord per
 * member found in both, in list order, and returns the path from NoticeFile. When no listed member
 * has an e-mail address, nothing is written.
 */
#include "exchange/AbsenceNoticeFile.h"

#include "datastore/Query.h"
#include "exchange/NoticeFile.h"

#include <QHash>
#include <QSet>

namespace AbsenceNoticeFile {
namespace {

// Separator of 47 hyphens and a space, written above and below the absence lines.
const QString kRule47 = NoticeText::hyphens(47) + QLatin1Char(' ');

struct Recipient {
    QString email;
    QString name;
    QString mobile;
};

struct Absence {
    QString date;
    QString reason;
    QString remark;
};

// Reads every member with a nonblank e-mail address and filters by `wanted` in C++, so the
// statement takes no parameter list however many members are listed.
QHash<QString, Recipient> recipients(Session& session, const QSet<QString>& wanted)
{
    Query query(session, QStringLiteral("SELECT 회원번호, 이메일, 회원명, 핸드폰번호 FROM T_회원 "
                                        "WHERE TRIM(COALESCE(이메일, '')) <> ''"));
    query.setForwardOnly(true);
    query.open();
    QHash<QString, Recipient> found;
    for (bool more = query.first(); more; more = query.next()) {
        const QString number = query.text(QStringLiteral("회원번호"));
        if (wanted.contains(number))
            found.insert(number, {query.text(QStringLiteral("이메일")), query.text(QStringLiteral("회원명")),
                                  query.text(QStringLiteral("핸드폰번호"))});
    }
    return found;
}

// The LEFT JOIN keeps absences whose reason code has no T_결석사유 row. Ordering by member and then
// date puts each member's list in date order.
QHash<QString, QList<Absence>> absences(Session& session, const QDate& from, const QDate& to)
{
    Query query(session, QStringLiteral("SELECT a.회원번호, a.결석일자, r.결석사유, a.비고 FROM T_결석 a "
                                        "LEFT JOIN T_결석사유 r ON r.결석사유코드 = a.결석사유코드 "
                                        "WHERE a.결석일자 BETWEEN :from AND :to ORDER BY a.회원번호, a.결석일자"));
    query.setDate(QStringLiteral("from"), from).setDate(QStringLiteral("to"), to);
    query.setForwardOnly(true);
    query.open();
    QHash<QString, QList<Absence>> byMember;
    for (bool more = query.first(); more; more = query.next())
        byMember[query.text(QStringLiteral("회원번호"))].append(
            {query.text(QStringLiteral("결석일자")), query.text(QStringLiteral("결석사유")), query.text(QStringLiteral("비고"))});
    return byMember;
}

// The first absence carries the "*.결석일 : " label and " / " before the reason. Later absences start
// with twelve non-breaking spaces and ":", so their dates line up under the first, and use "/" as
// the separator.
NoticeRecord record(const Recipient& recipient, const QList<Absence>& absences)
{
    NoticeRecord out;
    out.line(NoticeText::value(recipient.email.trimmed()))
        .line(kRule47)
        .line(QStringLiteral("*.수련생 : ") + NoticeText::value(recipient.name));
    bool first = true;
    for (const Absence& absence : absences) {
        out.text(first ? QStringLiteral("*.결석일 : ") + NoticeText::value(absence.date) + QStringLiteral(" / ")
                       : QStringLiteral("&nbsp;").repeated(12) + QStringLiteral(":&nbsp;") + NoticeText::value(absence.date)
                             + QLatin1Char('/'));
        out.text(NoticeText::value(absence.reason));
        // Every absence line is ended here; " / " and the remark are added only when the remark is
        // not blank.
        out.line(absence.remark.trimmed().isEmpty() ? QString() : QStringLiteral(" / ") + NoticeText::value(absence.remark));
        first = false;
    }
    // The mobile number closes the record as text with no line end.
    out.line(kRule47)
        .line(QStringLiteral("*.위와 같이 결석이 있었습니다. 참고하시기 바랍니다."))
        .line(kRule47)
        .text(NoticeText::value(recipient.mobile));
    return out;
}

}

// Returns before the absence query is run when no listed member has an e-mail address.
std::optional<QString> write(Session& session, const QStringList& listed, const QDate& from, const QDate& to)
{
    const QSet<QString> wanted(listed.cbegin(), listed.cend());
    const QHash<QString, Recipient> withEmail = recipients(session, wanted);
    if (withEmail.isEmpty())
        return std::nullopt;
    const QHash<QString, QList<Absence>> byMember = absences(session, from, to);
    NoticeFile file(NoticeKind::Absence);
    QSet<QString> written;
    // Walking `listed`, not the hashes, keeps list order. For example, listed A, B, A where B has
    // no e-mail gives a single record for A, because the second A is already in `written`.
    for (const QString& number : listed) {
        const auto recipient = withEmail.constFind(number);
        const auto found = byMember.constFind(number);
        if (recipient == withEmail.constEnd() || found == byMember.constEnd() || written.contains(number))
            continue;
        written.insert(number);
        file.add(record(*recipient, *found));
    }
    return file.write();
}

}
