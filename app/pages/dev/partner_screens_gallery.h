#pragma once

// A developer page that opens the compact partner screens on seeded
// records: the application's root view in a 360 x 724 frame beside a list
// of entries; once signed in, a click on an entry pushes its route above
// the shell. Reached only from a test or with the developer flag
// KESTRUM_GALLERY set to "partner-screens".

#include "pages/dev/compact_gallery_entries.h"

namespace partner_screens_gallery {

using Entry = compact_gallery::RouteEntry<>;

// The seeded partner the edit and profile entries open.
inline constexpr qint64 kPartnerId = 7;

// Its page, its entries and what a click on one does.
extern const compact_gallery::Gallery<Entry> kGallery;

} // namespace partner_screens_gallery
