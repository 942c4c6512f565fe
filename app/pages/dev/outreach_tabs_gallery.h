#pragma once

// A developer page for the outreach agent's Senders, Templates, Settings and
// Spam Protection tabs while the agent's screen has no route: the root view
// under a strip whose button opens the four tabs above it, over the agent's
// controller (registered for that page and closed with it). Run against the
// stand-in with KESTRUM_GALLERY=outreach-agent-tabs; once the root view has
// left its splash, the tabs open.

#include <functional>

class QWidget;

// Pushes the page of the four tabs above the current page.
void openOutreachTabsPage();
QWidget* createOutreachTabsGallery(const std::function<QWidget*(QWidget*)>& rootView, QWidget* parent = nullptr);
