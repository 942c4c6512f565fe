/*
 * Turns a chat history answer into a list of messages in time order, and makes the stand-alone
 * message for a text just sent. linkedinChatHistory refuses the whole body at the first malformed
 * part, has fromJson read each entry, then gives the untimed entries a neighbour's time and sorts.
 */
#include "models/linkedin/linkedin_chat_message_model.h"

#include "utils/app_clock.h"

#include <algorithm>

LinkedInChatMessage LinkedInChatMessage::fromJson(const json::Object& object, const QDateTime& readAt)
{
    const json::Reader r(object);
    LinkedInChatMessage m;
    m.id = r.looseText("id");
    for (const char* key : { "text", "message", "content" }) {
        // The test is for a value, not for non-empty text, so an empty `text` that is read still
        // wins over `message`.
        if (const auto text = r.looseText(key)) {
            m.text = *text;
            break;
        }
    }
    const json::Value* me = r.get("is_me");
    m.isMe = me && me->is_bool() && me->get_bool();
    QDateTime at;
    if (const auto created = r.looseText("created_at"))
        at = QDateTime::fromString(*created, Qt::ISODateWithMs);
    m.hasTime = at.isValid();
    m.createdAt = m.hasTime ? app_clock::local(at) : readAt;
    return m;
}

LinkedInChatMessage LinkedInChatMessage::optimistic(const QString& text, const QDateTime& now)
{
    // `id` stays none and `hasTime` keeps its default of true, so the label shows `now`.
    LinkedInChatMessage m;
    m.text = text;
    m.isMe = true;
    m.createdAt = now;
    return m;
}

QString LinkedInChatMessage::timeLabel() const
{
    return hasTime ? createdAt.toString(QStringLiteral("HH:mm")) : QString();
}

std::optional<QList<LinkedInChatMessage>> linkedinChatHistory(const QByteArray& body, const QDateTime& readAt)
{
    const std::optional<json::Object> object = json::parseObject(body);
    if (!object)
        return std::nullopt;
    const auto it = object->find("messages");
    if (it == object->end() || !it->value().is_array())
        return std::nullopt;
    QList<LinkedInChatMessage> out;
    for (const json::Value& item : it->value().get_array()) {
        if (!item.is_object())
            return std::nullopt;
        out << LinkedInChatMessage::fromJson(item.get_object(), readAt);
    }
    // Runs before the sort, while neighbours are still the server's. Times none, 10:00, none,
    // 09:00 become 10:00, 10:00, 10:00, 09:00, and the 09:00 message then moves to the front.
    const auto firstTimed
        = std::find_if(out.begin(), out.end(), [](const LinkedInChatMessage& m) { return m.hasTime; });
    if (firstTimed != out.end()) {
        QDateTime before = firstTimed->createdAt;
        for (LinkedInChatMessage& m : out) {
            if (m.hasTime)
                before = m.createdAt;
            else
                m.createdAt = before;
        }
    }
    std::stable_sort(out.begin(), out.end(),
        [](const LinkedInChatMessage& a, const LinkedInChatMessage& b) { return a.createdAt < b.createdAt; });
    return out;
}
