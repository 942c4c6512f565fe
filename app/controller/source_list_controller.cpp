/*
 * Sets up one paged list for a kind of saved list and runs loading, searching, selecting and bulk
 * deletion through it. The debounce timer's timeout starts a fetch on the controller's lifetime,
 * and closing ends both the timer and the list's load. Creating a list goes straight to the
 * endpoint, then reloads the paged list.
 */
#include "controller/source_list_controller.h"

#include "controller/list/search_debounce.h"
#include "service/api_path.h"
#include "utils/shared_pref.h"

SourceListController::SourceListController(Source source)
    : lists(RecordList<LeadList>::Config {})
    , m_source(std::move(source))
{
    // `lists` is declared before `m_source` and so is built first; its settings are filled in
    // here, and the url callback reads `m_source` only when called.
    RecordList<LeadList>::Config& c = lists.config();
    c.paging = Paging::Append;
    c.url = [this](int page, int, const QString& search) { return m_source.url(page, search); };
    c.read = [](const QByteArray& body, QString* error) { return LeadListResponse::readPage(body, error); };
    // Another page only after a full one.
    c.moreOnFullPage = true;
    c.failureText = QStringLiteral("Server error");
    c.serverReason = false;
    lists.state.pageSize = kPageSize;

    m_searchDebounce = searchDebounce(this, m_source.debounceName, 500);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { lifetime().start(fetchLists()); });
}

SourceListController::~SourceListController() = default;

void SourceListController::onInit()
{
    // Without a stored access token the first fetch is not started.
    if (!SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        lifetime().start(fetchLists());
}

void SourceListController::onClose()
{
    // A timer left running could start a fresh fetch after the cancel.
    m_searchDebounce->stop();
    lists.cancel();
}

QCoro::Task<> SourceListController::fetchLists(bool loadMore)
{
    co_await lists.loadOrMore(loadMore);
}

QCoro::Task<> SourceListController::refreshLists()
{
    co_await lists.load();
}

void SourceListController::onSearchChanged(const QString& text)
{
    searchAsTyped(lists.state, m_searchDebounce, text);
}

void SourceListController::clearSearch()
{
    searchAsTyped(lists.state, m_searchDebounce, QString());
}

void SourceListController::toggleSelectionMode()
{
    lists.state.toggleSelectionMode();
}

void SourceListController::clearSelection()
{
    lists.state.clearSelection();
}

QCoro::Task<BulkOutcome> SourceListController::deleteRows(QList<qint64> ids)
{
    co_return co_await bulk::deleteRowsOnce(
        lists.state, isDeleting, std::move(ids), m_source.remove, lifetime().guard());
}

QCoro::Task<std::optional<qint64>> SourceListController::createList(QString name, QString description, QString* error)
{
    // A description of blanks only is left out of the body instead of being sent empty.
    json::Object body;
    body["list_name"] = json::fromQString(name.trimmed());
    if (!description.trimmed().isEmpty())
        body["list_description"] = json::fromQString(description.trimmed());
    body["source_model_name"] = json::fromQString(m_source.modelName);
    // Taken before the await: afterwards the controller may be gone, and then neither its members
    // nor `error` are touched.
    const core::Lifetime::Guard alive = lifetime().guard();
    const EndpointReply reply
        = co_await endpoint::create(ApiPath::createList(), std::move(body), QStringLiteral("Failed to create list"));
    if (!alive)
        co_return std::nullopt;
    if (!reply.ok()) {
        if (error)
            *error = reply.error;
        co_return std::nullopt;
    }
    const std::optional<json::Object> created = json::parseObject(reply.body);
    const std::optional<qint64> id
        = created ? json::Reader(*created, json::Rule::Convert).optInteger("id") : std::nullopt;
    // Started, not awaited, so the id is returned without waiting for the lists.
    lifetime().start(lists.load());
    co_return id;
}
