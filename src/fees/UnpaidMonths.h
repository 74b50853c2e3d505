#pragma once
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

class Session;

// The fee months a member owes: every month after his joining month (the
// joining month itself is paid at enrolment) for which no payment row
// exists. A row of amount 0 (waived or settled) counts as paid. One rule for
// the fee register, the payment status, the receipts and the absence lists.
namespace UnpaidMonths {

// The register proposes from the month after joining; the status lists and
// notices also report a joining month that has no payment row.
enum class JoiningMonth { PaidAtEnrolment, Owed };

// The months from `from` to `to` ("yyyymm", both included, ascending) that
// are owed, given the fee months already paid.
QStringList among(const QDate& joined, const QSet<QString>& paid, const QString& from, const QString& to,
                  JoiningMonth joining = JoiningMonth::PaidAtEnrolment);
// The same, reading the member's payments of the period.
QStringList of(Session& session, const QString& memberNumber, const QDate& joined, const QString& from, const QString& to);

}
