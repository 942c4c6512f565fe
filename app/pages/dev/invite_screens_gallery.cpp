#include "pages/dev/invite_screens_gallery.h"

#include "core/navigator.h"
#include "pages/invites/compact/invites_screen.h"

namespace invite_screens_gallery {

const QList<Entry>& entries()
{
    static const QList<Entry> list {
        { QStringLiteral("Invites"), QStringLiteral("/invites") },
        { QStringLiteral("Send invite dialog"), QString() },
        { QStringLiteral("Unsubscribe list"), QStringLiteral("/unsubscribe-list") },
    };
    return list;
}

QWidget* rootView(QWidget* gallery)
{
    return compact_gallery::frameIn(gallery, QStringLiteral("inviteScreensFrame"));
}

void open(const Entry& entry)
{
    if (entry.route.isEmpty())
        SendInviteDialog::show();
    else
        core::Navigator::instance().to(entry.route);
}

} // namespace invite_screens_gallery

QWidget* createInviteScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    return compact_gallery::buildPageOf(QStringLiteral("inviteScreensGallery"),
        QStringLiteral("Compact invitation screens and the unsubscribe list (sign in first)"),
        QStringLiteral("inviteScreensFrame"), invite_screens_gallery::entries(), &invite_screens_gallery::open,
        rootView, parent);
}
