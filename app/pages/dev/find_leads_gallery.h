#pragma once

// A developer page that opens lead finding on the seeded runs and schedules:
// the application's root view in a 360 x 724 frame beside its entries (sign
// in first). The page's history cards open a past run, its schedule cards
// and "New schedule" the schedule editor, through the program's routes.
// Reached only from a test or with the developer flag KESTRUM_GALLERY set
// to "find-leads".

#include "pages/dev/compact_gallery_entries.h"

namespace find_leads_gallery {

using Entry = compact_gallery::RouteEntry<QVariant>;

// Its page, its entries and what a click on one does.
extern const compact_gallery::Gallery<Entry> kGallery;

} // namespace find_leads_gallery
