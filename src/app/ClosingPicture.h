#pragma once
#include <QWidget>

// The picture shown while the program closes.
class ClosingPicture : public QWidget {
    Q_OBJECT
public:
    explicit ClosingPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
