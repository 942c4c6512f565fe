#pragma once

// The dashboard tab: "No analytics data available." without analytics;
// else the seven headline figures, the run trend of the days the server
// sent, the activity by hour with its peak, and the failing nodes.

#include "core/lifetime.h"
#include "models/workflow/workflow_analytics_model.h"
#include "pages/workflow_analysis/widgets/wf_controller_body.h"
#include "utils/design_tokens.h"

#include <QWidget>

#include <optional>

class WorkflowAnalysisController;
class QVBoxLayout;
struct TopStats;
struct HourlyHeat;

class WfDashboardBody : public WfControllerBody {
    Q_OBJECT
public:
    explicit WfDashboardBody(WorkflowAnalysisController* controller, QWidget* parent = nullptr);

    struct Tile {
        QString caption;
        QString value;
        QString note; // under the value
        tokens::Colour accent;
    };
    // The seven tiles, in order.
    static QList<Tile> tiles(const TopStats& stats, std::optional<qint64> nodeCount);
    // The width every tile takes in `available`.
    static int tileWidth(int available);

private:
    // What the body was built from: the analytics held (the same list, kept
    // here so its storage is not another's), else whether they are awaited
    // and why they failed.
    struct Shown {
        QList<WorkflowAnalyticsModel> analytics;
        bool loading = false;
        QString error;
        bool operator==(const Shown& o) const
        {
            return analytics.constData() == o.analytics.constData() && analytics.size() == o.analytics.size()
                && loading == o.loading && error == o.error;
        }
    };

    void rebuild() override;

    std::optional<Shown> m_shown;
    core::Lifetime m_lifetime { this };
};

// The 24 hours of the activity panel as 30 × 30 cells, 6 apart, with the
// two-digit hour under each and the scale legend under the row; hovering a
// cell tells its runs. A panel narrower than the row takes from the gaps,
// then from the cells' width, so the day fits it; only a row at its
// narrowest scrolls.
class WfDesktopHeatmap : public QWidget {
    Q_OBJECT
public:
    explicit WfDesktopHeatmap(const QList<HourlyHeat>& hours, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The cell's shade 0..4 and its hover text ("09:00 — 4 runs").
    int levelOf(int hour) const;
    QString tooltipOf(int hour) const;
    QRect cellRect(int hour) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    qint64 m_counts[24] = {};
    qint64 m_max = 0;
};
