#include "controller/business_list_controller.h"

#include "service/api_path.h"
#include "service/business_service.h"
#include "utils/shared_pref.h"

#include <QTimer>

BusinessListController::BusinessListController()
    : lists(RecordList<LeadList>::Config {})
{
    RecordList<LeadList>::Config& c = lists.config();
    c.paging = Paging::Append;
    c.url
        = [this](int page, int, const QString&) { return BusinessService::businessListsUrl(page, searchQuery.peek()); };
    c.read = [](const QByteArray& body, QString* error) { return LeadListResponse::readPage(body, error); };
    // Another page only after a full one.
    c.hasMore = [](const PagedResponse<LeadList>& page, int asked) { return page.results.size() == asked; };
    c.failureText = QStringLiteral("Server error");
    c.serverReason = false;
    lists.state.pageSize = kPageSize;

    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setObjectName(QStringLiteral("businessListSearchDebounce"));
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(500);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { lifetime().start(fetchBusinessLists()); });
    searchQuery.changes(lifetime(), [this](const QString& text) {
        lists.state.searchText = text;
        m_searchDebounce->start();
    });
}

BusinessListController::~BusinessListController() = default;

void BusinessListController::onInit()
{
    if (!SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        lifetime().start(fetchBusinessLists());
}

void BusinessListController::onClose()
{
    m_searchDebounce->stop();
    lists.cancel();
}

QCoro::Task<> BusinessListController::fetchBusinessLists(bool loadMore)
{
    if (loadMore)
        co_await lists.loadMore();
    else
        co_await lists.load();
}

QCoro::Task<> BusinessListController::refreshBusinessLists()
{
    co_await lists.load();
}

void BusinessListController::onSearchChanged(const QString& text)
{
    searchQuery = text;
}

void BusinessListController::clearSearch()
{
    searchQuery = QString();
}

void BusinessListController::toggleSelectionMode()
{
    if (lists.state.selectionMode.peek())
        lists.state.clearSelection();
    else
        lists.state.setSelectionMode(true);
}

void BusinessListController::clearSelection()
{
    lists.state.clearSelection();
}

QCoro::Task<BulkOutcome> BusinessListController::deleteSelectedLists()
{
    co_return co_await bulk::deleteSelectedOnce(
        lists.state, isDeleting, &BusinessService::removeList, lifetime().guard());
}

QCoro::Task<std::optional<qint64>> BusinessListController::createList(QString name, QString description, QString* error)
{
    json::Object body;
    body["list_name"] = json::fromQString(name.trimmed());
    if (!description.trimmed().isEmpty())
        body["list_description"] = json::fromQString(description.trimmed());
    body["source_model_name"] = "lead.BusinessRecord";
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
    co_return created ? json::Reader(*created, json::Rule::Convert).optInteger("id") : std::nullopt;
}

// ---- One list ------------------------------------------------------------------

namespace {

bool businessMemberMatches(const BusinessRecord& r, const QString& needle)
{
    if (!r.recordData)
        return false;
    const BusinessListRecordData& d = *r.recordData;
    for (const auto* field : { &d.businessName, &d.email, &d.address, &d.city })
        if (field->value_or(QString()).toLower().contains(needle))
            return true;
    return false;
}

} // namespace

BusinessListDetailController::BusinessListDetailController()
    : members(businessMemberMatches)
{
    members.reload = [this]() -> QCoro::Task<> { co_await refreshBusinessListDetail(); };
    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(300);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { members.applySearch(m_pendingSearch); });
}

QCoro::Task<> BusinessListDetailController::fetchBusinessListDetail(qint64 id)
{
    const std::optional<quint64> ticket = m_load.begin(QString::number(id));
    if (!ticket)
        co_return;
    const core::Lifetime::Guard alive = lifetime().guard();
    m_listId = id;
    members.beginLoad();
    const EndpointReply reply = co_await BusinessService::listDetail(id);
    if (!alive || !m_load.finish(*ticket))
        co_return;
    if (!reply.ok()) {
        members.fail(reply.status == 0 ? reply.error : QStringLiteral("Failed to load business list details"));
        co_return;
    }
    QString error;
    const std::optional<json::Object> object = json::parseObject(reply.body, &error);
    std::optional<BusinessListDetail> detail = object ? BusinessListDetail::fromJson(*object, &error) : std::nullopt;
    if (!detail) {
        members.fail(error);
        co_return;
    }
    QList<BusinessRecord> rows = detail->records;
    listDetail = std::move(detail);
    members.take(std::move(rows));
}

QCoro::Task<> BusinessListDetailController::refreshBusinessListDetail()
{
    if (m_listId > 0)
        co_await fetchBusinessListDetail(m_listId);
}

void BusinessListDetailController::onSearchChanged(const QString& text)
{
    m_pendingSearch = text;
    m_searchDebounce->start();
}

void BusinessListDetailController::clearSearch()
{
    m_searchDebounce->stop();
    m_pendingSearch.clear();
    members.applySearch(QString());
}
