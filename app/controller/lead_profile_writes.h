#pragma once

// The writes the lead profile's edit drawers send: each is its service's
// call, so that a page never holds a service. Nothing here keeps state; the
// caller reports the answer.

#include "service/endpoint.h"
#include "utils/json.h"

#include <QCoroTask>

namespace lead_profile_writes {

// PUT of the drawer's fields to the lead; a success on 200 or 201.
QCoro::Task<EndpointReply> updateLead(qint64 id, json::Object fields);

} // namespace lead_profile_writes
