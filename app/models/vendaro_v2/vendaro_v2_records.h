#pragma once

// The second-version outreach agent's records. A text, flag or optional
// value of another kind reads as missing and the record stays; what fails
// it (`fromJson` gives none and says which key) is a missing or unreadable
// id or required date-time, a nested block or list of the wrong shape, and
// a figure of another kind (read as 0 it would be a false one): *integer*
// keys take JSON integers only; *number* keys take any number and drop the
// fraction. Optional date-times read absent when missing, null, of another
// kind or unparsable.

#include "models/record_rows.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// Keys in the order of the reply, each value a whole number.
using VendaroNumberMap = QList<QPair<QString, qint64>>;

qint64 vendaroNumberOf(const VendaroNumberMap& map, const QString& key);

enum class VendaroDateFilter { allTime, today, yesterday, days7, days30, custom };

QString vendaroDateFilterLabel(VendaroDateFilter filter);
// Every filter, in chip order.
QList<VendaroDateFilter> vendaroDateFilters();

struct VendaroV2Sender {
    qint64 id = 0;
    QString senderType;
    QString email;
    bool isActive = false;
    qint64 dailyCapacity = 0;
    qint64 sentToday = 0;
    std::optional<QDateTime> lastSend;
    bool isWarming = false;
    std::optional<QDateTime> warmingStartedAt;
    std::optional<QString> smtpHost;
    std::optional<qint64> smtpPort;
    std::optional<QString> smtpSecurity;
    VendaroNumberMap warmingRule;
    qint64 coolDownLimit = 100;
    qint64 coolDownDays = 6;
    std::optional<qint64> gmailIntegrationId;

    static std::optional<VendaroV2Sender> fromJson(const json::Object& o, QString* error = nullptr);
};

struct VendaroV2Config {
    qint64 id = 0;
    QString prompt;
    QString roles;
    QString timezone;
    QString enrichTime;
    QString windowStart;
    QString windowEnd;
    qint64 maxCompanies = 0;
    qint64 maxEmails = 0;
    qint64 maxPeoplePerCompany = 0;
    QString discoveryMode;
    QString sendMode;
    QStringList runDays;
    bool active = false;
    QString overrideEmail;

    static std::optional<VendaroV2Config> fromJson(const json::Object& o, QString* error = nullptr);
};

struct VendaroV2Email {
    qint64 id = 0;
    QString subject;
    QString body; // HTML
    QString toEmail;
    QString status; // "pending", "scheduled", "sent", "failed", or what else the server sends
    QString senderEmail;
    QString personName;
    QString companyName;
    std::optional<QDateTime> scheduledEta;
    std::optional<QDateTime> sendDate;
    bool opened = false;
    qint64 openCount = 0;
    QDateTime createdOn;

    // The date the agent's windows use: planned, else sent, else created.
    QDateTime activeDate() const { return scheduledEta ? *scheduledEta : sendDate ? *sendDate : createdOn; }

    static std::optional<VendaroV2Email> fromJson(const json::Object& o, QString* error = nullptr);
};

struct VendaroV2People {
    qint64 id = 0;
    QString name;
    QString role;
    QString email;
    QString status;
    std::optional<QString> emailStatus;
    QString companyName;
    QDateTime createdOn;

    static std::optional<VendaroV2People> fromJson(const json::Object& o, QString* error = nullptr);
};

struct VendaroV2Company {
    qint64 id = 0;
    QString companyName;
    QString website;
    QString status;
    bool contactFound = false;
    qint64 contactCount = 0;
    std::optional<QString> city;
    std::optional<QString> country;
    QDateTime createdOn;

    static std::optional<VendaroV2Company> fromJson(const json::Object& o, QString* error = nullptr);
};

struct VendaroV2Template {
    qint64 id = 0;
    QString templateName;
    QString templateStatus;
    QString templateSubject;
    QString templateBody;
    QList<QPair<QString, QString>> aiBlocks; // block key to prompt text, in reply order
    bool isActive = false;
    bool isDefault = false;
    QString createdOn; // as received

    static std::optional<VendaroV2Template> fromJson(const json::Object& o, QString* error = nullptr);
};

struct VendaroV2GeneratedTemplate {
    qint64 id = 0;
    QString name;
    QString subject;
    QString body;
    bool isDefault = false;

    static std::optional<VendaroV2GeneratedTemplate> fromJson(const json::Object& o, QString* error = nullptr);
};

struct VendaroV2GmailAccount {
    qint64 id = 0;
    QString email;

    static std::optional<VendaroV2GmailAccount> fromJson(const json::Object& o, QString* error = nullptr);
};

struct ActivityLogEntry {
    qint64 id = 0;
    QString level; // "info", "success", "warning", "error"
    QString message;
    std::optional<QString> contactName;

    static std::optional<ActivityLogEntry> fromJson(const json::Object& o, QString* error = nullptr);
};

// The rows of a read that gives its fallback on a failure, beside the
// records of its answer left out because they could not be read.
template <class T> struct VendaroRows {
    QList<T> rows;
    qint64 unreadable = 0;
};

struct ActivityLogPage {
    QList<ActivityLogEntry> entries;
    qint64 total = 0;
    qint64 unreadable = 0; // lines of the page left out, unreadable
};

struct ActivityTimelineEntry {
    QString id;
    QString kind; // "enrich", "send", or another
    QDateTime time;
    qint64 companies = 0;
    qint64 contacts = 0;
    qint64 drafted = 0;
    qint64 scheduled = 0;
    qint64 sent = 0;
    qint64 errors = 0;
    QString note;

    static std::optional<ActivityTimelineEntry> fromJson(const json::Object& o, QString* error = nullptr);
};

struct ActivitySummary {
    VendaroNumberMap byEvent;
    VendaroNumberMap byLevel;
    qint64 total = 0;

    static std::optional<ActivitySummary> fromJson(const json::Object& o, QString* error = nullptr);
};

struct ActivityRun {
    QString runId;
    QDateTime firstTime;
    QDateTime lastTime;
    qint64 total = 0;
    qint64 errors = 0;
    VendaroNumberMap byEvent;

    static std::optional<ActivityRun> fromJson(const json::Object& o, QString* error = nullptr);
};

namespace vendaro_records {

// Every element of `list` read with `T::fromJson`, as the pages read their
// rows: one that is no object or unreadable is left out and counted in
// `unreadable` (when given), the others stay; the first one's failure goes
// to `firstFailure`.
template <class T>
QList<T> readList(const json::Array& list, qint64* unreadable = nullptr, QString* firstFailure = nullptr)
{
    QList<T> out;
    const qint64 left = record_rows::readKept(list, "results", &T::fromJson, out, firstFailure);
    if (unreadable)
        *unreadable = left;
    return out;
}

} // namespace vendaro_records
