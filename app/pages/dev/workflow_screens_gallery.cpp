#include "pages/dev/workflow_screens_gallery.h"

#include "core/navigator.h"

namespace workflow_screens_gallery {

const QList<Entry>& entries()
{
    static const QList<Entry> list {
        { QStringLiteral("Workflow list"), QStringLiteral("/workflow-list") },
        { QStringLiteral("Workflow templates"), QStringLiteral("/workflow-template") },
        { QStringLiteral("Workflow chats"), QStringLiteral("/workflow-chat") },
    };
    return list;
}

void open(const Entry& entry)
{
    compact_gallery::push(entry);
}

} // namespace workflow_screens_gallery

QWidget* createWorkflowScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    return compact_gallery::buildPageOf(QStringLiteral("workflowScreensGallery"),
        QStringLiteral("Compact workflow list, templates and chats (sign in first)"),
        QStringLiteral("workflowScreensFrame"), workflow_screens_gallery::entries(), &workflow_screens_gallery::open,
        rootView, parent);
}
