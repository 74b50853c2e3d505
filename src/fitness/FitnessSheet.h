#pragma once
#include "fitness/FitnessTests.h"

#include <QDate>
#include <QStringList>

class Session;

// The two uses of the fitness table printout, told apart by f40: the results
// of the tests listed on the screen, and a blank sheet to write a test day's
// values on. Rows carry no seqno and are read in the order written; the last
// row has f05 "zzzzzzzz", after every division code.
namespace FitnessSheet {

inline const QString kTemplate = QStringLiteral("cheryuk.rpt");
inline const QString kResultsTitle = QStringLiteral("체력 측정결과표");
inline const QString kBlankTitle = QStringLiteral("체력 측정표");

// `divisionCaption` is what the division choice prints (DivisionSelector::caption).
void writeResults(Session& session, const QList<FitnessTests::Row>& rows, const QString& divisionCaption);
void writeBlank(Session& session, const QList<FitnessTests::Row>& rows, const QString& divisionCaption, const QDate& date);

}
