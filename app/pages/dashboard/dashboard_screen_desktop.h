#pragma once

// The "dashboard" home tab of the desktop shell: the greeting and the date
// filter, the four counters, the deal funnel, the contact sources, the
// quick actions, the team summary and the recent tasks. Every figure is
// the dashboard controller's; the page keeps none of its own.

#include "core/lifetime.h"

#include <QWidget>

class DashboardController;
class DashboardDateFilterButton;
class QLabel;

class DashboardScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit DashboardScreenDesktop(QWidget* parent = nullptr);

    DashboardController* controller() const { return m_controller; }
    DashboardDateFilterButton* dateFilter() const { return m_filter; }
    QLabel* greetingLabel() const { return m_greeting; }

    // The header's greeting for the hour and the signed-in user.
    void refreshGreeting();

private:
    DashboardController* m_controller = nullptr;
    DashboardDateFilterButton* m_filter = nullptr;
    QLabel* m_greeting = nullptr;
    QLabel* m_name = nullptr;
    core::Lifetime m_lifetime { this };
};

QWidget* createDashboardScreenDesktop(QWidget* parent = nullptr);
