#pragma once

// The compact dashboard tab: the header card (name, the analytics' own
// status chip, the first node, when it was updated and its steps), six
// statistic cards, the run trend, the activity by hour, and the buttons
// Pause or Resume, Duplicate and Delete (which asks first).

#include "core/lifetime.h"
#include "pages/workflow_analysis/widgets/wf_controller_body.h"

#include <QWidget>

class WorkflowAnalysisController;
class QVBoxLayout;

class WorkflowDashboardTab : public WfControllerBody {
    Q_OBJECT
public:
    explicit WorkflowDashboardTab(WorkflowAnalysisController* controller, QWidget* parent = nullptr);

private:
    void rebuild() override;

    core::Lifetime m_lifetime { this };
};
