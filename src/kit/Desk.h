#pragma once
#include "kit/CurrentMember.h"
#include "kit/ScreenDoor.h"

#include <QString>

class Session;

// What every screen may ask of the program around it: the data file's
// session, the way to other screens, the member being worked on, and the
// few program-wide states a screen reads or refreshes. The main window is
// the desk; tests may stand in for it.
class Desk {
public:
    virtual ~Desk() = default;

    virtual Session& session() = 0;
    virtual ScreenDoor& opener() = 0;
    virtual CurrentMember& currentMember() = 0;

    // "KOREA" or "ENGLISH": the keyboard's conversion for the field ahead.
    virtual void SetImeMode(const QString& mode) = 0;
    // Follows every read of the file's closed month (money writes read it
    // too); ClosedMonth::kUnreadable, closing every month, when unreadable.
    virtual const QString& LastClosedMonth() const = 0;
    // After a cancellation an empty result is kept as "000000".
    virtual void refreshLastClosedMonth(bool afterCancellation = false) = 0;
    // A line in the program's status bar.
    virtual void showStatus(const QString& text) = 0;
};
