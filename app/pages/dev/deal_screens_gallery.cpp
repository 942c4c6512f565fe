#include "pages/dev/deal_screens_gallery.h"

#include "common_widgets/desktop/dt_secondary_button.h"
#include "core/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace deal_screens_gallery {

const QList<Entry>& entries()
{
    const auto deal = [](qint64 id) { return QVariantMap { { QStringLiteral("id"), id } }; };
    static const QList<Entry> list {
        { QStringLiteral("Deal with every block"), QStringLiteral("/deal-detail"), deal(kEveryBlockDeal) },
        { QStringLiteral("Deal without a partner"), QStringLiteral("/deal-detail"), deal(kUnallocatedDeal) },
        { QStringLiteral("Deal without contact or company"), QStringLiteral("/deal-detail"), deal(kUnassociatedDeal) },
        { QStringLiteral("Unknown deal"), QStringLiteral("/deal-detail"), deal(999999) },
        { QStringLiteral("Deal detail without id"), QStringLiteral("/deal-detail"), {} },
    };
    return list;
}

QWidget* rootView(QWidget* gallery)
{
    return gallery ? gallery->findChild<QWidget*>(QStringLiteral("dealScreensFrame")) : nullptr;
}

void open(const Entry& entry)
{
    core::Navigator::instance().to(entry.route, entry.arguments);
}

} // namespace deal_screens_gallery

QWidget* createDealScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    auto* gallery = new QWidget(parent);
    gallery->setObjectName(QStringLiteral("dealScreensGallery"));
    auto* row = new QHBoxLayout(gallery);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    auto* list = new QWidget(gallery);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* heading = new QLabel(QStringLiteral("Compact deal screens (sign in first)"), list);
    heading->setTextFormat(Qt::PlainText);
    column->addWidget(heading);
    for (const auto& entry : deal_screens_gallery::entries()) {
        auto* button = new DtSecondaryButton(
            QString(), entry.label, [entry] { deal_screens_gallery::open(entry); }, 34, list);
        button->setObjectName(QStringLiteral("galleryEntry:") + entry.label);
        column->addWidget(button);
    }
    column->addStretch(1);
    row->addWidget(list, 0, Qt::AlignTop);
    auto* frame = new QWidget(gallery);
    frame->setObjectName(QStringLiteral("dealScreensFrame"));
    frame->setFixedSize(auth_compact_gallery::kScreenSize);
    auto* fill = new QVBoxLayout(frame);
    fill->setContentsMargins(0, 0, 0, 0);
    if (QWidget* root = rootView ? rootView(frame) : nullptr)
        fill->addWidget(root);
    row->addWidget(frame, 0, Qt::AlignTop);
    row->addStretch(1);
    return gallery;
}
