#pragma once

// The dashboard tab: "No analytics data available." without analytics;
// else the seven headline figures, the 30-day run trend, the activity by
// hour and the failing nodes.

#include "core/lifetime.h"

#include <QWidget>

class WorkflowAnalysisController;
class QVBoxLayout;
struct TopStats;

class WfDashboardBody : public QWidget {
    Q_OBJECT
public:
    explicit WfDashboardBody(WorkflowAnalysisController* controller, QWidget* parent = nullptr);

    struct Tile {
        QString caption;
        QString value;
        QString note; // under the value; may be empty
    };
    // The seven tiles, in order.
    static QList<Tile> tiles(const TopStats& stats, qint64 nodeCount);

private:
    void rebuild();

    WorkflowAnalysisController* m_c;
    QVBoxLayout* m_column = nullptr;
    core::Lifetime m_lifetime { this };
};
