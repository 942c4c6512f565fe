#pragma once

// The compact task list ("/tasks"): the app bar with selection mode and "+",
// the four status tabs ("All", "Todo", "In-Progress", "Completed") and one
// TaskTabContent per tab, all over the one TaskController. The tab shown is
// remembered in the home controller when there is one.

#include <QWidget>

#include <memory>

class QAbstractButton;
class TabController;
class TaskController;
class TaskTabContent;

class TaskScreen : public QWidget {
    Q_OBJECT
public:
    explicit TaskScreen(QWidget* parent = nullptr);
    ~TaskScreen() override;

    static QStringList tabLabels();
    static QStringList tabStatuses();

    TaskController* controller() const;
    TabController* tabController() const;
    TaskTabContent* currentTab() const;
    QAbstractButton* selectModeButton() const;
    QAbstractButton* addButton() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
