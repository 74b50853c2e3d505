#pragma once
#include <QWidget>

#include <functional>

class QPushButton;

namespace Kit {

// The toolbar of an editing screen. "입     력" and "수     정" put the screen
// into a mode that only "확     인" or "취     소" ends; while browsing those
// two are off and the others on. A button the screen has no use for is shown
// but stays off. The screen decides when the mode changes (a refused "확     인"
// keeps it). The screen hands the toolbar what each button does
// (`setHandlers`) and the toolbar runs it as one guarded user action.
class ModeToolbar : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Browse, Add, Change };
    enum Button { New, Edit, Delete, Query, Ok, Cancel, Close, ButtonCount };

    // What the screen does for each button. A button without a handler does
    // nothing when clicked (mark it unused to keep it off); "종     료"
    // without one closes the screen.
    struct Handlers {
        std::function<void()> add;      // "입     력"
        std::function<void()> change;   // "수     정"
        std::function<void()> remove;   // "삭     제"
        std::function<void()> lookUp;   // "조     회"
        std::function<void()> confirm;  // "확     인"
        std::function<void()> cancel;   // "취     소"
        std::function<void()> close;    // "종     료"
        std::function<void()> print;    // the button added by addPrintButton
    };

    explicit ModeToolbar(QWidget* parent);

    // Every click runs its handler inside guardedAction on `screen`;
    // "확     인" and "삭     제" name the screen's own failure message
    // (e.g. "저장 에러 입니다.") when it has one.
    void setHandlers(QWidget* screen, Handlers handlers, const QString& saveMessage = {});

    static QString caption(Button button);      // "입     력" …
    static QString objectNameOf(Button button);  // btnNew …
    QPushButton* button(Button button) const { return buttons_[button]; }

    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    bool isEditing() const { return mode_ != Mode::Browse; }
    void setUnused(Button button, bool unused = true);
    // A screen's own button (print, issue…) placed before "종     료" and
    // named for screen readers as the toolbar's own buttons are.
    QPushButton* addBeforeClose(const QString& caption, const QString& objectName);
    // The screen's print button ("인     쇄", "발     부"…), before "종     료";
    // a click runs the print handler.
    QPushButton* addPrintButton(const QString& caption, const QString& objectName);

signals:
    void clicked(Kit::ModeToolbar::Button button);

private:
    void refresh();
    void run(Button button);
    void runGuarded(const std::function<void()>& handler, const QString& failureMessage);

    QPushButton* buttons_[ButtonCount] = {};
    bool unused_[ButtonCount] = {};
    Mode mode_ = Mode::Browse;
    QWidget* screen_ = nullptr;
    Handlers handlers_;
    QString saveMessage_;
};

}
