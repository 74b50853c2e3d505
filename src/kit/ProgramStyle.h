#pragma once
#include <QProxyStyle>

// The program-wide look and formats, set once by the main window:
// - every date editor shows "yyyy-MM-dd" and every time editor "HH:mm:ss"
//   unless the screen chose a format of its own (a month field);
// - calendars head their page "2009년 1월", year first;
// - a maximized child window keeps its frame inside the work area, so the
//   main window's menu bar and caption never take over its buttons and title;
// - F10 and Alt reach the menu bar, and the keyboard can rest on a disabled
//   menu entry (the status bar then says it is not ready).
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    static void install();   // once per application; later calls keep the installed one

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
};
