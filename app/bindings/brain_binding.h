#pragma once

// The brain page's controller (created on the first look-up) and the file
// picker its knowledge tab asks for.

namespace BrainBinding {
void dependencies();
} // namespace BrainBinding
