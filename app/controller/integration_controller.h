#pragma once

// The connection states of the user's Gmail, WhatsApp Business and Meta Ads
// accounts, the Gmail connection in the browser and the three disconnects.
//
// One instance, registered by whichever screen needs it first (the meetings,
// the contact profiles, the integrations pages) and never permanently. It
// loads the three states when it starts and again whenever the application
// becomes active, for the rest of the run. A state is none until its first
// readable answer; a failed fetch keeps the last one. The other areas read
// `gmailStatus` and its `connected` only.
//
// Kept for the run by some of its users, it forgets every state when the
// session ends, and an answer that arrives after that is dropped.
//
// A fetch of a state supersedes the one of that state on its way: the
// answer to the older request is dropped, whenever it arrives.

#include "core/controller.h"
#include "core/observable.h"
#include "models/integration/integration_status.h"
#include "service/integration_service.h"
#include "utils/load_slot.h"

#include <QCoroTask>

#include <optional>

class IntegrationController : public core::Controller {
    Q_OBJECT
public:
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isDisconnecting { false };
    core::Rx<bool> isConnecting { false };
    core::Rx<std::optional<GmailStatus>> gmailStatus;
    core::Rx<bool> isWhatsappLoading { false };
    core::Rx<bool> isWhatsappDisconnecting { false };
    core::Rx<std::optional<WhatsappStatus>> whatsappStatus;
    // Covers the account fetch of a connected state as well.
    core::Rx<bool> isMetaLoading { false };
    core::Rx<bool> isMetaDisconnecting { false };
    core::Rx<std::optional<MetaAdsStatus>> metaStatus;
    core::Rx<std::optional<MetaAdsAccount>> metaAccount;
    // Why the last fetch of a state failed (empty after one that worked): the
    // tabs tell it with a Refresh rather than show a state that was not loaded.
    core::Rx<QString> gmailError;
    core::Rx<QString> whatsappError;
    core::Rx<QString> metaError;

    // A failure toasts "Something went wrong. Please try again later".
    QCoro::Task<> fetchStatus();
    // Failures show nothing and keep what was stored.
    QCoro::Task<> fetchWhatsappStatus();
    // A readable answer without a "data" object clears the state and the account.
    QCoro::Task<> fetchMetaStatus();
    // Opens the Google sign-in page in the system's browser; only an https
    // address is handed over.
    QCoro::Task<> connectGmail();
    // Each tells "Done" or the failure, then reloads that account's state
    // (not when no answer came).
    QCoro::Task<> disconnectGmail();
    QCoro::Task<> disconnectWhatsapp();
    QCoro::Task<> disconnectMeta();

    // The application's state changed: becoming active again reloads the
    // three states (the platform's resume).
    void didChangeAppLifecycleState(Qt::ApplicationState state);

protected:
    void onInit() override;

private:
    // Writes the account only while the status fetch `ticket` is current.
    QCoro::Task<> fetchMetaAccount(quint64 ticket);
    void fetchAll();
    // The session ended: no state of its account stays on screen.
    void clearForSignOut();
    using Call = QCoro::Task<EndpointReply> (IntegrationService::*)() const;
    using Reload = QCoro::Task<> (IntegrationController::*)();
    QCoro::Task<> disconnect(core::Rx<bool>& flag, Call call, Reload reload);

    IntegrationService m_service;
    // Counts the sessions ended; an answer to an earlier one is dropped.
    int m_session = 0;
    LoadSlot m_gmailLoad;
    LoadSlot m_whatsappLoad;
    LoadSlot m_metaLoad;
};
