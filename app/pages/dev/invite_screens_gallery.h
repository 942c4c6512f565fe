#pragma once

// A developer page that opens the compact invitation screens and the
// compact unsubscribe list on the seeded data: the application's root view
// in a 360 x 724 frame beside a list of entries; once signed in, a click on
// an entry opens its route or the send dialog. Reached only from a test or
// with the developer flag KESTRUM_GALLERY set to "invite-screens".

#include "pages/dev/compact_gallery_entries.h"

namespace invite_screens_gallery {

// An entry without a route opens the send dialog.
using Entry = compact_gallery::RouteEntry<QVariant>;

// Its page, its entries and what a click on one does.
extern const compact_gallery::Gallery<Entry> kGallery;

} // namespace invite_screens_gallery
