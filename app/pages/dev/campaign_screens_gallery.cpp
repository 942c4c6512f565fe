#include "pages/dev/campaign_screens_gallery.h"

#include "core/navigator.h"

namespace campaign_screens_gallery {

const QList<Entry>& entries()
{
    using compact_gallery::arguments;
    static const QList<Entry> list {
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
    };
    return list;
}

QWidget* rootView(QWidget* gallery)
{
    return compact_gallery::frameIn(gallery, QStringLiteral("campaignScreensFrame"));
}

void open(const Entry& entry)
{
    compact_gallery::push(entry);
}

} // namespace campaign_screens_gallery

QWidget* createCampaignScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    return compact_gallery::buildPageOf(QStringLiteral("campaignScreensGallery"),
        QStringLiteral("Compact campaign screens (sign in first)"), QStringLiteral("campaignScreensFrame"),
        campaign_screens_gallery::entries(), &campaign_screens_gallery::open, rootView, parent);
}
