#pragma once

// A developer page that opens the compact company screens on seeded
// records: the application's root view in a 360 x 724 frame beside a list
// of entries; once signed in, a click on an entry pushes its route above
// the shell, shown as the entry's role sees it. Reached only from a test or
// with the developer flag KESTRUM_GALLERY set to "company-screens".

#include "pages/dev/compact_gallery_entries.h"

#include <optional>

enum class UserRole;

namespace company_screens_gallery {

struct Entry {
    QString label;
    QString route;
    QVariantMap arguments;
    std::optional<UserRole> role;
};

// Its page, its entries and what a click on one does.
extern const compact_gallery::Gallery<Entry> kGallery;

} // namespace company_screens_gallery
