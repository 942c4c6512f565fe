#include "pages/dev/partner_screens_gallery.h"

namespace partner_screens_gallery {

const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("partnerScreens"),
    .heading = QStringLiteral("Compact partner screens (sign in first)"),
    .entries = {
        { QStringLiteral("Partners"), QStringLiteral("/partners"), {} },
        { QStringLiteral("Add partner"), QStringLiteral("/add-new-partner"), {} },
        // A partner of business 1 (id 1 there is a team member, not a partner).
        { QStringLiteral("Edit partner"), QStringLiteral("/add-new-partner"),
            QVariantMap { { QStringLiteral("id"), qint64(kPartnerId) } } },
        { QStringLiteral("Partner profile"), QStringLiteral("/partner-profile"),
            QVariantMap { { QStringLiteral("id"), qint64(kPartnerId) },
                { QStringLiteral("source"), QStringLiteral("partner") } } },
    },
};

} // namespace partner_screens_gallery
