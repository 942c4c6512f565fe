#pragma once

// The compact triggers tab: for each trigger statistic its figures card
// and its activity card; the actions tab: "ACTION NODES" and "DELAY NODES"
// (one open at a time) and "ALL NODE STATS", always expanded.

#include "core/lifetime.h"
#include "pages/workflow_analysis/widgets/wf_controller_body.h"

#include <QWidget>

class WorkflowAnalysisController;
class QVBoxLayout;

class WorkflowTriggersTab : public WfControllerBody {
    Q_OBJECT
public:
    explicit WorkflowTriggersTab(WorkflowAnalysisController* controller, QWidget* parent = nullptr);

private:
    void rebuild() override;
    core::Lifetime m_lifetime { this };
};

class WorkflowActionsTab : public WfControllerBody {
    Q_OBJECT
public:
    explicit WorkflowActionsTab(WorkflowAnalysisController* controller, QWidget* parent = nullptr);
    int expandedIndex() const { return m_expanded; }

private:
    void rebuild() override;
    int m_expanded = -1;
    QWidget* m_allNodes = nullptr; // kept across rebuilds: it keeps its own fold
    core::Lifetime m_lifetime { this };
};
