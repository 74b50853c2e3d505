/*
 * Reads and writes one text column of the home letter table, chosen by letter kind. store makes
 * sure a row exists before it updates, and both steps run inside one transaction.
 */
#include "documents/HomeLetters.h"

#include "datastore/Query.h"
#include "datastore/Session.h"

namespace HomeLetters {
namespace {

// Column names are the program's own constants, never typed text.
QString column(Kind kind)
{
    // The first four kinds return from the switch. FitnessEvaluation breaks out to the return
    // after it, and that return also covers any value outside the enum.
    switch (kind) {
    case Kind::Personal:
        return QStringLiteral("개인");
    case Kind::Everyone:
        return QStringLiteral("단체");
    case Kind::Exam:
        return QStringLiteral("심사");
    case Kind::ExamApplication:
        return QStringLiteral("심사신청서내용");
    case Kind::FitnessEvaluation:
        break;
    }
    return QStringLiteral("체력측정평가");
}

}

QString read(Session& session, Kind kind)
{
    // The column name is spliced into the SQL text, which is why it comes only from the switch
    // above. LIMIT 1 reads the first row.
    Query query(session, QStringLiteral("SELECT %1 FROM T_가정통신문 LIMIT 1").arg(column(kind)));
    return query.scalar().toString();
}

void store(Session& session, Kind kind, const QString& text)
{
    Transaction transaction(session);
    // On an empty table, a row with 개인 set to NULL is inserted so the UPDATE has something to
    // change. The UPDATE has no WHERE and writes every row.
    if (!Query(session, QStringLiteral("SELECT COUNT(*) FROM T_가정통신문")).scalar().toInt())
        Query(session, QStringLiteral("INSERT INTO T_가정통신문 (개인) VALUES (NULL)")).exec();
    Query update(session, QStringLiteral("UPDATE T_가정통신문 SET %1 = :text").arg(column(kind)));
    update.setText(QStringLiteral("text"), text);
    update.exec();
    transaction.commit();
}

}
