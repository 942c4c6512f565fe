#include "bindings/task_binding.h"

#include "controller/task_controller.h"
#include "core/service_locator.h"

void TaskBinding::dependencies()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<TaskController>())
        locator.lazyPut<TaskController>();
}
