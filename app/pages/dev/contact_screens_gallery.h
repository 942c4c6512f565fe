#pragma once

// A developer page that opens the compact contact screens on seeded
// records: the application's root view in a 360 x 724 frame beside a list
// of entries; once signed in, a click on an entry pushes its route above
// the shell. Reached only from a test or with the developer flag
// KESTRUM_GALLERY set to "contact-screens"; no route leads to it.

#include "pages/dev/compact_gallery_entries.h"

QWidget* createContactScreensGallery(const RootViewBuilder& rootView, QWidget* parent = nullptr);

namespace contact_screens_gallery {

using Entry = compact_gallery::RouteEntry<>;

const QList<Entry>& entries();
// The frame that holds the root view.
QWidget* rootView(QWidget* gallery);
// Pushes the entry's route.
void open(const Entry& entry);

} // namespace contact_screens_gallery
