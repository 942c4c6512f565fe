/*
 * Calls lazyPut without a check, leaving an existing registration to the locator.
 */
#include "bindings/task_binding.h"

#include "controller/task_controller.h"
#include "core/service_locator.h"

void TaskBinding::dependencies()
{
    core::ServiceLocator::instance().lazyPut<TaskController>();
}
