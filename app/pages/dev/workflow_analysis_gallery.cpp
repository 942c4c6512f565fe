#include "pages/dev/workflow_analysis_gallery.h"

#include "pages/dev/compact_gallery_entries.h"
#include "core/navigator.h"

#include <QVariantMap>

namespace workflow_analysis_gallery {

const QList<Entry>& entries()
{
    static const QList<Entry> list {
        { QStringLiteral("Active workflow"), QStringLiteral("101") },
        { QStringLiteral("Paused workflow"), QStringLiteral("102") },
        { QStringLiteral("Draft workflow"), QStringLiteral("103") },
    };
    return list;
}

void open(const Entry& entry)
{
    core::Navigator::instance().to(QStringLiteral("/workflow-analysis-details"),
        QVariantMap { { QStringLiteral("workflowId"), entry.workflowId } });
}

} // namespace workflow_analysis_gallery

QWidget* createWorkflowAnalysisGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    return compact_gallery::buildPageOf(QStringLiteral("workflowAnalysisGallery"),
        QStringLiteral("Compact workflow analysis on the seeded workflows (sign in first)"),
        QStringLiteral("workflowAnalysisFrame"), workflow_analysis_gallery::entries(), &workflow_analysis_gallery::open,
        rootView, parent);
}
