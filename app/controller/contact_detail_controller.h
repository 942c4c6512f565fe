#pragma once

// The one contact a profile shows, with its activity log, and the profile's
// actions: log entries, delete, partners, company, deal and the LinkedIn
// enrichment through the AI service. One instance serves every profile:
// users look it up and register one when none is there.
//
// A load of the contact (or log) already loading is dropped; a load of
// another contact supersedes it, so the profile only ever shows the record it
// was opened for. Load failures land in the error texts, action results in
// toasts; nothing throws.

#include "core/controller.h"
#include "core/observable.h"
#include "models/contact/contact_details.h"
#include "models/contact/contact_logs_response.h"
#include "utils/json.h"
#include "utils/load_slot.h"
#include "service/service_result.h"

#include <QCoroTask>

#include <optional>

class ContactDetailController : public core::Controller {
    Q_OBJECT
public:
    core::Rx<std::optional<ContactDetails>> contactDetails;
    core::Rx<bool> isLoading { false };
    core::Rx<QString> errorMessage;
    // Why the last load of a contact failed (the server not reached, a
    // refusal, an unreadable body); empty when it loaded or the server has
    // no such contact (a 404).
    core::Rx<QString> contactLoadFailure;
    core::Rx<std::optional<ContactLogsResponse>> contactLogs;
    core::Rx<bool> isLoadingLogs { false };
    core::Rx<QString> logsError;
    core::Rx<std::optional<qint64>> contactId;
    core::Rx<bool> isEnriching { false };

    QCoro::Task<> fetchContactDetails(qint64 id, bool isMaster = false);
    QCoro::Task<> fetchContactLogs(qint64 id);
    QCoro::Task<bool> addCustomLog(qint64 id, QString message);
    QCoro::Task<bool> deleteContact(qint64 id);
    // Partner records as the server sends them, or why they could not be loaded.
    QCoro::Task<Result<QList<json::Object>>> fetchPartners(int page, QString search);
    QCoro::Task<bool> assignPartnersToContact(qint64 contactId, QList<qint64> partnerIds);
    // False when it failed (the toast says why); the caller reloads the contact.
    QCoro::Task<bool> unassignPartnerFromContact(qint64 contactId, qint64 partnerId);
    QCoro::Task<bool> assignCompanyToContact(qint64 companyId, qint64 contactId);
    QCoro::Task<bool> associateDealToContact(qint64 contactId, qint64 dealId);
    QCoro::Task<bool> enrichContact(qint64 contactId, QString linkedinUrl);

    static QString partnersUrl(int page, const QString& search);
    // The text an enrichment answer is reported with (message, detail, error,
    // then the first of errors / non_field_errors), else `fallback`.
    static QString serverMessage(const std::optional<json::Value>& body, const QString& fallback);
    // Strict UTF-8, then JSON; nothing on any failure.
    static std::optional<json::Value> tryDecode(const QByteArray& bytes);

protected:
    void onClose() override;

private:
    LoadSlot m_detailLoad;
    LoadSlot m_logsLoad;
};
