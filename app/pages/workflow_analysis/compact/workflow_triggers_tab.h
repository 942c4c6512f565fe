#pragma once

// The compact triggers tab: for each trigger statistic its figures card
// and its activity card; the actions tab: "ACTION NODES" and "DELAY NODES"
// (one open at a time) and "ALL NODE STATS", always expanded.

#include "core/lifetime.h"

#include <QWidget>

class WorkflowAnalysisController;
class QVBoxLayout;

class WorkflowTriggersTab : public QWidget {
    Q_OBJECT
public:
    explicit WorkflowTriggersTab(WorkflowAnalysisController* controller, QWidget* parent = nullptr);

private:
    void rebuild();
    WorkflowAnalysisController* m_c;
    QVBoxLayout* m_column = nullptr;
    core::Lifetime m_lifetime { this };
};

class WorkflowActionsTab : public QWidget {
    Q_OBJECT
public:
    explicit WorkflowActionsTab(WorkflowAnalysisController* controller, QWidget* parent = nullptr);
    int expandedIndex() const { return m_expanded; }

private:
    void rebuild();
    WorkflowAnalysisController* m_c;
    int m_expanded = -1;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_allNodes = nullptr; // kept across rebuilds: it keeps its own fold
    core::Lifetime m_lifetime { this };
};
