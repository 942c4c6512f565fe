#pragma once

// The inspector's panel for the chosen node: its header, the key figures
// ("Executions", "Success", "Failure", "Skipped", "Avg Duration"), the
// sub-tabs "Errors", "Recent Runs" and "Configuration", and the chosen
// sub-tab's body.

#include "models/workflow/workflow_analytics_model.h"
#include "models/workflow/workflow_detail_model.h"

#include <QWidget>

#include <functional>
#include <optional>

enum class WfInspSubTab { errors, recentRuns, configuration };

class WfInspPanel : public QWidget {
    Q_OBJECT
public:
    WfInspPanel(const WorkflowAnalyticsModel& analytics, const std::optional<WorkflowDetailModel>& detail,
        const NodeStat& node, WfInspSubTab subTab, std::function<void(WfInspSubTab)> onSubTab,
        QWidget* parent = nullptr);

    // What each sub-tab is given.
    static QList<FailedNode> errorsOf(const WorkflowAnalyticsModel& analytics, const NodeStat& node);
    static QList<RecentRun> runsOf(const WorkflowAnalyticsModel& analytics, const NodeStat& node);
    static std::optional<WorkflowNode> configurationOf(
        const std::optional<WorkflowDetailModel>& detail, const NodeStat& node);
};
