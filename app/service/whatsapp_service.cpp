/*
 * Serves the static WhatsApp calls from one shared ApiService: each awaits its request, checks the
 * answer and decodes the body. A conversation that fails gives no value, a send that fails gives
 * false, and a template load that fails gives a fixed text while the reader's words go to the log.
 */
#include "service/whatsapp_service.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "service/endpoint.h"
#include "models/paged_read.h"

Q_LOGGING_CATEGORY(lcWhatsApp, "kestrum.whatsapp")

namespace {

// The instance is built on the first call, not at program start, and C++ makes that initialisation
// thread-safe.
const ApiService& whatsappApi()
{
    static const ApiService api;
    return api;
}

} // namespace

QCoro::Task<std::optional<QList<WhatsAppMessage>>> WhatsAppService::fetchMessages(qint64 contactId)
{
    // An invalid id gives an empty list without a request, whereas the failures below give no
    // value.
    if (!isValidServerId(contactId))
        co_return QList<WhatsAppMessage>();
    const ApiResponse r = co_await whatsappApi().getRequest(ApiPath::whatsappMessages(contactId), true);
    if (r.hasTransportError() || !endpoint::judge(r, { 200 }, {}).ok())
        co_return std::nullopt;
    const std::optional<json::Object> body = json::parseObject(r.body);
    if (!body)
        co_return std::nullopt;
    co_return WhatsAppMessagesResponse::fromJson(*body).messages;
}

QCoro::Task<bool> WhatsAppService::sendMessage(WhatsAppMessage message)
{
    qCDebug(lcWhatsApp).noquote().nospace()
        << "Sending a message for contactId="
        << (message.contactId ? QString::number(*message.contactId) : QStringLiteral("none"));
    const ApiResponse r = co_await whatsappApi().postRequest(message.toJsonForSend(), ApiPath::whatsappSend(), true);
    if (r.hasTransportError())
        co_return false;
    // The body decides, not the status: `success` must be present and a real true. A missing, null
    // or text value counts as unsent.
    const std::optional<json::Object> body = json::parseObject(r.body);
    if (!body)
        co_return false;
    const json::Value* success = body->if_contains("success");
    co_return success && success->is_bool() && success->get_bool();
}

QCoro::Task<Result<QList<WhatsAppTemplate>>> WhatsAppService::fetchTemplates()
{
    static const QString kFailed = QStringLiteral("Failed to load WhatsApp templates");
    Result<QList<WhatsAppTemplate>> out;
    const ApiResponse r = co_await whatsappApi().getRequest(ApiPath::whatsappTemplates(), true);
    const EndpointReply reply = endpoint::judge(r, { 200 }, kFailed);
    if (!reply.ok()) {
        out.error = reply.error;
        co_return out;
    }
    // A long list is read off the window's thread.
    const auto readTemplates = [](const QByteArray& body, QString* error) -> std::optional<QList<WhatsAppTemplate>> {
        // Any JSON value is passed on, not just an object, and fromJson sorts out the shape. The
        // lambda captures nothing, so it can run on another thread without touching this frame.
        const std::optional<json::Value> answer = json::parse(body, error);
        if (!answer)
            return std::nullopt;
        return WhatsAppTemplatesResponse::fromJson(*answer).templates;
    };
    paged::BodyRead<QList<WhatsAppTemplate>> read
        = co_await paged::readBody<QList<WhatsAppTemplate>>(reply.body, readTemplates);
    if (!read.page) {
        qCDebug(lcWhatsApp).noquote() << "fetchTemplates unreadable:" << read.error;
        out.error = kFailed;
        co_return out;
    }
    out.value = std::move(read.page);
    co_return out;
}
