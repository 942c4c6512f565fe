/*
 * Gives two entries to one workflow controller; the route's entry also points a reused controller
 * at the workflow in the current arguments.
 */
#include "bindings/workflow_analysis_binding.h"

#include "controller/workflow/workflow_analysis_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"

void WorkflowAnalysisBinding::dependencies()
{
    core::findOrPut<WorkflowAnalysisController>();
}

void WorkflowAnalysisBinding::routeDependencies()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<WorkflowAnalysisController>()) {
        locator.lazyPut<WorkflowAnalysisController>(core::PutOptions { {}, true });
        return;
    }
    // A controller registered but not yet made is skipped: it loads the arguments as it starts, so
    // find here would load them twice.
    if (locator.isPrepared<WorkflowAnalysisController>())
        locator.find<WorkflowAnalysisController>()->loadFromArguments(core::Navigator::instance().arguments());
}
