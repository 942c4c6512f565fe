#pragma once

// Developer pages that open, at phone width, the compact screens the other
// galleries show in a wider frame: the compact deal form and the deal's
// about and business-record sheets (on a seeded deal), and the two e-mail
// agents' screens. Each is the application's root view in a 360 x 724 frame
// beside its entries (sign in first). Reached only from a test or with the
// developer flag KESTRUM_GALLERY set to "deal-forms-compact" or
// "email-agents-compact"; no route leads to them.

#include "pages/dev/compact_gallery_entries.h"

namespace phone_forms_gallery {

using Entry = compact_gallery::TaskEntry;

// The seeded deal the forms open on.
inline constexpr qint64 kDeal = 1;

extern const compact_gallery::Gallery<Entry> kDealForms;
extern const compact_gallery::Gallery<Entry> kEmailAgents;

} // namespace phone_forms_gallery
