#pragma once
#include <QVariantMap>
#include <QWidget>

// What the shell asks of a screen it opens. Multi-page screens override the
// page calls; pages count from 1 in the order the screen shows them. A screen
// opened by another one with values (a member number, a date) receives them
// before its page is chosen and loaded, whether it was open already or not.
class WorkScreen : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void selectPage(int page) { Q_UNUSED(page); }    // selects, without loading
    virtual void loadPage() {}                              // the page-change handling
    virtual void setFirstButtonCaption(const QString& caption) { Q_UNUSED(caption); }
    virtual void receive(const QVariantMap& arguments) { Q_UNUSED(arguments); }
    // The screen came to the front in the work area (by the user or by an
    // opening): the place to read shared values such as the current member.
    virtual void activated() {}
};
