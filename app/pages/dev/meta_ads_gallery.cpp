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
    core::Navigator::instance().to(entry.route);
}

} // namespace meta_ads_gallery

QWidget* createMetaAdsGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    QList<compact_gallery::Button> buttons;
    for (const auto& entry : meta_ads_gallery::entries())
        buttons.append({ entry.label, [entry] { meta_ads_gallery::open(entry); } });
    return compact_gallery::buildPage(QStringLiteral("metaAdsGallery"),
        QStringLiteral("Meta Ads analytics, the compact academy and integration (sign in first)"),
        QStringLiteral("metaAdsFrame"), buttons, rootView, parent);
}
