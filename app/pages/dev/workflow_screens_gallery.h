#pragma once

// A developer page that opens the compact workflow list, template gallery
// and chat screens: the application's root view in a 360 x 724 frame
// beside their entries; once signed in, a click opens the route. Reached
// only from a test or with the developer flag KESTRUM_GALLERY set to
// "workflow-screens".

#include "pages/dev/compact_gallery_entries.h"

namespace workflow_screens_gallery {

using Entry = compact_gallery::RouteEntry<QVariant>;

// Its page, its entries and what a click on one does.
extern const compact_gallery::Gallery<Entry> kGallery;

} // namespace workflow_screens_gallery
