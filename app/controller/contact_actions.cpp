/*
 * Fetches one page of message templates of a given type and turns a failed request or an
 * unreadable body into an empty optional.
 */
#include "controller/contact_actions.h"

#include "service/template_service.h"
#include "service/endpoint.h"

namespace contact_actions {

QCoro::Task<std::optional<QList<Template>>> templatePage(QString type, qint64 page, QString search)
{
    query::Pairs q { { QStringLiteral("page"), QString::number(page) },
        { QStringLiteral("page_size"), QStringLiteral("10") }, { QStringLiteral("template_type"), type } };
    // With no search text the pair is left out, leaving for example page=1, page_size=10 and
    // template_type=EMAIL.
    if (!search.isEmpty())
        q.append({ QStringLiteral("search"), search });
    const EndpointReply r = co_await TemplateService().list(std::move(q));
    if (!r.ok())
        co_return std::nullopt;
    auto model = TemplatesModel::fromBytes(r.body);
    if (!model)
        co_return std::nullopt;
    co_return model->results;
}

} // namespace contact_actions
