#pragma once

// The workflow chats: the list's rows, one chat with its messages, and one
// message. Texts take any value's text form; optional texts are trimmed and
// absent when empty; dates are ISO-8601 texts, absent when they do not
// parse, kept as sent (no conversion to local time). A list item that is no
// JSON object or has no id is left out and counted; a message that is no
// JSON object fails the whole read.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct WorkflowChatModel {
    QString id;
    QString title;
    std::optional<QString> lastMessage;
    std::optional<QDateTime> createdOn;
    std::optional<QDateTime> updatedAt;

    static WorkflowChatModel fromJson(const json::Object& o);
    // "dd/MM/yyyy" of the date as received, or empty.
    QString formattedCreatedAt() const;
    QString formattedUpdatedAt() const;
};

struct WorkflowChatMessageModel {
    QString id;
    QString role;
    QString content;
    std::optional<QString> workflowId;
    std::optional<QString> workflowName;
    std::optional<QDateTime> createdOn;
    // Not from the server: a message of the user's whose send failed.
    bool notSent = false;

    static WorkflowChatMessageModel fromJson(const json::Object& o);
    bool isUser() const { return role == QLatin1String("user"); }
};

struct WorkflowChatDetailModel {
    QString id;
    QString title;
    QString createdByName;
    std::optional<QString> lastWorkflowId;
    std::optional<QString> lastWorkflowName;
    std::optional<QDateTime> createdOn;
    std::optional<QDateTime> updatedAt;
    QList<WorkflowChatMessageModel> messages;

    // Nothing when a message is no object.
    static std::optional<WorkflowChatDetailModel> fromJson(const json::Object& o, QString* error = nullptr);
};

namespace workflow_chat {
// The rows of the list answer ({count, next, previous, results}); nothing
// when the body is no object or `results` no list. An item that is no
// object or has no id is left out and counted in `unreadable`.
std::optional<QList<WorkflowChatModel>> readList(
    const QByteArray& body, QString* error = nullptr, qint64* unreadable = nullptr);
std::optional<WorkflowChatDetailModel> readDetail(const QByteArray& body, QString* error = nullptr);
} // namespace workflow_chat
