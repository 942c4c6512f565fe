#pragma once

// A developer page that opens the Meta Ads analytics (/meta-ads), the
// compact academy (/academy) and the compact integration page
// (/integration) on the seeded data, which no screen of the shell opens:
// the application's root view in a 360 x 724 frame beside the three entries
// (sign in first). Reached only from a test or with the
// developer flag KESTRUM_GALLERY set to "meta-ads".

#include "pages/dev/compact_gallery_entries.h"

namespace meta_ads_gallery {

using Entry = compact_gallery::RouteEntry<QVariant>;

// Its page, its entries and what a click on one does.
extern const compact_gallery::Gallery<Entry> kGallery;

} // namespace meta_ads_gallery
