/*
 * Lists the business screens as plain route entries and sets no `open`, so a click pushes the
 * route with the map given here.
 */
#include "pages/dev/business_screens_gallery.h"

namespace business_screens_gallery {

// Add and edit share one route and differ by argument: an empty map for one, id 1001 for the
// other.
const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("businessScreens"),
    .heading = QStringLiteral("Compact business screens (sign in first)"),
    .entries = {
        { QStringLiteral("Business"), QStringLiteral("/business"), {} },
        { QStringLiteral("Add business"), QStringLiteral("/add-new-business"), {} },
        { QStringLiteral("Edit business"), QStringLiteral("/add-new-business"),
            QVariantMap { { QStringLiteral("id"), qint64(1001) } } },
        { QStringLiteral("Business profile"), QStringLiteral("/business-profile"),
            QVariantMap {
                { QStringLiteral("id"), qint64(1001) }, { QStringLiteral("source"), QStringLiteral("business") } } },
    },
};

} // namespace business_screens_gallery
