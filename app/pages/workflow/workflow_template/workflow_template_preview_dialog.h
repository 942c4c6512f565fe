#pragma once

// The preview of one built-in template over a dark scrim: its emoji, name
// and category, description, numbered steps and the draft note, with
// "Close" and "Use Template" (held while a creation runs; it closes the
// preview, then creates the workflow and opens it).

#include "models/workflow/workflow_template_model.h"

#include <QCoroTask>
#include <QWidget>

class DtLabelledButton;
class WorkflowTemplateController;

class WorkflowTemplatePreviewDialog : public QWidget {
    Q_OBJECT
public:
    WorkflowTemplatePreviewDialog(
        WorkflowTemplateModel t, WorkflowTemplateController* controller, QWidget* parent = nullptr);
    ~WorkflowTemplatePreviewDialog() override;

    // Registers the gallery controller when none is, opens the preview and
    // completes when it has closed (and a creation it started has ended).
    static QCoro::Task<> show(WorkflowTemplateModel t);

    DtLabelledButton* useButton() const;
    QWidget* closeButton() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
