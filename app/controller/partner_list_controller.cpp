#include "controller/partner_list_controller.h"

#include "service/partners_service.h"

PartnerListController::PartnerListController()
    : SourceListController({ QStringLiteral("lead.Partners"),
        [](int page, const QString& search) { return PartnersService::partnerListsUrl(page, kPageSize, search); },
        &PartnersService::removeList, QStringLiteral("partnerListSearchDebounce") })
{
}

namespace {

bool partnerMemberMatches(const PartnerRecord& r, const QString& needle)
{
    if (!r.recordData)
        return false;
    const PartnerRecordData& d = *r.recordData;
    for (const auto* field : { &d.name, &d.email, &d.businessName, &d.contact })
        if (field->value_or(QString()).toLower().contains(needle))
            return true;
    return false;
}

} // namespace

PartnerListDetailController::PartnerListDetailController()
    : SourceListDetailController(
        { &PartnersService::listDetail, &partnerMemberMatches, QStringLiteral("Failed to load partner list details") })
{
}
