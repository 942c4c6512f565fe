#pragma once

// What the outreach agent's senders, warm-up, settings and template pages
// compute, apart from their widgets: the sender cards' figures, the sender
// form's state, check and request body, the warm-up recipients, the
// schedule's labels and request, the targeting and test-mode requests, the
// template chips and variables, and the AI generation and builder requests.

#include "models/vendaro_v2/vendaro_v2_records.h"
#include "utils/json.h"
#include "utils/toast.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <optional>

namespace vendaro_v2_rules {

// ---- Sender cards

// Sent today over the daily capacity, clamped to 0..1; 0 below capacity 1.
double usedFraction(qint64 sentToday, qint64 dailyCapacity);
// The fraction as a whole percentage, halves away from zero: "50%".
QString usedPercent(double fraction);
// The warm-up week: whole days since the start (truncated towards zero),
// floor of ÷ 7, plus 1; none unless warming with a start. A start one to
// seven whole days ahead gives week 0.
std::optional<qint64> warmingWeek(const VendaroV2Sender& sender, const QDateTime& now);
// "5 Mar, 09:07" of a local date-time ("5 Mar 2026, 09:07" outside the current year).
QString lastSendText(const QDateTime& local);
// The type badge's colour by the lower-cased type.
QColor senderTypeColor(const QString& senderType);

// ---- Sender form

enum class SenderKind { resend, smtp, gmail };
enum class SenderEncryption { tls, ssl, none };

QString senderKindLabel(SenderKind kind);
QString senderKindDescription(SenderKind kind);
QColor senderKindColor(SenderKind kind);
QString encryptionLabel(SenderEncryption encryption);

struct SenderForm {
    SenderKind kind = SenderKind::resend;
    SenderEncryption encryption = SenderEncryption::tls;
    QString resendFrom;
    QString resendKey;
    QString smtpHost;
    QString smtpPort = QStringLiteral("587");
    QString smtpUser;
    QString smtpPassword;
    QString dailyCap = QStringLiteral("50");
    bool warming = true;
    std::array<QString, 5> weekCaps { QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
        QStringLiteral("20"), QStringLiteral("25") };
    QString coolDownLimit = QStringLiteral("100");
    QString coolDownDays = QStringLiteral("6");
    std::optional<VendaroV2GmailAccount> account;
};

// The form of an edited sender: kind and encryption by lower-cased text,
// port 587 when none, week caps from the rule's "1" to "5" with their
// defaults; the secrets always start empty.
SenderForm prefilledForm(const VendaroV2Sender& sender);
// The account an edited Gmail sender uses: the first whose id is the
// sender's integration id or whose e-mail is the sender's, ignoring case.
std::optional<VendaroV2GmailAccount> matchingAccount(
    const QList<VendaroV2GmailAccount>& accounts, const VendaroV2Sender& sender);
bool senderFormValid(const SenderForm& form, bool editing);
// The warning of a form that fails the check.
QString senderFormWarning(const SenderForm& form);
// The request body, keys in order. When editing, `is_active` is left out
// (saving does not resume a paused sender) and so is a blank password or
// key (the stored one stays).
json::Object senderPayload(const SenderForm& form, bool editing);

// ---- Warm-up

// The recipients text split at commas and line feeds, trimmed, kept when
// they match the ASCII address pattern; order and repeats kept.
QStringList validRecipients(const QString& text);
// "a@b.io · SMTP", with " (paused)" for a paused sender.
QString senderDisplay(const VendaroV2Sender& sender);
// The first active sender, else the first; none for an empty list.
std::optional<VendaroV2Sender> initialWarmupSender(const QList<VendaroV2Sender>& senders);
// A whole number of a reply (numbers lose their fraction); 0 when missing.
qint64 replyCount(const json::Object& reply, const char* key);
QPair<QString, ToastType> warmupToast(const json::Object& reply);

// ---- Schedule

struct ScheduleForm {
    QString enrichTime;
    QString windowStart;
    QString windowEnd;
    QString zoneId;
    QString zoneLabel;
    QString maxCompanies;
    QString maxEmails;
    QString maxPeople;
    QString discoveryMode = QStringLiteral("Scheduler");
    QString sendMode = QStringLiteral("Auto-send");
    QStringList runDays; // an ordered set of labels
};

QString discoveryLabel(const QString& mode);
QString sendLabel(const QString& mode);
QStringList uiRunDays(const QStringList& serverDays);
ScheduleForm scheduleFormFrom(const std::optional<VendaroV2Config>& config);
// The chip labels, in order.
QStringList runDayChips();
QStringList toggledRunDays(QStringList days, const QString& chip);
QStringList runDaysToApi(const QStringList& days);
QString toApiTime(const QString& text);
// Where the time picker opens for a field's text.
QTime pickerStart(const QString& text);
json::Object schedulePayload(const ScheduleForm& form);

// ---- Targeting and test mode

QStringList parseRoles(const QString& roles);
json::Object targetingPayload(const QString& prompt, const QString& roles);
json::Object testModePayload(const QString& overrideEmail);

// ---- Templates

QString templateStatusLabel(const QString& status);
QColor templateStatusColor(const QString& status);
QColor templateStatusBackground(const QString& status);
// The preview page's chip: "Approved" for exactly "APPROVED", else "In Review".
bool previewApproved(const QString& status);
// "{{name}}" of every variable in order of first appearance, once each.
QStringList extractVariables(const QString& text);

// ---- AI generation and custom builder

// The nine labels of the AI generation form, in screen order.
QStringList generateFieldLabels();
// The request of the nine fields (in screen order), keys in request order,
// values trimmed.
json::Object generateRequest(const QStringList& fieldsInScreenOrder);
// Keys trimmed, blank keys skipped, prompts trimmed; a later duplicate
// wins at the place the key first appeared.
json::Object aiBlocksMap(const QList<QPair<QString, QString>>& blocks);
json::Object previewRequest(
    const QString& sample, const json::Object& blocks, const QString& subject, const QString& body);
// A text of the preview reply, or `fallback` when it is missing or null.
QString previewText(const json::Object& reply, const char* key, const QString& fallback);

} // namespace vendaro_v2_rules
