#pragma once

// The phone-width team performance list (route "/team-performance"): one
// card per member with leads, win rate and won deals; a name search, pull
// to refresh and load-more over the dashboard's team pages.

#include <QWidget>

#include <memory>

class TeamPerformanceController;

class TeamPerformanceScreen : public QWidget {
    Q_OBJECT
public:
    explicit TeamPerformanceScreen(TeamPerformanceController* controller, QWidget* parent = nullptr);
    ~TeamPerformanceScreen() override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
