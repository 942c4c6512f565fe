#pragma once

// The e-mail logs sub-tab: the workspace kit's page inside the e-mail card,
// over the controller's logs list: page 1 each time it is shown, the logs
// table (or "No email logs found."), the failure with its Refresh, and the
// paging footer with the sizes 20, 50, 100 and 500 (a new size keeps the
// first row of the page in view).

#include "common_widgets/workspace/dt_workspace_page.h"

class WorkflowAnalysisController;
class WfEmailLogsModel;

class WfEmailLogsTab : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit WfEmailLogsTab(WorkflowAnalysisController* controller, QWidget* parent = nullptr);

private:
    WfEmailLogsModel* m_model = nullptr;
};
