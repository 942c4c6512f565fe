#pragma once

// A developer page that opens the compact workflow analysis on the seeded
// workflows: the application's root view in a 360 x 724 frame beside a
// list of entries; once signed in, a click opens the route for that
// workflow. Reached only from a test or with the developer flag
// KESTRUM_GALLERY set to "workflow-analysis".

#include "pages/dev/auth_compact_gallery.h"

#include <QList>
#include <QString>

QWidget* createWorkflowAnalysisGallery(const RootViewBuilder& rootView, QWidget* parent = nullptr);

namespace workflow_analysis_gallery {

struct Entry {
    QString label;
    QString workflowId;
};

const QList<Entry>& entries();
void open(const Entry& entry);

} // namespace workflow_analysis_gallery
