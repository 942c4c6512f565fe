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
    return gallery ? gallery->findChild<QWidget*>(QStringLiteral("inviteScreensFrame")) : nullptr;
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
    QList<compact_gallery::Button> buttons;
    for (const auto& entry : invite_screens_gallery::entries())
        buttons.append({ entry.label, [entry] { invite_screens_gallery::open(entry); } });
    return compact_gallery::buildPage(QStringLiteral("inviteScreensGallery"),
        QStringLiteral("Compact invitation screens and the unsubscribe list (sign in first)"),
        QStringLiteral("inviteScreensFrame"), buttons, rootView, parent);
}
