#pragma once

// What the template galleries share: the compact gallery's search, and the
// one server operation, turning a built-in template into a new draft
// workflow and opening it. `isCreating` holds every "Use Template" button
// while a creation runs.

#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/workflow/workflow_template_model.h"

#include <QCoroTask>

#include <functional>

class WorkflowTemplateController : public core::Controller {
    Q_OBJECT
public:
    WorkflowTemplateController();
    ~WorkflowTemplateController() override;

    TextEditingController searchController;
    core::Rx<QString> searchText;
    core::Rx<bool> isCreating { false };

    // Opens a workflow just created (its id and name). The binding installs
    // the shell's rule; without one the compact analysis route opens.
    std::function<void(const QString& id, const QString& name)> openWorkflow;

    // The body of the creation: name, description, status "draft",
    // viewport, nodes and edges, in that order, as the template holds them.
    static json::Object createBody(const WorkflowTemplateModel& t);

    void onSearch(const QString& text);
    // Creates the draft and opens it; tells the outcome in a toast.
    QCoro::Task<> useTemplate(WorkflowTemplateModel t);

protected:
    void onClose() override;
};
