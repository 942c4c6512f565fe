/*
 * Lists the deal detail screen on different deals as route entries, with `open` left at its
 * default push. The entries share one route, so the id in the map is what decides the case shown.
 */
#include "pages/dev/deal_screens_gallery.h"

namespace deal_screens_gallery {

using compact_gallery::arguments;

// The last two entries differ: one passes an id, 999999, meant to match no deal, the other passes
// no `id` key at all.
const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("dealScreens"),
    .heading = QStringLiteral("Compact deal screens (sign in first)"),
    .entries = {
        { QStringLiteral("Deal with every block"), QStringLiteral("/deal-detail"),
            arguments({ { "id", kEveryBlockDeal } }) },
        { QStringLiteral("Deal without a partner"), QStringLiteral("/deal-detail"),
            arguments({ { "id", kUnallocatedDeal } }) },
        { QStringLiteral("Deal without contact or company"), QStringLiteral("/deal-detail"),
            arguments({ { "id", kUnassociatedDeal } }) },
        { QStringLiteral("Unknown deal"), QStringLiteral("/deal-detail"), arguments({ { "id", qint64(999999) } }) },
        { QStringLiteral("Deal detail without id"), QStringLiteral("/deal-detail"), {} },
    },
};

} // namespace deal_screens_gallery
