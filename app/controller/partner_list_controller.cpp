#include "controller/partner_list_controller.h"

#include "service/api_path.h"
#include "service/partners_service.h"
#include "utils/shared_pref.h"

#include <QTimer>

PartnerListController::PartnerListController()
    : lists(RecordList<LeadList>::Config {})
{
    RecordList<LeadList>::Config& c = lists.config();
    c.paging = Paging::Append;
    c.url = [this](int page, int, const QString&) {
        return PartnersService::partnerListsUrl(page, kPageSize, searchQuery.peek());
    };
    c.read = [](const QByteArray& body, QString* error) { return LeadListResponse::readPage(body, error); };
    // Another page only after a full one.
    c.hasMore = [](const PagedResponse<LeadList>& page, int asked) { return page.results.size() == asked; };
    c.failureText = QStringLiteral("Server error");
    c.serverReason = false;
    lists.state.pageSize = kPageSize;

    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setObjectName(QStringLiteral("partnerListSearchDebounce"));
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(500);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { lifetime().start(fetchPartnerLists()); });
    searchQuery.changes(lifetime(), [this](const QString& text) {
        lists.state.searchText = text;
        m_searchDebounce->start();
    });
}

PartnerListController::~PartnerListController() = default;

void PartnerListController::onInit()
{
    if (!SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        lifetime().start(fetchPartnerLists());
}

void PartnerListController::onClose()
{
    m_searchDebounce->stop();
    lists.cancel();
}

QCoro::Task<> PartnerListController::fetchPartnerLists(bool loadMore)
{
    if (loadMore)
        co_await lists.loadMore();
    else
        co_await lists.load();
}

QCoro::Task<> PartnerListController::refreshPartnerLists()
{
    co_await lists.load();
}

void PartnerListController::onSearchChanged(const QString& text)
{
    searchQuery = text;
}

void PartnerListController::toggleSelectionMode()
{
    if (lists.state.selectionMode.peek())
        lists.state.clearSelection();
    else
        lists.state.setSelectionMode(true);
}

void PartnerListController::clearSelection()
{
    lists.state.clearSelection();
}

QCoro::Task<BulkOutcome> PartnerListController::deleteSelectedLists()
{
    co_return co_await bulk::deleteSelectedOnce(
        lists.state, isDeleting, &PartnersService::removeList, lifetime().guard());
}

QCoro::Task<std::optional<qint64>> PartnerListController::createList(QString name, QString description, QString* error)
{
    json::Object body;
    body["list_name"] = json::fromQString(name.trimmed());
    if (!description.trimmed().isEmpty())
        body["list_description"] = json::fromQString(description.trimmed());
    body["source_model_name"] = "lead.Partners";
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
    lifetime().start(lists.load());
    co_return id;
}

// ---- One list ------------------------------------------------------------------

namespace {

bool partnerMemberMatches(const PartnerRecord& r, const QString& needle)
{
    if (!r.recordData)
        return false;
    const PartnerRecordData& d = *r.recordData;
    for (const auto* field : { &d.name, &d.email, &d.businessName, &d.contact })
        if (field->value_or(QString()).toLower().contains(needle))
            return true;
    return false;
}

} // namespace

PartnerListDetailController::PartnerListDetailController()
    : members(partnerMemberMatches)
{
    members.reload = [this]() -> QCoro::Task<> { co_await refreshPartnerListDetail(); };
    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(300);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { members.applySearch(m_pendingSearch); });
}

QCoro::Task<> PartnerListDetailController::fetchPartnerListDetail(qint64 id)
{
    const std::optional<quint64> ticket = m_load.begin(QString::number(id));
    if (!ticket)
        co_return;
    const core::Lifetime::Guard alive = lifetime().guard();
    m_listId = id;
    members.beginLoad();
    const EndpointReply reply = co_await PartnersService::listDetail(id);
    if (!alive || !m_load.finish(*ticket))
        co_return;
    if (!reply.ok()) {
        members.fail(reply.status == 0 ? reply.error : QStringLiteral("Failed to load partner list details"));
        co_return;
    }
    QString error;
    const std::optional<json::Object> object = json::parseObject(reply.body, &error);
    std::optional<PartnerListDetail> detail = object ? PartnerListDetail::fromJson(*object, &error) : std::nullopt;
    if (!detail) {
        members.fail(error);
        co_return;
    }
    QList<PartnerRecord> rows = detail->records;
    listDetail = std::move(detail);
    members.take(std::move(rows));
}

QCoro::Task<> PartnerListDetailController::refreshPartnerListDetail()
{
    if (m_listId > 0)
        co_await fetchPartnerListDetail(m_listId);
}

void PartnerListDetailController::onSearchChanged(const QString& text)
{
    m_pendingSearch = text;
    m_searchDebounce->start();
}
