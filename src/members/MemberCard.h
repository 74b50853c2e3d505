#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

class CachedTable;
class CardSets;
class Session;

// The personal card's rules for one member: the list it steps through,
// reading the member, the checks of "수     정" and "확     인", and the
// save of the member row with the card's flagged sets.
namespace MemberCard {

inline const QString kStepCaption = QStringLiteral("자료 확인");

// The members that have not left (resting ones included), by name; the name
// drop-down and the previous/next arrows go through it.
class MemberList {
public:
    struct Member {
        QString number;
        QString name;
    };
    struct Step {
        QString number;    // the member stepped to, "" at either end
        QString refusal;   // "자료의 끝입니다." / "자료의 처음입니다."
    };

    void load(Session& session);
    const QList<Member>& members() const { return members_; }
    int position() const { return position_; }
    // A fresh load stands before the first member.
    // Points at the member when he is listed; otherwise the position stays.
    bool locate(const QString& number);
    Step next();
    Step previous();

private:
    Step moveTo(int position, const QString& refusal);

    QList<Member> members_;
    int position_ = -1;
};

struct Member {
    QVariantMap row;       // the T_회원 row as stored
    QString postalText;    // "우편번호)동" with the code's first 동, the code alone when unlisted
    QString number() const { return row.value(QStringLiteral("회원번호")).toString(); }
    bool isResting() const;
};
// The member alone: a postal code with several 동 gives him once.
std::optional<Member> load(Session& session, const QString& number);

// Why "수     정" is refused for what the card shows ("" when it may start).
QString editRefusal(const std::optional<Member>& shown);

// The columns of T_회원 the card edits and writes back.
const QStringList& detailColumns();

struct Refusal {
    QString message;
    QString column;   // the field to focus
    bool refused() const { return !message.isEmpty(); }
};
inline const QString kCheckCaption = QStringLiteral("확인");
// The checks of "확     인" on the typed details (dates as "YYYY-MM-DD").
Refusal check(const QVariantMap& details);

// The member row (keyed by its number) and every flagged set, in the sets'
// order, in one transaction. On failure nothing is written and every edit
// stays in the working copies, so the edit can be saved again; the flags are
// cleared only after the commit. Throws DbError.
void save(Session& session, const QString& number, const QVariantMap& details, CardSets& sets);

// The family rows of the card: read by member, written by (회원번호, 순번).
void readFamily(Session& session, CachedTable& family, const QString& number);
std::unique_ptr<CachedTable> familyTable(Session& session);

}
