/*
 * Configures two shared controllers for partners: the saved lists get their source model, page
 * URL, removal call and debounce name, and the single list gets its detail call, member match and
 * failure text.
 */
#include "controller/partner_list_controller.h"

#include "controller/list/member_match.h"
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
    // Without data there is nothing to search, so the record matches no needle.
    if (!r.recordData)
        return false;
    const PartnerRecordData& d = *r.recordData;
    return anyTextContains({ &d.name, &d.email, &d.businessName, &d.contact }, needle);
}

} // namespace

PartnerListDetailController::PartnerListDetailController()
    : SourceListDetailController(
        { &PartnersService::listDetail, &partnerMemberMatches, QStringLiteral("Failed to load partner list details") })
{
}
