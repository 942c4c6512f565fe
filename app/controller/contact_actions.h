#pragma once

// What the call, e-mail and WhatsApp buttons ask of the server: one page of
// the message templates of a kind, so that the buttons hold no service.

#include "models/template/template_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace contact_actions {

// The templates of `type` ("EMAIL" or "WHATSAPP"), ten a page; nothing when
// the server does not answer 200 with a readable page.
QCoro::Task<std::optional<QList<Template>>> templatePage(QString type, qint64 page, QString search);

} // namespace contact_actions
