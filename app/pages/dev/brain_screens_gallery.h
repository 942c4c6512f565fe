#pragma once

// A developer page for the Brain's phone-width screens, which no screen of
// the desktop shell opens: the application's root view in a 360 x 724
// frame beside a list of entries; once signed in, an entry opens the Brain
// screen, the detail of the first ICP, the onboarding chat or a lead plan.
// Reached only from a test or with the developer flag KESTRUM_GALLERY set
// to "brain-screens".

#include "pages/dev/compact_gallery_entries.h"

namespace brain_screens_gallery {

using Entry = compact_gallery::RouteEntry<QVariant>;

// Its page, its entries and what a click on one does.
extern const compact_gallery::Gallery<Entry> kGallery;

} // namespace brain_screens_gallery
