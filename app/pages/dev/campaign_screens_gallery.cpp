#include "pages/dev/campaign_screens_gallery.h"

#include "common_widgets/desktop/dt_secondary_button.h"
#include "core/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace campaign_screens_gallery {

const QList<Entry>& entries()
{
    const auto args = [](std::initializer_list<std::pair<const char*, QVariant>> pairs) {
        QVariantMap m;
        for (const auto& [k, v] : pairs)
            m.insert(QString::fromLatin1(k), v);
        return m;
    };
    static const QList<Entry> list {
        { QStringLiteral("Campaigns"), QStringLiteral("/campaigns"), {} },
        { QStringLiteral("Campaign with 25 recipients"), QStringLiteral("/campaign-detail"), args({ { "id", 3 } }) },
        { QStringLiteral("Running campaign"), QStringLiteral("/campaign-detail"), args({ { "id", 1 } }) },
        { QStringLiteral("Campaign without id"), QStringLiteral("/campaign-detail"), {} },
        { QStringLiteral("New e-mail campaign"), QStringLiteral("/add-edit-campaign"),
            args({ { "type", QStringLiteral("email") } }) },
        { QStringLiteral("New WhatsApp campaign"), QStringLiteral("/add-edit-campaign"),
            args({ { "type", QStringLiteral("whatsapp") } }) },
        { QStringLiteral("Edit a campaign"), QStringLiteral("/add-edit-campaign"),
            args({ { "id", 2 }, { "type", QStringLiteral("email") } }) },
    };
    return list;
}

QWidget* rootView(QWidget* gallery)
{
    return gallery ? gallery->findChild<QWidget*>(QStringLiteral("campaignScreensFrame")) : nullptr;
}

void open(const Entry& entry)
{
    core::Navigator::instance().to(entry.route, entry.arguments);
}

} // namespace campaign_screens_gallery

QWidget* createCampaignScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    auto* gallery = new QWidget(parent);
    gallery->setObjectName(QStringLiteral("campaignScreensGallery"));
    auto* row = new QHBoxLayout(gallery);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    auto* list = new QWidget(gallery);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* heading = new QLabel(QStringLiteral("Compact campaign screens (sign in first)"), list);
    heading->setTextFormat(Qt::PlainText);
    column->addWidget(heading);
    for (const auto& entry : campaign_screens_gallery::entries()) {
        auto* button = new DtSecondaryButton(
            QString(), entry.label, [entry] { campaign_screens_gallery::open(entry); }, 34, list);
        button->setObjectName(QStringLiteral("galleryEntry:") + entry.label);
        column->addWidget(button);
    }
    column->addStretch(1);
    row->addWidget(list, 0, Qt::AlignTop);
    auto* frame = new QWidget(gallery);
    frame->setObjectName(QStringLiteral("campaignScreensFrame"));
    frame->setFixedSize(auth_compact_gallery::kScreenSize);
    auto* fill = new QVBoxLayout(frame);
    fill->setContentsMargins(0, 0, 0, 0);
    if (QWidget* root = rootView ? rootView(frame) : nullptr)
        fill->addWidget(root);
    row->addWidget(frame, 0, Qt::AlignTop);
    row->addStretch(1);
    return gallery;
}
