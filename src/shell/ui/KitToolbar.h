#pragma once
#include <QWidget>

class QPushButton;

namespace Kit {

// The toolbar of an editing screen. "입     력" and "수     정" put the screen
// into a mode that only "확     인" or "취     소" ends; while browsing those
// two are off and the others on. A button the screen has no use for is shown
// but stays off. The screen decides when the mode changes (a refused "확     인"
// keeps it), so the toolbar only reports clicks.
class ModeToolbar : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Browse, Add, Change };
    enum Button { New, Edit, Delete, Query, Ok, Cancel, Close, ButtonCount };

    explicit ModeToolbar(QWidget* parent);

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

signals:
    void clicked(Kit::ModeToolbar::Button button);

private:
    void refresh();

    QPushButton* buttons_[ButtonCount] = {};
    bool unused_[ButtonCount] = {};
    Mode mode_ = Mode::Browse;
};

}
