/*
 * Hands the shared desktop page builder two entries, each a label, a name and an action that sends
 * the navigator to its route, along with the caller's root view.
 */
#include "pages/dev/email_agent_gallery.h"

#include "core/navigator.h"
#include "pages/dev/desktop_gallery.h"

QWidget* createEmailAgentGallery(const std::function<QWidget*(QWidget*)>& rootView, QWidget* parent)
{
    // The inner lambda holds its own copy of the route, since it runs after this call's parameter
    // is gone.
    const auto opener = [](QString route) { return [route] { core::Navigator::instance().to(route); }; };
    return desktop_gallery::buildPage(QStringLiteral("emailAgentGallery"), QStringLiteral("E-mail agent gallery"),
        QStringLiteral("emailAgentFrame"),
        { { QStringLiteral("Agent screen"), QStringLiteral("galleryEntry:/email-stat"),
              opener(QStringLiteral("/email-stat")) },
            { QStringLiteral("Automation settings"), QStringLiteral("galleryEntry:/email-settings"),
                opener(QStringLiteral("/email-settings")) } },
        rootView, opener(QStringLiteral("/email-stat")), parent);
}
