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
    core::Navigator::instance().to(entry.route);
}

} // namespace workflow_screens_gallery

QWidget* createWorkflowScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    QList<compact_gallery::Button> buttons;
    for (const auto& entry : workflow_screens_gallery::entries())
        buttons.append({ entry.label, [entry] { workflow_screens_gallery::open(entry); } });
    return compact_gallery::buildPage(QStringLiteral("workflowScreensGallery"),
        QStringLiteral("Compact workflow list, templates and chats (sign in first)"),
        QStringLiteral("workflowScreensFrame"), buttons, rootView, parent);
}
