#pragma once

// The account connections: the Gmail, WhatsApp Business and Meta Ads states,
// the Google sign-in address and the three disconnects. Every call carries
// the bearer token and comes back raw; decoding and the status are the
// caller's.

#include "service/api_service.h"

class IntegrationService {
public:
    QCoro::Task<ApiResponse> gmailStatus() const;
    QCoro::Task<ApiResponse> gmailLogin() const;
    QCoro::Task<ApiResponse> gmailDisconnect() const;
    QCoro::Task<ApiResponse> whatsappStatus() const;
    QCoro::Task<ApiResponse> whatsappDisconnect() const;
    QCoro::Task<ApiResponse> metaAdsStatus() const;
    QCoro::Task<ApiResponse> metaAdsAccount() const;
    QCoro::Task<ApiResponse> metaAdsDisconnect() const;

private:
    // The disconnects all send the empty object.
    QCoro::Task<ApiResponse> postEmpty(QString url) const;

    ApiService m_api;
};
