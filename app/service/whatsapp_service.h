#pragma once

// The WhatsApp endpoints: a contact's conversation, a send, and the
// business's WhatsApp templates. None of them fails towards its caller: an
// unusable answer reads as no messages, no templates or an unsent message.
// Lines go to the "kestrum.whatsapp" category; a send is logged by its
// contact id only, never its text or number.

#include "models/whatsapp/whatsapp_message.h"
#include "service/service_result.h"

#include <QCoroTask>

#include <optional>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcWhatsApp)

class WhatsAppService {
public:
    // GET /whatsapp/messages/<id>/: the conversation (empty: none yet, or an
    // id no record can have, which is not sent); nothing when the server did
    // not answer it (unreached, refused, an unreadable body).
    static QCoro::Task<std::optional<QList<WhatsAppMessage>>> fetchMessages(qint64 contactId);
    // POST /whatsapp/send/; true only for an object answer whose `success` is true.
    static QCoro::Task<bool> sendMessage(WhatsAppMessage message);
    // GET /templates/?template_type=WHATSAPP, the server's first page, or why
    // it could not be loaded.
    static QCoro::Task<Result<QList<WhatsAppTemplate>>> fetchTemplates();
};
