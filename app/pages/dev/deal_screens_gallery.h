#pragma once

// A developer page that opens the compact deal screens on seeded deals: the
// application's root view in a 360 x 724 frame beside a list of entries;
// once signed in, a click on an entry pushes its route above the shell.
// Reached only from a test or with the developer flag KESTRUM_GALLERY set to
// "deal-screens"; no route leads to it.

#include "pages/dev/compact_gallery_entries.h"

namespace deal_screens_gallery {

using Entry = compact_gallery::RouteEntry<>;

// Seeded deals of business 1 (the stand-in's seed is the same on every start).
inline constexpr qint64 kEveryBlockDeal = 1;
inline constexpr qint64 kUnallocatedDeal = 5;
inline constexpr qint64 kUnassociatedDeal = 3;

// Its page, its entries and what a click on one does.
extern const compact_gallery::Gallery<Entry> kGallery;

} // namespace deal_screens_gallery
