/*
 * Hands the edited fields on to a LeadService that lives for one call.
 */
#include "controller/lead_profile_writes.h"

#include "service/lead_service.h"

namespace lead_profile_writes {

QCoro::Task<EndpointReply> updateLead(qint64 id, json::Object fields)
{
    co_return co_await LeadService().updateLead(id, std::move(fields));
}

} // namespace lead_profile_writes
