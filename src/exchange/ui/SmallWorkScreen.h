#pragma once
#include "kit/WorkScreen.h"

#include <QSize>

// The exchange screens are small windows of a fixed size, centred in the
// work area, rather than the common work-screen size in its corner.
class SmallWorkScreen : public WorkScreen {
    Q_OBJECT
public:
    SmallWorkScreen(const QSize& frameSize, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QSize frameSize_;
    bool placed_ = false;
};
