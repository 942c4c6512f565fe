/*
 * Supplies the partner side of a shared list page: its texts and icon, its controller and the way
 * a record becomes a row. The constructor registers the controller under a tag of its own and
 * binds it to the base class; the destructor removes it by the same tag.
 */
#include "pages/partners/compact/partner_list_detail_screen.h"

#include "controller/partner_list_controller.h"
#include "core/service_locator.h"
#include "utils/conversions.h"
#include "utils/empty_text.h"

PartnerListDetailScreen::PartnerListDetailScreen(std::optional<qint64> listId, QWidget* parent)
    : CompactSourceListScreen({ QStringLiteral("partnerListDetailScreen"), QStringLiteral("Partner Lists"),
                                  QStringLiteral(":/assets/svg/partners_more.svg"),
                                  QStringLiteral("No partner lists found"), QStringLiteral("No partners found") },
        listId, parent)
{
    // The page's address makes the tag unique among open pages, so two of them do not share a
    // controller. An address of 0x10 would give "compactPartnerList#16".
    m_tag = QStringLiteral("compactPartnerList#") + QString::number(quintptr(this));
    m_controller = core::ServiceLocator::instance().put(
        std::make_unique<PartnerListDetailController>(), core::PutOptions { m_tag, false });
    // Name, business, then e-mail and contact; a tap opens the profile.
    bindTo<PartnerListDetail, PartnerRecord>(m_controller, [](const PartnerRecord& r) {
        // A missing name is shown as "Unknown"; other missing values are passed on as empty texts.
        const PartnerRecordData& data = *r.recordData;
        return memberRow("partnerMemberRow", "partnerId", r.objectId,
            StringCasingExtension::capitalizeWords(data.name.value_or(QStringLiteral("Unknown"))),
            { { data.businessName.value_or(QString()), 12 },
                { joinNonEmpty({ data.email.value_or(QString()), data.contact.value_or(QString()) }, u" | "), 12,
                    "memberReach" } },
            QStringLiteral("/partner-profile"), QStringLiteral("partner"));
    });
}

PartnerListDetailScreen::~PartnerListDetailScreen()
{
    core::ServiceLocator::instance().remove<PartnerListDetailController>(m_tag, true);
}

PartnerListDetailController* PartnerListDetailScreen::controller() const
{
    return m_controller;
}
