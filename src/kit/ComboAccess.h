#pragma once
#include <QAccessibleWidget>

class QComboBox;

namespace Kit {

// How assistive tools see a kit drop-down. Qt's own combo box interface
// offers no way to choose an item from outside (its list has no working
// selection and its items' actions do not commit), so a screen reader or a
// test driver could read the choice but never make it. This interface also
// exposes the choice as editable text: writing an item's text chooses that
// item exactly as a click would, and any other text is refused.
class ComboAccess : public QAccessibleWidget,
                    public QAccessibleTextInterface,
                    public QAccessibleEditableTextInterface {
public:
    explicit ComboAccess(QComboBox* combo);

    // Makes every kit drop-down answer through this interface; safe to call often.
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // text
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // editable text
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QComboBox* combo() const;
    QString shown() const;
    void choose(const QString& itemText);
};

}
