#pragma once

// A developer page that opens the invoice screens on the seeded data: the
// application's root view in a 360 x 724 frame beside a list of entries;
// once signed in, a click opens the invoice list (which opens the rest) or
// a new invoice for a contact, a lead or a deal. Reached only from a test
// or with the developer flag KESTRUM_GALLERY set to "invoice-screens".

#include "pages/dev/compact_gallery_entries.h"

namespace invoice_screens_gallery {

using Entry = compact_gallery::RouteEntry<QVariant>;

// Its page, its entries and what a click on one does.
extern const compact_gallery::Gallery<Entry> kGallery;

} // namespace invoice_screens_gallery
