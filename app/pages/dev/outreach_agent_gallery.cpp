#include "pages/dev/outreach_agent_gallery.h"

#include "core/navigator.h"
#include "pages/dev/desktop_gallery.h"

QWidget* createOutreachAgentGallery(const std::function<QWidget*(QWidget*)>& rootView, QWidget* parent)
{
    const auto openAgent = [] { core::Navigator::instance().to(QStringLiteral("/vendarov2")); };
    return desktop_gallery::buildPage(QStringLiteral("outreachAgentGallery"), QStringLiteral("Outreach agent gallery"),
        QStringLiteral("outreachAgentFrame"),
        { { QStringLiteral("Agent screen"), QStringLiteral("galleryEntry:/vendarov2"), openAgent } }, rootView,
        openAgent, parent);
}
