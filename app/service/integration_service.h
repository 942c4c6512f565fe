#pragma once

// The account connections: the Gmail, WhatsApp Business and Meta Ads states,
// the Google sign-in address and the three disconnects. Every call carries
// the bearer token and answers with its verdict, any 2xx status taken as
// success; decoding the body is the caller's.

#include "service/api_service.h"
#include "service/endpoint.h"

class IntegrationService {
public:
    QCoro::Task<EndpointReply> gmailStatus() const;
    QCoro::Task<EndpointReply> gmailLogin() const;
    QCoro::Task<EndpointReply> gmailDisconnect() const;
    QCoro::Task<EndpointReply> whatsappStatus() const;
    QCoro::Task<EndpointReply> whatsappDisconnect() const;
    QCoro::Task<EndpointReply> metaAdsStatus() const;
    QCoro::Task<EndpointReply> metaAdsAccount() const;
    QCoro::Task<EndpointReply> metaAdsDisconnect() const;

private:
    QCoro::Task<EndpointReply> read(QString url) const;
    // The disconnects all send the empty object.
    QCoro::Task<EndpointReply> postEmpty(QString url) const;

    ApiService m_api;
};
