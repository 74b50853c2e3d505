#include "datastore/DbError.h"
#include "datastore/Query.h"
#include "datastore/Savepoint.h"
#include "datastore/Session.h"
#include "support/TestData.h"

#include <QElapsedTimer>
#include <QThread>

#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(Savepoint, UndoesItsOwnPartAndTheTransactionGoesOn)
{
    TestData data;
    EXPECT_THROW(Savepoint(data.session(), QStringLiteral("alone")), DbError);   // no transaction to be part of

    {
        Transaction transaction(data.session());
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호) VALUES ('200903001')"));
        {
            Savepoint undone(data.session(), QStringLiteral("undone"));
            data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호) VALUES ('200903002')"));
            undone.rollback();
        }
        {
            Savepoint kept(data.session(), QStringLiteral("kept"));
            data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호) VALUES ('200903003')"));
            kept.release();
        }
        {
            Savepoint left(data.session(), QStringLiteral("left"));   // left without release: undone
            data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호) VALUES ('200903004')"));
        }
        transaction.commit();
    }
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 FROM T_회원 ORDER BY 1")), (QStringList{"200903001", "200903003"}));
    EXPECT_FALSE(data.session().inTransaction());
}

// Two copies of the program saving at the same moment: each save reads the
// month's next member number and writes the member with his first payment.
// A save that finds the file busy waits its turn instead of failing, and the
// numbers it reads are still its own when it writes.
TEST(Transaction, SavesOfTwoCopiesAtOnceWaitTheirTurnAndAllLand)
{
    TestData data;
    const QString file = data.session().filePath();
    constexpr int kSavesEach = 25;
    std::mutex failuresGuard;
    QStringList failures;

    const auto copyOfTheProgram = [&](const QString& name) {
        Session session(file, name);   // made, used and closed on this thread only
        try {
            session.open();
        } catch (const DbError& error) {
            const std::lock_guard lock(failuresGuard);
            failures << name + QStringLiteral(" 열기: ") + error.message();
            return;
        }
        for (int i = 0; i < kSavesEach; ++i) {
            QElapsedTimer took;
            took.start();
            try {
                Transaction transaction(session);
                const int next = Query(session, QStringLiteral("SELECT COUNT(*) FROM T_회원 WHERE 회원번호 LIKE '200903%'"))
                                     .scalar()
                                     .toInt()
                                 + 1;
                const QString number = QStringLiteral("200903%1").arg(next, 3, 10, QLatin1Char('0'));
                QThread::msleep(2);   // the rest of the save's work
                Query(session, QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES (:no, :name)"))
                    .setText(QStringLiteral("no"), number)
                    .setText(QStringLiteral("name"), name)
                    .exec();
                Query(session, QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액) "
                                              "VALUES (:no, '200903', :n, '2009-03-05', 100000)"))
                    .setText(QStringLiteral("no"), number)
                    .setInt(QStringLiteral("n"), next)
                    .exec();
                transaction.commit();
            } catch (const DbError& error) {
                const std::lock_guard lock(failuresGuard);
                failures << QStringLiteral("%1 저장 %2 (%3 ms): %4").arg(name).arg(i).arg(took.elapsed()).arg(error.message());
            }
        }
    };
    std::thread first(copyOfTheProgram, QStringLiteral("첫째"));
    std::thread second(copyOfTheProgram, QStringLiteral("둘째"));
    first.join();
    second.join();

    EXPECT_EQ(failures, QStringList());
    EXPECT_EQ(data.count(QStringLiteral("T_회원")), 2 * kSavesEach);
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 2 * kSavesEach);   // no member without his payment
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM T_회원 WHERE 회원명 = '첫째'")).toInt(), kSavesEach);
}

}
