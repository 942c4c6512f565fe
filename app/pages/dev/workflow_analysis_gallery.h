#pragma once

// A developer page that opens the compact workflow analysis on the seeded
// workflows: the application's root view in a 360 x 724 frame beside a
// list of entries; once signed in, a click opens the route for that
// workflow. Reached only from a test or with the developer flag
// KESTRUM_GALLERY set to "workflow-analysis".

#include "pages/dev/compact_gallery_entries.h"

namespace workflow_analysis_gallery {

struct Entry {
    QString label;
    QString workflowId;
};

// Its page, its entries and what a click on one does.
extern const compact_gallery::Gallery<Entry> kGallery;

} // namespace workflow_analysis_gallery
