/*
 * Supplies the business-specific parts of a shared list page: its texts and icon, a detail
 * controller registered for this page alone, and a function that turns a member record into a row.
 * The constructor registers the controller and binds it to the base page; the destructor removes
 * it under the same tag.
 */
#include "pages/business/compact/business_list_detail_screen.h"

#include "controller/business_list_controller.h"
#include "core/service_locator.h"
#include "utils/conversions.h"
#include "utils/empty_text.h"

BusinessListDetailScreen::BusinessListDetailScreen(std::optional<qint64> listId, QWidget* parent)
    : CompactSourceListScreen(
        { QStringLiteral("businessListDetailScreen"), QStringLiteral("Business Lists"),
            QStringLiteral(":/assets/svg/company_border.svg"), QStringLiteral("No business lists found"),
            QStringLiteral("No business found"), true, 8 },
        listId, parent)
{
    // The tag contains this object's address, so two pages open at once get different controllers.
    // It must stay unchanged, as the destructor looks the controller up by it.
    m_tag = QStringLiteral("compactBusinessList#") + QString::number(quintptr(this));
    m_controller = core::ServiceLocator::instance().put(
        std::make_unique<BusinessListDetailController>(), core::PutOptions { m_tag, false });
    // Name, e-mail and where it is; a tap opens the profile.
    bindTo<BusinessListDetail, BusinessRecord>(m_controller, [](const BusinessRecord& r) {
        const BusinessListRecordData& data = *r.recordData;
        // "Unknown" stands in only for an absent name; a name that is present but empty stays
        // empty. Absent e-mail and place values become empty strings.
        return memberRow("businessMemberRow", "businessId", r.objectId,
            StringCasingExtension::capitalizeWords(data.businessName.value_or(QStringLiteral("Unknown"))),
            { { data.email.value_or(QString()), 13 },
                { joinNonEmpty({ data.address.value_or(QString()), data.city.value_or(QString()),
                                   data.state.value_or(QString()) },
                      u", "),
                    12, "memberPlace", true } },
            QStringLiteral("/business-profile"), QStringLiteral("business"));
    });
}

BusinessListDetailScreen::~BusinessListDetailScreen()
{
    core::ServiceLocator::instance().remove<BusinessListDetailController>(m_tag, true);
}

BusinessListDetailController* BusinessListDetailScreen::controller() const
{
    return m_controller;
}
