#pragma once

// The desktop page of one server-run workflow: the header (name, status,
// size, Pause or Activate, "Save" which reloads) and a card with six tabs,
// Dashboard, Lead, Inspector, Canvas, Settings and Email. Everything it
// shows comes from the one WorkflowAnalysisController; the page keeps only
// its tab and sub-tab choices. Opening it loads the workflow it is for.

#include "pages/workflow_analysis/desktop/wf_email_body.h"
#include "pages/workflow_analysis/desktop/wf_settings_body.h"
#include "pages/workflow_analysis/desktop/wf_top_tabs.h"

#include <QWidget>

class WorkflowAnalysisController;
class DtTabStrip;
class QVBoxLayout;

class WorkflowAnalysisScreenDesktop : public QWidget {
    Q_OBJECT
public:
    // On the one controller of the run (registered when there is none).
    explicit WorkflowAnalysisScreenDesktop(QString workflowId, QWidget* parent = nullptr);
    // On the controller made for this page (the page stack's opening).
    WorkflowAnalysisScreenDesktop(QString workflowId, WorkflowAnalysisController* controller, QWidget* parent);

    QString workflowId() const { return m_id; }
    WfTab tab() const { return m_tab; }
    void selectTab(WfTab tab);
    DtTabStrip* tabStrip() const { return m_strip; }
    QWidget* tabBody() const { return m_bodyWidget; }

private:
    void showTab();

    QString m_id;
    WorkflowAnalysisController* m_c;
    WfTab m_tab = WfTab::dashboard;
    WfSettingsSubTab m_settingsSubTab = WfSettingsSubTab::triggers;
    WfEmailSubTab m_emailSubTab = WfEmailSubTab::emailLogs;
    DtTabStrip* m_strip = nullptr;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_bodyWidget = nullptr;
};
