#pragma once
#include <QDate>
#include <QDialog>

class QLabel;
class Desk;

// The print window of the daily settlement sheet: it stays on top of the
// cash book and prints the built-in layout of the same name for its day,
// to the preview ("미리 보기") or the printer ("  프 린 트").
class DailySettlementScreen : public QDialog {
    Q_OBJECT
public:
    // Opens the one window (or brings it to the front, normal size) for the day.
    static DailySettlementScreen* showFor(Desk& desk, QWidget* owner, const QDate& day);
    QDate day() const { return day_; }

private:
    DailySettlementScreen(Desk& desk, QWidget* parent);
    void setDay(const QDate& day);
    void run(int destination);

    Desk& desk_;
    QDate day_;
    QLabel* lblDay_;
};
