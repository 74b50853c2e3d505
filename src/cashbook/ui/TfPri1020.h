#pragma once
#include <QDate>
#include <QDialog>

class QLabel;
class TfMain;

// The print window of the daily settlement sheet: it stays on top of the
// cash book and prints the built-in layout of the same name for its day,
// to the preview ("미리 보기") or the printer ("  프 린 트").
class TfPri1020 : public QDialog {
    Q_OBJECT
public:
    // Opens the one window (or brings it to the front, normal size) for the day.
    static TfPri1020* showFor(TfMain& mainWindow, const QDate& day);
    QDate day() const { return day_; }

private:
    TfPri1020(TfMain& mainWindow, QWidget* parent);
    void setDay(const QDate& day);
    void run(int destination);

    TfMain& mainWindow_;
    QDate day_;
    QLabel* lblDay_;
};
