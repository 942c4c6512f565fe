/*
 * Gives the shared saved-list base what a deal list needs: the record match for searches, the
 * address by list id, and the failure texts.
 */
#include "controller/deal_list_detail_controller.h"

#include "controller/list/member_match.h"
#include "service/api_path.h"

namespace {

// Records without data match nothing.
bool dealMemberMatches(const LeadListRecord& r, const QString& needle)
{
    return r.recordData && anyTextContains({ &r.recordData->displayText, &r.recordData->name }, needle);
}

} // namespace

DealListDetailController::DealListDetailController()
    : SavedListDetailController(dealMemberMatches,
        { [](qint64 id) { return ApiPath::getDealListById(id); }, QStringLiteral("Failed to load deal list"),
            QStringLiteral("Error loading deal list: "), false, true })
{
}
