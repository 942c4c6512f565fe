#include "pages/dev/meta_ads_gallery.h"

#include "core/navigator.h"

namespace meta_ads_gallery {

const QList<Entry>& entries()
{
    static const QList<Entry> list {
        { QStringLiteral("Meta Ads analytics"), QStringLiteral("/meta-ads") },
        { QStringLiteral("Academy"), QStringLiteral("/academy") },
        { QStringLiteral("Integration"), QStringLiteral("/integration") },
    };
    return list;
}

void open(const Entry& entry)
{
    compact_gallery::push(entry);
}

} // namespace meta_ads_gallery

QWidget* createMetaAdsGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    return compact_gallery::buildPageOf(QStringLiteral("metaAdsGallery"),
        QStringLiteral("Meta Ads analytics, the compact academy and integration (sign in first)"),
        QStringLiteral("metaAdsFrame"), meta_ads_gallery::entries(), &meta_ads_gallery::open, rootView, parent);
}
