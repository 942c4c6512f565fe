/*
 * Registers each workflow controller behind a check, so a repeated call leaves the existing
 * registration alone.
 */
#include "bindings/workflow_list_binding.h"

#include "controller/workflow/chat_workflow_controller.h"
#include "controller/workflow/workflow_list_controller.h"
#include "controller/workflow/workflow_template_controller.h"
#include "core/service_locator.h"
#include "pages/shell/workflow_open.h"

namespace {

// Returns true only when this call added the registration, which lets a caller tie a follow-up
// step to it.
template <class T> bool registerOnce()
{
    auto& locator = core::ServiceLocator::instance();
    if (locator.isRegistered<T>())
        return false;
    locator.lazyPut<T>(core::PutOptions { {}, true });
    return true;
}

} // namespace

void WorkflowListBindings::dependencies()
{
    registerOnce<WorkflowListController>();
}

void WorkflowTemplateBindings::dependencies()
{
    // The follow-up runs with the new registration; a call that finds the controller registered
    // gets false and skips it.
    if (registerOnce<WorkflowTemplateController>())
        workflow_open::templateController();
}

void ChatWorkflowBindings::dependencies()
{
    registerOnce<ChatWorkflowController>();
}
