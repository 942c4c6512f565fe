#pragma once

// The phone-width template gallery ("/workflow-template"): five category
// tabs over one shared search (names, descriptions and tags), the templates
// as cards, and a preview sheet whose "Use Template" creates the workflow.

#include "models/workflow/workflow_template_model.h"

#include <QWidget>

#include <memory>

class WorkflowTemplateController;

class WorkflowTemplateScreen : public QWidget {
    Q_OBJECT
public:
    explicit WorkflowTemplateScreen(WorkflowTemplateController* controller, QWidget* parent = nullptr);
    ~WorkflowTemplateScreen() override;

    int currentTab() const;
    void showTab(int index);
    QList<QWidget*> cards() const;
    QWidget* tabBar() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

namespace WorkflowTemplatePreviewSheet {
// Opens the preview of `t` in a bottom sheet and returns at once.
void show(const WorkflowTemplateModel& t);
} // namespace WorkflowTemplatePreviewSheet
