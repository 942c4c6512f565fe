/*
 * Supplies the gallery table for one details page: each entry holds a workflow id, and the shared
 * open function turns that id into a navigation.
 */
#include "pages/dev/workflow_analysis_gallery.h"

#include "core/navigator.h"

#include <QVariantMap>

namespace workflow_analysis_gallery {

namespace {

void openWorkflowAnalysisEntry(const Entry& entry)
{
    // The id goes along as a route argument, not as part of the path, so one route serves each
    // entry.
    core::Navigator::instance().to(QStringLiteral("/workflow-analysis-details"),
        QVariantMap { { QStringLiteral("workflowId"), entry.workflowId } });
}

} // namespace

const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("workflowAnalysis"),
    .heading = QStringLiteral("Compact workflow analysis on the seeded workflows (sign in first)"),
    .entries = {
        { QStringLiteral("Active workflow"), QStringLiteral("101") },
        { QStringLiteral("Paused workflow"), QStringLiteral("102") },
        { QStringLiteral("Draft workflow"), QStringLiteral("103") },
    },
    .open = &openWorkflowAnalysisEntry,
};

} // namespace workflow_analysis_gallery
