#pragma once

// The inspector tab: the node list (280 wide) and the chosen node's panel.
// The first node is chosen until the user picks one; a pick returns the
// panel to Errors.

#include "core/lifetime.h"
#include "pages/workflow_analysis/desktop/wf_insp_panel.h"

#include <QWidget>

class WorkflowAnalysisController;
class QHBoxLayout;

class WfInspectorBody : public QWidget {
    Q_OBJECT
public:
    explicit WfInspectorBody(WorkflowAnalysisController* controller, QWidget* parent = nullptr);
    QString selectedNodeId() const { return m_selected; }
    WfInspSubTab subTab() const { return m_subTab; }

private:
    void rebuild();
    void later();

    WorkflowAnalysisController* m_c;
    QString m_selected;
    bool m_chosen = false;
    WfInspSubTab m_subTab = WfInspSubTab::errors;
    QHBoxLayout* m_row = nullptr;
    core::Lifetime m_lifetime { this };
};
