#pragma once

// The seven edit drawers of the desktop lead profile, one per overview
// section. Each sends one PUT of the lead with the four identity keys
// (`name`, `last_name`, `email`, `mobile_phone`) always and its own fields;
// a field that held a value and was emptied goes as "", one that was empty
// and stayed so is left out. On success the drawer closes, then `onSaved`
// runs, then the toast; a refused save keeps the drawer open and says why.
// An answer after the drawer closed does nothing.

#include "pages/leads/profile/lead_section_fields.h"

#include <functional>

class QWidget;

namespace lead_drawers {

// Opens the section's drawer over `context`.
void showLeadEditDrawer(Section section, const LeadDetails& lead, QWidget* context, std::function<void()> onSaved);

} // namespace lead_drawers
