/*
 * Fills the gallery table with a label and a route for three screens; it sets no open function of
 * its own, since each entry already carries its route.
 */
#include "pages/dev/workflow_screens_gallery.h"

namespace workflow_screens_gallery {

const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("workflowScreens"),
    .heading = QStringLiteral("Compact workflow list, templates and chats (sign in first)"),
    .entries = {
        { QStringLiteral("Workflow list"), QStringLiteral("/workflow-list") },
        { QStringLiteral("Workflow templates"), QStringLiteral("/workflow-template") },
        { QStringLiteral("Workflow chats"), QStringLiteral("/workflow-chat") },
    },
};

} // namespace workflow_screens_gallery
