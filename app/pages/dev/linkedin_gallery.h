#pragma once

// A developer page for the LinkedIn area's screens that the desktop shell
// does not open yet: the root view (`rootView` builds it in the frame it is
// given) under a strip that starts the account connection (the provider's
// page above the window), opens the configuration dialog of the first agent,
// the wizard and the pickers, and, in a 360 x 724 frame, each screen of the
// compact chain (its home first). Run against the stand-in with
// KESTRUM_GALLERY=linkedin-screens.

#include <functional>

class QWidget;

QWidget* createLinkedinGallery(const std::function<QWidget*(QWidget*)>& rootView, QWidget* parent = nullptr);
