/*
 * Two thin controllers for saved lists: their constructors hand the base classes the record kind,
 * the service calls, the member matcher and the failure text, and the shown code adds no other
 * behaviour.
 */
#include "controller/business_list_controller.h"

#include "controller/list/member_match.h"
#include "service/business_service.h"

BusinessListController::BusinessListController()
    : SourceListController({ QStringLiteral("lead.BusinessRecord"),
        [](int page, const QString& search) { return BusinessService::businessListsUrl(page, search); },
        &BusinessService::removeList, QStringLiteral("businessListSearchDebounce") })
{
}

namespace {

bool businessMemberMatches(const BusinessRecord& r, const QString& needle)
{
    // A member without record data matches no search, and the dereference below relies on this
    // test.
    if (!r.recordData)
        return false;
    const BusinessListRecordData& d = *r.recordData;
    return anyTextContains({ &d.businessName, &d.email, &d.address, &d.city }, needle);
}

} // namespace

BusinessListDetailController::BusinessListDetailController()
    : SourceListDetailController({ &BusinessService::listDetail, &businessMemberMatches,
        QStringLiteral("Failed to load business list details") })
{
}
