#include "pages/dev/company_screens_gallery.h"

#include "common_widgets/desktop/dt_secondary_button.h"
#include "controller/access/access_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace company_screens_gallery {

const QList<Entry>& entries()
{
    const auto id = [](qint64 n) { return QVariantMap { { QStringLiteral("id"), n } }; };
    static const QList<Entry> list {
        { QStringLiteral("Companies (admin)"), QStringLiteral("/companies"), {}, UserRole::admin },
        { QStringLiteral("Companies (master administrator)"), QStringLiteral("/companies"), {}, UserRole::masterAdmin },
        { QStringLiteral("Company profile"), QStringLiteral("/company-profile"), id(1), std::nullopt },
        { QStringLiteral("Another company profile"), QStringLiteral("/company-profile"), id(2), std::nullopt },
        { QStringLiteral("Company profile without id"), QStringLiteral("/company-profile"), {}, std::nullopt },
        { QStringLiteral("Add company"), QStringLiteral("/add-new-company"), {}, std::nullopt },
        { QStringLiteral("Edit company (from a contact's profile)"), QStringLiteral("/add-new-company"),
            QVariantMap { { QStringLiteral("id"), qint64(1) }, { QStringLiteral("fromContactProfile"), true } },
            std::nullopt },
        { QStringLiteral("Master companies (master administrator)"), QStringLiteral("/master-company"), {},
            UserRole::masterAdmin },
    };
    return list;
}

QWidget* rootView(QWidget* gallery)
{
    return gallery ? gallery->findChild<QWidget*>(QStringLiteral("companyScreensFrame")) : nullptr;
}

void open(const Entry& entry)
{
    if (entry.role)
        if (auto* access = core::find<AccessController>())
            access->currentRole = *entry.role;
    core::Navigator::instance().to(entry.route, entry.arguments);
}

} // namespace company_screens_gallery

QWidget* createCompanyScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    auto* gallery = new QWidget(parent);
    gallery->setObjectName(QStringLiteral("companyScreensGallery"));
    auto* row = new QHBoxLayout(gallery);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    auto* list = new QWidget(gallery);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* heading = new QLabel(QStringLiteral("Compact company screens (sign in first)"), list);
    heading->setTextFormat(Qt::PlainText);
    column->addWidget(heading);
    for (const auto& entry : company_screens_gallery::entries()) {
        auto* button = new DtSecondaryButton(
            QString(), entry.label, [entry] { company_screens_gallery::open(entry); }, 34, list);
        button->setObjectName(QStringLiteral("galleryEntry:") + entry.label);
        column->addWidget(button);
    }
    column->addStretch(1);
    row->addWidget(list, 0, Qt::AlignTop);
    auto* frame = new QWidget(gallery);
    frame->setObjectName(QStringLiteral("companyScreensFrame"));
    frame->setFixedSize(auth_compact_gallery::kScreenSize);
    auto* fill = new QVBoxLayout(frame);
    fill->setContentsMargins(0, 0, 0, 0);
    if (QWidget* root = rootView ? rootView(frame) : nullptr)
        fill->addWidget(root);
    row->addWidget(frame, 0, Qt::AlignTop);
    row->addStretch(1);
    return gallery;
}
