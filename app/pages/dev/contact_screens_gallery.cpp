#include "pages/dev/contact_screens_gallery.h"

#include "common_widgets/desktop/dt_secondary_button.h"
#include "core/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace contact_screens_gallery {

const QList<Entry>& entries()
{
    const auto profile = [](qint64 id, bool master = false) {
        QVariantMap m { { QStringLiteral("id"), id } };
        if (master)
            m.insert(QStringLiteral("isFromMaster"), true);
        return m;
    };
    static const QList<Entry> list {
        { QStringLiteral("Contact profile"), QStringLiteral("/contact-profile"), profile(1) },
        { QStringLiteral("Contact with two phones"), QStringLiteral("/contact-profile"), profile(10) },
        { QStringLiteral("Contact without e-mail"), QStringLiteral("/contact-profile"), profile(6) },
        { QStringLiteral("Contact without phone"), QStringLiteral("/contact-profile"), profile(8) },
        { QStringLiteral("Master contact"), QStringLiteral("/contact-profile"), profile(11, true) },
        { QStringLiteral("Master contacts"), QStringLiteral("/master-contacts"), {} },
        { QStringLiteral("Add contact"), QStringLiteral("/add-new-contact"), {} },
        { QStringLiteral("Edit contact"), QStringLiteral("/add-new-contact"), profile(1) },
        { QStringLiteral("Business card capture"), QStringLiteral("/contact-us-data"), {} },
        { QStringLiteral("Note editor"), QStringLiteral("/add-note-page"),
            QVariantMap { { QStringLiteral("contactId"), 1 } } },
        { QStringLiteral("Team member"), QStringLiteral("/team-profile"), profile(2) },
        { QStringLiteral("Partner"), QStringLiteral("/partner-profile"), profile(7) },
        { QStringLiteral("Business"), QStringLiteral("/business-profile"), profile(1) },
    };
    return list;
}

QWidget* rootView(QWidget* gallery)
{
    return gallery ? gallery->findChild<QWidget*>(QStringLiteral("contactScreensFrame")) : nullptr;
}

void open(const Entry& entry)
{
    core::Navigator::instance().to(entry.route, entry.arguments);
}

} // namespace contact_screens_gallery

QWidget* createContactScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    auto* gallery = new QWidget(parent);
    gallery->setObjectName(QStringLiteral("contactScreensGallery"));
    auto* row = new QHBoxLayout(gallery);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);

    auto* list = new QWidget(gallery);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* heading = new QLabel(QStringLiteral("Compact contact screens (sign in first)"), list);
    heading->setTextFormat(Qt::PlainText);
    column->addWidget(heading);
    for (const auto& entry : contact_screens_gallery::entries()) {
        auto* button = new DtSecondaryButton(
            QString(), entry.label, [entry] { contact_screens_gallery::open(entry); }, 34, list);
        button->setObjectName(QStringLiteral("galleryEntry:") + entry.label);
        column->addWidget(button);
    }
    column->addStretch(1);
    row->addWidget(list, 0, Qt::AlignTop);

    auto* frame = new QWidget(gallery);
    frame->setObjectName(QStringLiteral("contactScreensFrame"));
    frame->setFixedSize(auth_compact_gallery::kScreenSize);
    auto* fill = new QVBoxLayout(frame);
    fill->setContentsMargins(0, 0, 0, 0);
    if (QWidget* root = rootView ? rootView(frame) : nullptr)
        fill->addWidget(root);
    row->addWidget(frame, 0, Qt::AlignTop);
    row->addStretch(1);
    return gallery;
}
