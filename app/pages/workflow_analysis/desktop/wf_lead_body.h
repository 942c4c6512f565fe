#pragma once

// The lead tab: the filter bar over the runs that match the chosen pill.
// The filter starts at All each time the tab is shown.

#include "core/lifetime.h"
#include "pages/workflow_analysis/widgets/wf_controller_body.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"

#include <QWidget>

class WorkflowAnalysisController;
class QVBoxLayout;

class WfLeadBody : public WfControllerBody {
    Q_OBJECT
public:
    explicit WfLeadBody(WorkflowAnalysisController* controller, QWidget* parent = nullptr);
    workflow_rules::LeadFilter filter() const { return m_filter; }

private:
    void rebuild() override;

    workflow_rules::LeadFilter m_filter = workflow_rules::LeadFilter::all;
    core::Lifetime m_lifetime { this };
};
