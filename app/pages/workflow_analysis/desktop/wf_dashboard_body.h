#pragma once

// The dashboard tab: "No analytics data available." without analytics;
// else the seven headline figures, the run trend of the days the server
// sent, the activity by hour with its peak, and the failing nodes.

#include "core/lifetime.h"
#include "pages/workflow_analysis/widgets/wf_controller_body.h"
#include "utils/design_tokens.h"

#include <QWidget>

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
    static QList<Tile> tiles(const TopStats& stats, qint64 nodeCount);
    // The width every tile takes in `available`.
    static int tileWidth(int available);

private:
    void rebuild() override;

    core::Lifetime m_lifetime { this };
};

// The 24 hours of the activity panel as 30 × 30 cells, 6 apart, with the
// two-digit hour under each and the scale legend under the row; hovering a
// cell tells its runs.
class WfDesktopHeatmap : public QWidget {
    Q_OBJECT
public:
    explicit WfDesktopHeatmap(const QList<HourlyHeat>& hours, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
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
