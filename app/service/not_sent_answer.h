#pragma once

// The answer of a call that was never sent (an id no record can have, an
// address refused before sending): `why` as its transport error.

#include "service/api_response.h"
#include "service/endpoint.h"

#include <QString>

inline ApiResponse notSentAnswer(const QString& why)
{
    ApiResponse r;
    r.transportError = why;
    r.transportFailure = TransportFailure::NotSent;
    return r;
}

// The verdict of such a call: unanswered, `why` as its text.
inline EndpointReply notSentReply(const QString& why)
{
    EndpointReply reply;
    reply.error = why;
    reply.transport = TransportFailure::NotSent;
    return reply;
}
