/*
 * Builds the address of a saved-list page and loads it, turning a failed request or an unreadable
 * body into a Result that carries an error text.
 */
#include "controller/invite_saved_lists.h"

#include "service/api_path.h"
#include "service/endpoint.h"
#include "service/failure_text.h"
#include "utils/query_encoder.h"

namespace invite_lists {

QString url(const QString& sourceModel, const QString& search, int page)
{
    // The catalogue's path with its query replaced by this one.
    QString base = ApiPath::getContactLists();
    // Any query the path brings along is cut off, or the result would hold two question marks and
    // two sets of parameters.
    if (const qsizetype q = base.indexOf(u'?'); q >= 0)
        base.truncate(q);
    query::Pairs items { { QStringLiteral("ordering"), QStringLiteral("-createdAt") },
        { QStringLiteral("all"), QStringLiteral("false") }, { QStringLiteral("source_model"), sourceModel },
        { QStringLiteral("search"), search.trimmed() } };
    // Page 1 goes without a parameter; page 3 adds page=3.
    if (page > 1)
        items.append({ QStringLiteral("page"), QString::number(page) });
    return base + u'?' + query::build(items);
}

// The strings are taken by value so that the coroutine owns them across its suspension.
QCoro::Task<Result<InviteSavedListPage>> load(QString sourceModel, QString search, int page)
{
    const EndpointReply reply = co_await endpoint::list(url(sourceModel, search, page), failure_text::refused());
    Result<InviteSavedListPage> result;
    if (!reply.ok()) {
        result.error = reply.error;
        co_return result;
    }
    QString error;
    std::optional<InviteSavedListPage> lists = InviteSavedListPage::fromBytes(reply.body, &error);
    if (!lists) {
        // The parser's own message stays in `error`; the caller gets this fixed text.
        result.error = QStringLiteral("Could not read the lists");
        co_return result;
    }
    result.value = std::move(*lists);
    co_return result;
}

} // namespace invite_lists
