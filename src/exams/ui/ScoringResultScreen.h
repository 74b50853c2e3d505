#pragma once
#include "kit/WorkScreen.h"

#include <QDate>

class QLabel;
class Desk;

// "승급채점 결과": prints the scoring result list of one dojang exam. The
// exam screen hands over its promotion date and exam number when it opens
// this one, so closing the exam screen first changes nothing.
class ScoringResultScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit ScoringResultScreen(Desk& desk, QWidget* parent = nullptr);
    void receive(const QVariantMap& arguments) override;

private:
    void print(bool preview);

    Desk& desk_;
    QDate date_;
    int examNumber_ = 0;
    QLabel* exam_ = nullptr;
};
