#pragma once

// The IP geolocation lookup: a GET of an outside service (no bearer token),
// given up after `timeoutMs` (0: the request time-out). 200 is success.

#include "service/endpoint.h"

#include <QCoroTask>

namespace geolocation {

QCoro::Task<EndpointReply> lookup(QString url, int timeoutMs);

} // namespace geolocation
