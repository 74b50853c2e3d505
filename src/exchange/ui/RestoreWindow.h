#pragma once
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The restore program's one window: the user picks a kept copy, sees when it
// was kept and how many members it holds, confirms, and is told the outcome.
class RestoreWindow : public QWidget {
    Q_OBJECT
public:
    explicit RestoreWindow(QWidget* parent = nullptr);

    // Tests answer the open dialog; an empty chooser restores it.
    using CopyChooser = std::function<QString(QWidget* parent, const QString& folder)>;
    static void setCopyChooser(CopyChooser chooser);

private:
    void chooseCopy();
    void restoreCopy();
    void showFacts(const QString& copy);

    QLabel* lblFile = nullptr;
    QLabel* lblKeptAt = nullptr;
    QLabel* lblMembers = nullptr;
    QPushButton* btnRestore = nullptr;
    QString copy_;
};
