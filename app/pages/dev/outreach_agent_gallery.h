#pragma once

// A developer page for the second-version outreach agent, which no route of
// the application leads to: the root view (`rootView` builds it in the frame
// it is given) under a strip that opens the agent screen ("/vendarov2").
// Run against the stand-in with the developer flag
// KESTRUM_GALLERY=outreach-agent; once the root view has left its splash,
// the agent screen opens.

#include <functional>

class QWidget;

QWidget* createOutreachAgentGallery(const std::function<QWidget*(QWidget*)>& rootView, QWidget* parent = nullptr);
