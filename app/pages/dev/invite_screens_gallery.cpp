/*
 * Lists the entries as data and adds a click handler, because one of them is a dialog and not a
 * route.
 */
#include "pages/dev/invite_screens_gallery.h"

#include "core/navigator.h"
#include "pages/invites/compact/invites_screen.h"

namespace invite_screens_gallery {

namespace {

// Passes on the route alone, so an argument added to an entry would not reach its screen.
void openInviteEntry(const Entry& entry)
{
    if (entry.route.isEmpty())
        SendInviteDialog::show();
    else
        core::Navigator::instance().to(entry.route);
}

} // namespace

const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("inviteScreens"),
    .heading = QStringLiteral("Compact invitation screens and the unsubscribe list (sign in first)"),
    .entries = {
        { QStringLiteral("Invites"), QStringLiteral("/invites") },
        { QStringLiteral("Send invite dialog"), QString() },
        { QStringLiteral("Unsubscribe list"), QStringLiteral("/unsubscribe-list") },
    },
    .open = &openInviteEntry,
};

} // namespace invite_screens_gallery
