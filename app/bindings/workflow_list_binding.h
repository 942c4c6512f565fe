#pragma once

// The workflow list, template and chat controllers: each registered once
// (created on its first look-up) and kept for the run, so the desktop pages
// and the compact routes share one of each.

namespace WorkflowListBindings {
void dependencies();
} // namespace WorkflowListBindings

namespace WorkflowTemplateBindings {
void dependencies();
} // namespace WorkflowTemplateBindings

namespace ChatWorkflowBindings {
void dependencies();
} // namespace ChatWorkflowBindings
