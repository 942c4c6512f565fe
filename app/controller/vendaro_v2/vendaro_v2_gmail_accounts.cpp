/*
 * Awaits one account request on a local service object, which lives in the coroutine frame until
 * the answer arrives.
 */
#include "controller/vendaro_v2/vendaro_v2_gmail_accounts.h"

#include "service/vendaro_v2_service.h"

QCoro::Task<VendaroRows<VendaroV2GmailAccount>> loadVendaroV2GmailAccounts()
{
    const VendaroV2Service service;
    VendaroRows<VendaroV2GmailAccount> accounts = co_await service.getAvailableGmailAccounts();
    co_return accounts;
}
