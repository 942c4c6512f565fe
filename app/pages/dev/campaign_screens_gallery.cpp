/*
 * Lists the campaign screens as route entries and leaves `open` at its default, so a click pushes
 * the route with its map. Several entries share a route and differ only in the arguments, which
 * select the record or the type.
 */
#include "pages/dev/campaign_screens_gallery.h"

namespace campaign_screens_gallery {

using compact_gallery::arguments;

// The add-edit route gets a type alone for a new campaign, and an id with a type for an edit. The
// detail route is also listed with an empty map, to show the screen without an id.
const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("campaignScreens"),
    .heading = QStringLiteral("Compact campaign screens (sign in first)"),
    .entries = {
        { QStringLiteral("Campaigns"), QStringLiteral("/campaigns"), {} },
        { QStringLiteral("Campaign with 25 recipients"), QStringLiteral("/campaign-detail"),
            arguments({ { "id", 3 } }) },
        { QStringLiteral("Running campaign"), QStringLiteral("/campaign-detail"), arguments({ { "id", 1 } }) },
        { QStringLiteral("Campaign without id"), QStringLiteral("/campaign-detail"), {} },
        { QStringLiteral("New e-mail campaign"), QStringLiteral("/add-edit-campaign"),
            arguments({ { "type", QStringLiteral("email") } }) },
        { QStringLiteral("New WhatsApp campaign"), QStringLiteral("/add-edit-campaign"),
            arguments({ { "type", QStringLiteral("whatsapp") } }) },
        { QStringLiteral("Edit a campaign"), QStringLiteral("/add-edit-campaign"),
            arguments({ { "id", 2 }, { "type", QStringLiteral("email") } }) },
    },
};

} // namespace campaign_screens_gallery
