#pragma once

// The e-mail outreach agent's results: funnel figures, the paged contact and
// company lists, AI e-mail templates and the scheduler configuration. Built
// once from the server's JSON and never changed.
//
// They read under json::Rule::Lenient: numbers are truncated where integers
// stand (12.7 is 12), any scalar reads as text, a flag is true only for the
// boolean true; a value that is no number where an integer stands fails the
// record. A list item that is no object or unreadable is left out and
// counted, the items beside it stay; a list of another kind fails the record.

#include "models/paged_response.h"
#include "utils/json.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct EmailSeriesDayModel {
    std::optional<QString> runDate;
    qint64 companies = 0;
    qint64 emails = 0;
    qint64 emailsSent = 0;
    qint64 emailsOpened = 0;
    qint64 leads = 0;

    static std::optional<EmailSeriesDayModel> fromJson(const json::Object& o, QString* error = nullptr);
};

// A figure the answer did not send (missing or null) is none: shown as "—",
// never as a 0 the server did not say.
struct EmailFunnelStatsModel {
    std::optional<qint64> emails;
    std::optional<qint64> emailsSent;
    std::optional<qint64> emailsOpened;
    std::optional<qint64> enrichedCompanies;
    std::optional<qint64> sentCompanies;
    std::optional<qint64> openedCompanies;
    std::optional<qint64> leadsCreated;
    std::optional<qint64> emailsTotal;
    QList<EmailSeriesDayModel> series;
    qint64 unreadableSeries = 0; // days of `series` left out, unreadable

    // `emailsTotal` when it is at least 1, else `emails`.
    std::optional<qint64> total() const { return emailsTotal.value_or(0) >= 1 ? emailsTotal : emails; }

    static std::optional<EmailFunnelStatsModel> fromJson(const json::Object& o, QString* error = nullptr);
    static std::optional<EmailFunnelStatsModel> fromBytes(QByteArrayView body, QString* error = nullptr);
};

struct EmailTrackedEmail {
    qint64 id = 0;
    bool sent = false;
    QString senderEmail;

    static std::optional<EmailTrackedEmail> fromJson(const json::Object& o, QString* error = nullptr);
};

struct EmailFoundContact {
    QString name;

    static std::optional<EmailFoundContact> fromJson(const json::Object& o, QString* error = nullptr);
};

struct EmailCompanyLeadModel {
    qint64 id = 0;
    QString companyName;
    QString website;
    bool emailSent = false;
    QString runDate;
    QString status;
    bool opened = false;
    // Whether either flag came as a boolean: a lead whose status names no
    // state and whose flags say nothing is not "Pending".
    bool stateKnown = false;
    qint64 openCount = 0;
    std::optional<QString> sentAt;
    QString name;
    qint64 contactCount = 0;
    QList<EmailFoundContact> foundContacts;
    QList<EmailTrackedEmail> trackedEmails;
    // Found contacts and tracked e-mails left out, unreadable.
    qint64 unreadableContacts = 0;

    // Tracked mails that went out.
    int deliveredCount() const;
    // "Opened", "Sent" or "Scheduled" from the status in any letter case;
    // otherwise from the flags: "Opened", "Pending" (nothing sent) or "Sent";
    // empty when the state is not known.
    QString statusLabel() const;
    // The sending mailboxes' local parts, capitalised, each once, in order of
    // first appearance.
    QStringList senderNames() const;

    static std::optional<EmailCompanyLeadModel> fromJson(const json::Object& o, QString* error = nullptr);
};

struct EmailContactModel {
    qint64 id = 0;
    QString name;
    QString email;
    QString title;
    QString companyName;
    bool emailSent = false;
    bool opened = false;
    // Whether either flag came as a boolean: a contact of neither is of no
    // known state, neither sent nor pending.
    bool stateKnown = false;
    std::optional<QString> sentAt;
    QString website;

    static std::optional<EmailContactModel> fromJson(const json::Object& o, QString* error = nullptr);
};

// One page of a results list; `next` empty when there is no further page.
template <class Row> struct EmailListResponse {
    qint64 count = 0;
    QString next;
    QList<Row> results;
    // The rows of the answer left out because they could not be read.
    qint64 unreadable = 0;

    bool hasNextPage() const { return !next.isEmpty(); }

    static std::optional<EmailListResponse> fromBytes(QByteArrayView body, QString* error = nullptr)
    {
        const auto object = json::parseObject(body, error);
        if (!object)
            return std::nullopt;
        const auto page = paged::read<Row>(
            *object, [](const json::Object& row, QString* e) { return Row::fromJson(row, e); },
            { paged::Envelope::Truncating }, error);
        if (!page)
            return std::nullopt;
        return EmailListResponse { page->count, page->next, page->results, page->unreadable };
    }
};

using EmailCompanyListResponse = EmailListResponse<EmailCompanyLeadModel>;
using EmailContactListResponse = EmailListResponse<EmailContactModel>;

struct EmailAiTemplateModel {
    qint64 id = 0;
    QString name;
    QString subject;
    QString body;
    bool isDefault = false;
    bool isGlobal = false;
    // Whether `is_global` came as a flag: a template that did not say is
    // neither "Global" nor "Private".
    bool scopeKnown = false;
    QString createdOn;
    QString updatedAt;

    static std::optional<EmailAiTemplateModel> fromJson(const json::Object& o, QString* error = nullptr);
    // The "results" of a template list answer (missing: none); the templates
    // left out, unreadable, in `unreadable`.
    static std::optional<QList<EmailAiTemplateModel>> listFromBytes(
        QByteArrayView body, QString* error = nullptr, qint64* unreadable = nullptr);

    bool operator==(const EmailAiTemplateModel&) const = default;
};

struct EmailSchedulerConfigModel {
    bool discoveryEnabled = false;
    bool outreachEnabled = false;
    bool sendEmails = false;
    qint64 discoveryLimit = 0;
    qint64 maxEmailCompanies = 0;
    qint64 maxPeoplePerCompany = 0;
    qint64 outreachPoolLimit = 0;
    std::optional<QString> timezone;
    std::optional<QString> discoveryTime;
    std::optional<QString> emailSendWindowStart;
    std::optional<QString> emailSendWindowEnd;
    std::optional<QString> outreachTriggerTime;

    // Read from "config", or from the answer itself when that is missing or null.
    static std::optional<EmailSchedulerConfigModel> fromJson(const json::Object& o, QString* error = nullptr);
};
