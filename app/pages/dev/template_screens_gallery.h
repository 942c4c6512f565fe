#pragma once

// A developer page that opens the compact template screens and the WhatsApp
// chat on the seeded data: the application's root view in a 360 x 724 frame
// beside a list of entries; once signed in, a click on an entry opens its
// route or sheet. Reached only from a test or with the developer flag
// KESTRUM_GALLERY set to "template-screens".

#include "pages/dev/compact_gallery_entries.h"

namespace template_screens_gallery {

struct Entry {
    QString label;
    QString route; // empty: `sheet` names the sheet to open
    QVariantMap arguments;
    QString sheet; // "type" or "preview"
};

// Its page, its entries and what a click on one does.
extern const compact_gallery::Gallery<Entry> kGallery;

} // namespace template_screens_gallery
