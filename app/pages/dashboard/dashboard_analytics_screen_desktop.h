#pragma once

// The analytics page of the desktop shell, pushed by the dashboard's "Daily
// Analytics": the period chips, the organisation's figures for the period
// and the leaderboard of users with its search, ranking key and paging. It
// shows its controller's state and asks it for everything; the controller
// is the page's own (its binding registers it with the page, and it goes
// with the page). A role that may not see the dashboard gets no controller,
// and the page says so in place of the figures.

#include <QWidget>

#include <memory>

class DashboardAnalyticsController;

class DashboardAnalyticsScreenDesktop : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchDebounceMs = 400;

    explicit DashboardAnalyticsScreenDesktop(DashboardAnalyticsController* controller, QWidget* parent = nullptr);
    ~DashboardAnalyticsScreenDesktop() override;

    DashboardAnalyticsController* controller() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
