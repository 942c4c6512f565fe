#pragma once

// One message of the conversation an agent holds with a LinkedIn lead, as
// the AI service's chat history serves it. The text is `text`, else
// `message`, else `content` (empty when none); `is_me` only for the JSON
// true; `created_at` in local time, or the moment the answer was read when
// it is missing or unparsable.

#include "utils/app_clock.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct LinkedInChatMessage {
    std::optional<QString> id;
    QString text;
    bool isMe = false;
    QDateTime createdAt;
    // False when the server gave no readable time: `createdAt` is then only
    // where the message stands among the others, and no time is shown.
    bool hasTime = true;

    static LinkedInChatMessage fromJson(const json::Object& object, const QDateTime& readAt);
    // A message sent from here before the server lists it.
    static LinkedInChatMessage optimistic(const QString& text, const QDateTime& now);
    // "09:05"; empty for a message without a time.
    QString timeLabel() const;
};

// The history answer: its `messages`, oldest first (equal times keep the
// server's order). A message without a time stays where the server put it:
// it takes the time of the message before it (the first timed one after it
// when it leads), so a reload never moves it below replies sent since. None when the body is no object, `messages` is
// missing or no list, or an entry is no object: the shown conversation stays.
std::optional<QList<LinkedInChatMessage>> linkedinChatHistory(
    const QByteArray& body, const QDateTime& readAt = app_clock::now());
