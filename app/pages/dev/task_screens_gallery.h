#pragma once

// A developer page that opens the compact task screens on the seeded tasks:
// the application's root view in a 360 x 724 frame beside a list of entries
// (the list, its filter sheet, a task's detail, the task form for a new task
// and for a seeded one). Reached only from a test or with the developer flag
// KESTRUM_GALLERY set to "task-screens".

#include "pages/dev/compact_gallery_entries.h"

namespace task_screens_gallery {

using Entry = compact_gallery::TaskEntry;

// Its page, its entries and what a click on one does.
extern const compact_gallery::Gallery<Entry> kGallery;

} // namespace task_screens_gallery
