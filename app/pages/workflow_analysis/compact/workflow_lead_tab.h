#pragma once

// The compact lead tab: the run search (name or e-mail, any case), the
// count line, and one card per run whose "Workflow Path" opens the sheet.

#include "core/lifetime.h"
#include "models/workflow/workflow_run_models.h"

#include <QWidget>

class WorkflowAnalysisController;
class InlineSearchBar;
class QVBoxLayout;

class WorkflowLeadTab : public QWidget {
    Q_OBJECT
public:
    explicit WorkflowLeadTab(WorkflowAnalysisController* controller, QWidget* parent = nullptr);

    static QList<WorkflowDetailsLeadModel> visibleRuns(
        const QList<WorkflowDetailsLeadModel>& runs, const QString& query);
    InlineSearchBar* searchBar() const { return m_search; }

private:
    void rebuild();

    WorkflowAnalysisController* m_c;
    InlineSearchBar* m_search = nullptr;
    QVBoxLayout* m_list = nullptr;
    core::Lifetime m_lifetime { this };
};

// "Conditions coming soon."
QWidget* createWorkflowConditionsTab(QWidget* parent);
