#pragma once

// A developer page that opens the compact campaign screens on the seeded
// campaigns: the application's root view in a 360 x 724 frame beside a
// list of entries; once signed in, a click on an entry pushes its route
// above the shell. Reached only from a test or with the developer flag
// KESTRUM_GALLERY set to "campaign-screens".

#include "pages/dev/compact_gallery_entries.h"

QWidget* createCampaignScreensGallery(const RootViewBuilder& rootView, QWidget* parent = nullptr);

namespace campaign_screens_gallery {

using Entry = compact_gallery::RouteEntry<>;

const QList<Entry>& entries();
QWidget* rootView(QWidget* gallery);
void open(const Entry& entry);

} // namespace campaign_screens_gallery
