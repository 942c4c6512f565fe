#include "pages/dev/meta_ads_gallery.h"

namespace meta_ads_gallery {

const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("metaAds"),
    .heading = QStringLiteral("Meta Ads analytics, the compact academy and integration (sign in first)"),
    .entries = {
        { QStringLiteral("Meta Ads analytics"), QStringLiteral("/meta-ads") },
        { QStringLiteral("Academy"), QStringLiteral("/academy") },
        { QStringLiteral("Integration"), QStringLiteral("/integration") },
    },
};

} // namespace meta_ads_gallery
