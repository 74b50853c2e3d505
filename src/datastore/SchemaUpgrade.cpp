#include "datastore/SchemaUpgrade.h"

#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "datastore/SqlScript.h"
#include "datastore/TableColumns.h"

#include <QtGlobal>

#include <algorithm>

static void initSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

namespace SchemaUpgrade {
namespace {

void memberStore(Session& session)
{
    SqlScript::runResource(session, QStringLiteral(":/schema/v1_member_tables.sql"));
    PrintTable::ensure(session);
    SqlScript::runResource(session, QStringLiteral(":/schema/v1_delivered_rows.sql"));
}

void moneyStore(Session& session)
{
    SqlScript::runResource(session, QStringLiteral(":/schema/v2_money_tables.sql"));
}

void recordStore(Session& session)
{
    SqlScript::runResource(session, QStringLiteral(":/schema/v3_record_tables.sql"));
    SqlScript::runResource(session, QStringLiteral(":/schema/v3_record_rows.sql"));
}

void lookupIndexes(Session& session)
{
    SqlScript::runResource(session, QStringLiteral(":/schema/v4_lookup_indexes.sql"));
}

void fitnessStore(Session& session)
{
    SqlScript::runResource(session, QStringLiteral(":/schema/v5_fitness_tables.sql"));
    SqlScript::runResource(session, QStringLiteral(":/schema/v5_fitness_rows.sql"));
}

void cashBookStore(Session& session)
{
    SqlScript::runResource(session, QStringLiteral(":/schema/v6_cash_book_tables.sql"));
}

// The grade a member held before a dojang exam, written with each result so
// that listing the exam again never raises him twice; rows written before
// it keep NULL and are read by their average.
void examPreviousGrade(Session& session)
{
    TableColumns::addMissing(session, QStringLiteral("T_심사"), {QStringLiteral("전급품코드 VARCHAR(2)")});
    SqlScript::runResource(session, QStringLiteral(":/schema/v13_exam_indexes.sql"));
}

void awardNames(Session& session)
{
    SqlScript::runResource(session, QStringLiteral(":/schema/v14_award_names.sql"));
}

void paymentNoticeIndex(Session& session)
{
    SqlScript::runResource(session, QStringLiteral(":/schema/v16_payment_notice_index.sql"));
}

void awardNumberStart(Session& session)
{
    SqlScript::runResource(session, QStringLiteral(":/schema/v17_award_number_start.sql"));
}

// `Print` has one definition (PrintTable), not one per step: whichever
// version of the program widens it, every file gets the new columns when it
// is next opened, whatever step it stood at.
void completePrintTable(Session& session)
{
    const QStringList present = TableColumns::columns(session, QStringLiteral("Print"));
    const QStringList wanted = PrintTable::columnNames();
    if (std::all_of(wanted.begin(), wanted.end(), [&](const QString& name) { return present.contains(name, Qt::CaseInsensitive); }))
        return;
    Transaction transaction(session);
    PrintTable::ensure(session);
    transaction.commit();
}

void setVersion(Session& session, int version)
{
    // PRAGMA takes no bound values; the number is the program's own.
    Query(session, QStringLiteral("PRAGMA user_version = %1").arg(version)).exec();
}

}

const QList<Step>& steps()
{
    static const QList<Step> list{
        {1, memberStore},
        {2, moneyStore},
        {3, recordStore},
        {4, lookupIndexes},
        {5, fitnessStore},
        {6, cashBookStore},
        {13, examPreviousGrade},
        {14, awardNames},
        {16, paymentNoticeIndex},
        {17, awardNumberStart},
    };
    return list;
}

int latestVersion()
{
    return steps().isEmpty() ? 0 : steps().last().version;
}

int currentVersion(Session& session)
{
    return Query(session, QStringLiteral("PRAGMA user_version")).scalar().toInt();
}

int applicationId(Session& session)
{
    return Query(session, QStringLiteral("PRAGMA application_id")).scalar().toInt();
}

void run(Session& session)
{
    run(session, steps());
}

void run(Session& session, const QList<Step>& list)
{
    initSchemaResources();
    const int from = currentVersion(session);
    for (const Step& step : list) {
        if (step.version <= from)
            continue;
        Transaction transaction(session);
        step.apply(session);
        setVersion(session, step.version);
        transaction.commit();
    }
    completePrintTable(session);
    if (applicationId(session) != kApplicationId)
        Query(session, QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId)).exec();
}

}
