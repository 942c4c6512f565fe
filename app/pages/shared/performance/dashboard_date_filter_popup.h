#pragma once

// The dashboard's date filter: the header button showing the filter's
// label (blue while a filter is active, with "Reset" beside it) and the
// popup under it with its weekly, monthly, annual and custom views. Apply
// hands the chosen filter to the dashboard controller, which reloads every
// section; the team pages open the same popup on the same filter.

#include "common_widgets/desktop_base/dt_button_base.h"
#include "core/lifetime.h"
#include "models/dashboard/dashboard_date_filter.h"

#include <QWidget>

#include <functional>
#include <optional>

class DashboardController;
class QLabel;
class QVBoxLayout;

// The popups' painted choices: pills, mode entries, step buttons and date
// fields; text (after an optional Material icon) on a rounded box.
class DashboardFilterFace : public DtButtonBase {
    Q_OBJECT
public:
    struct Look {
        QColor fill = Qt::white;
        QColor border = Qt::transparent;
        QColor text;
        int weight = 500;
        int px = 13;
        QString icon;
        int iconPx = 14;
        QColor iconColour;
        Qt::Alignment align = Qt::AlignCenter;
        int radius = 6;
    };
    DashboardFilterFace(QString text, Look look, QSize size, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Look m_look;
};

// A date under its caption ("From"), "Select date" while none; a click
// runs `onTap` (which opens the date picker). The box is named `name`.
QWidget* dashboardDateField(const QString& label, const std::optional<QDate>& day, std::function<void()> onTap,
    const QString& name, QWidget* parent);

class DashboardDateFilterPopup : public QWidget {
    Q_OBJECT
public:
    DashboardDateFilterPopup(const DashboardDateFilter& inForce, std::function<void(DashboardDateFilter)> onApply,
        std::function<void()> onClose, QWidget* parent = nullptr);

    dashboard_periods::Mode mode() const { return m_mode; }
    QDate cursor() const { return m_cursor; }
    std::optional<dashboard_periods::Period> selected() const { return m_selected; }
    bool canApply() const;
    QSize sizeHint() const override;

    void switchMode(dashboard_periods::Mode mode);
    void stepCursor(int step);

private:
    void rebuild();
    void apply();

    std::function<void(DashboardDateFilter)> m_onApply;
    std::function<void()> m_onClose;
    dashboard_periods::Mode m_mode;
    QDate m_cursor;
    std::optional<dashboard_periods::Period> m_selected;
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    QWidget* m_sidebar = nullptr;
    QWidget* m_content = nullptr;
    DtButtonBase* m_apply = nullptr;
    core::Lifetime m_lifetime { this };
};

// The button and, while a filter is active, "Reset".
class DashboardDateFilterButton : public QWidget {
    Q_OBJECT
public:
    explicit DashboardDateFilterButton(DashboardController* controller, QWidget* parent = nullptr);

    // Opens the popup under the button; nullptr without an overlay host.
    DashboardDateFilterPopup* openPopup();
    QWidget* filterButton() const { return m_button; }
    QWidget* resetButton() const { return m_reset; }
    bool isOpen() const { return m_open; }

private:
    DashboardController* m_controller;
    QWidget* m_button = nullptr;
    QWidget* m_reset = nullptr;
    bool m_open = false;
    core::Lifetime m_lifetime { this };
};
