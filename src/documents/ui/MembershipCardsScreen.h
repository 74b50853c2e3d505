#pragma once
#include <QWidget>

class QRadioButton;
class Desk;

namespace Kit {
class ChoiceCombo;
class CodeCombo;
}

// The membership card window: with a member picked, his card on the
// built-in layout; without one, the sheets of every member of the division.
class MembershipCardsScreen : public QWidget {
    Q_OBJECT
public:
    explicit MembershipCardsScreen(Desk& desk, QWidget* parent = nullptr);

public slots:
    void btnPreviewClick();
    void btnPrintClick();

private:
    void fillNames();
    QString divisionCode() const;
    void printTo(int destination);

    Desk& desk_;
    Kit::ChoiceCombo* cboDivision_ = nullptr;
    Kit::CodeCombo* cboName_ = nullptr;
    QRadioButton* rbFormatted_ = nullptr;
};
