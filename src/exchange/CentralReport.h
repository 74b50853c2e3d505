#pragma once
#include <QByteArray>
#include <QString>

class Session;

// The central report file for the head office: today's headcounts with the
// dojang totals, the yearly tally, the leaving, rest and joining logs with
// their reason codes, in fixed-width lines without separators.
namespace CentralReport {

// 분석자료/<first four bytes of the dojang's name>_<owner's name>_분석자료.txt,
// both names without blanks.
QString path(Session& session);
QByteArray contents(Session& session);   // CP949 lines ended by CR LF
// Writes the file (replacing an earlier one); returns its path.
QString write(Session& session);

}
