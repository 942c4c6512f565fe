#pragma once

// The inspector's panel for the chosen node: its header, the key figures
// ("Executions", "Success", "Failure", "Skipped", "Avg Duration"), the
// sub-tabs "Errors", "Recent Runs" and "Configuration", and the chosen
// sub-tab's body.

#include "models/workflow/workflow_analytics_model.h"
#include "models/workflow/workflow_detail_model.h"
#include "utils/design_tokens.h"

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

    // A recent run's row: the node's step error, else the run's event, else
    // its error, else "—"; and the node's step status, else the run's.
    static QString runDetail(const RecentRun& run, const NodeStat& node);
    static QString runStatus(const RecentRun& run, const NodeStat& node);
    // The run badge by the lower-cased status.
    struct Badge {
        QString label;
        tokens::Colour text;
        tokens::Colour ground;
    };
    static Badge runBadge(const QString& status);
    // "1 failure", "3 failures".
    static QString failures(qint64 count);
    // The configuration's sections, in order, each a title and its rows.
    struct CfgSection {
        QString title;
        QList<std::pair<QString, QString>> rows;
    };
    static QList<CfgSection> configSections(const std::optional<WorkflowNode>& config, const NodeStat& node);
};
