#include "pages/dev/meta_ads_gallery.h"

#include "core/navigator.h"

QWidget* createMetaAdsGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    const QList<compact_gallery::Button> buttons {
        { QStringLiteral("Meta Ads analytics"), [] { core::Navigator::instance().to(QStringLiteral("/meta-ads")); } },
        { QStringLiteral("Academy"), [] { core::Navigator::instance().to(QStringLiteral("/academy")); } },
        { QStringLiteral("Integration"), [] { core::Navigator::instance().to(QStringLiteral("/integration")); } },
    };
    return compact_gallery::buildPage(QStringLiteral("metaAdsGallery"),
        QStringLiteral("Meta Ads analytics, the compact academy and integration (sign in first)"),
        QStringLiteral("metaAdsFrame"), buttons, rootView, parent);
}
