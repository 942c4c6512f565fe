#pragma once

// A developer page that opens the compact meeting screens on the seeded
// meetings: the application's root view in a 360 x 724 frame beside a list
// of entries; once signed in, a click on an entry opens its screen above
// the shell. The list's calendar state is the signed-in user's: Priya's is
// connected, Hannah's is not, Ravi's status call fails (unknown). Reached
// only from a test or with the developer flag KESTRUM_GALLERY set to
// "meeting-screens".

#include "pages/dev/compact_gallery_entries.h"

namespace meeting_screens_gallery {

using Entry = compact_gallery::TaskEntry;

// Its page, its entries and what a click on one does.
extern const compact_gallery::Gallery<Entry> kGallery;

} // namespace meeting_screens_gallery
