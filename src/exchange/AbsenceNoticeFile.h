#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class Session;

// The absence notice ("결석통보"): for each listed member with an e-mail
// address, his absences of the period with their reasons and remarks.
namespace AbsenceNoticeFile {

// `listed` are the member numbers of the attendance list in list order (a
// member listed on several rows is written once, where first listed; ticks
// are not consulted). Returns the path written, or nothing when no listed
// member has an e-mail address: then no file is touched and the screen
// shows NoticeMessages::kNobodyHasEmail. A member without absences between
// `from` and `to` (both included) gets no record.
std::optional<QString> write(Session& session, const QStringList& listed, const QDate& from, const QDate& to);

}
