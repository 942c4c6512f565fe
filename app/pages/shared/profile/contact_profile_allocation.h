#pragma once

// The rules of the profile's Allocation tab (the tab itself is built by
// `buildAllocationBody`, declared with the other columns).

#include "utils/json.h"
#include "utils/design_tokens.h"

#include <QRgb>
#include <QString>

namespace allocation_tab {

// The colour of an allocation status: green for active and accepted, blue
// for new, amber for pending, red for inactive and rejected, else slate.
tokens::Colour statusColor(const QString& status);
// "05 Mar 2024, 09:05 PM" in local time; empty for a blank text; a text that
// is no date-time as it is.
QString formatAssignedAt(const QString& text);
// The partner an entry names: `partner_id`, else `id`, an integer or a text
// holding one; 0 when there is none.
qint64 partnerIdOf(const json::Object& entry);

} // namespace allocation_tab
