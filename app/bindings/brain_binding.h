#pragma once

// The brain page's controller (created on the first look-up) and the file
// picker its knowledge tab asks for.

#include "service/brain_service.h"

#include <QCoroTask>

#include <optional>

namespace BrainBinding {
void dependencies();
} // namespace BrainBinding

namespace brain_binding {
// The platform's file dialog for one .pdf or .txt file, read into memory.
QCoro::Task<std::optional<PickedDocument>> pickDocument();
} // namespace brain_binding
