#include "controller/lead_list_controller.h"

#include "models/contact/lenient_numbers.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"

#include <QTimer>

LeadListController::LeadListController()
    : lists(RecordList<LeadList>::Config {})
{
    RecordList<LeadList>::Config& c = lists.config();
    c.paging = Paging::Append;
    c.url = [this](int page, int, const QString&) { return listsUrl(page); };
    c.read = [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<LeadList>> {
        const std::optional<json::Object> object = json::parseObject(body, error);
        if (!object)
            return std::nullopt;
        std::optional<LeadListResponse> response = LeadListResponse::fromJson(*object, error);
        if (!response)
            return std::nullopt;
        return PagedResponse<LeadList>(std::move(*response));
    };
    c.failureText = QStringLiteral("Failed to load lead lists");
    c.errorPrefix = QStringLiteral("Error loading lead lists: ");
    c.serverReason = false;
    lists.state.pageSize = kPageSize;

    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setObjectName(QStringLiteral("leadListSearchDebounce"));
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(350);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { lifetime().then(fetchLeadLists(), [] {}); });
}

LeadListController::~LeadListController() = default;

void LeadListController::onInit()
{
    searchQuery.changes(m_watchers, [this](const QString& text) {
        lists.state.searchText = text;
        m_searchDebounce->start();
    });
    // Without a session the load could only fail; the home opens after a sign-in.
    if (!SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        lifetime().then(fetchLeadLists(), [] {});
}

void LeadListController::onClose()
{
    m_searchDebounce->stop();
    lists.cancel();
}

QString LeadListController::listsUrl(int page) const
{
    return query::ListUrl(ApiPath::getContactLists())
        .param(QStringLiteral("source_model"), QString::fromLatin1(source_models::kLead))
        .param(QStringLiteral("ordering"), QStringLiteral("-created_on"))
        .page(page)
        .pageSize(kPageSize)
        .search(searchQuery.peek())
        .toString();
}

QCoro::Task<> LeadListController::fetchLeadLists(bool loadMore)
{
    if (loadMore)
        co_await lists.loadMore();
    else
        co_await lists.load();
}

void LeadListController::onSearchChanged(const QString& text)
{
    searchQuery = text;
}

QCoro::Task<BulkOutcome> LeadListController::deleteSelectedLists()
{
    if (isDeleting.peek() || lists.state.selectedIds.peek().isEmpty())
        co_return BulkOutcome {};
    auto alive = lifetime().guard();
    isDeleting = true;
    const BulkOutcome outcome = co_await bulk::deleteSelected(
        lists.state,
        [](qint64 id) -> QCoro::Task<EndpointReply> {
            co_return co_await endpoint::remove(ApiPath::getLeadListById(id), QStringLiteral("Failed to delete list"));
        },
        alive);
    if (alive)
        isDeleting = false;
    co_return outcome;
}

QCoro::Task<> LeadListDetailController::fetchLeadListDetail(qint64 id)
{
    auto alive = lifetime().guard();
    // Another list supersedes the one on its way; the same list is not asked twice.
    const std::optional<quint64> ticket = m_load.begin(QString::number(id));
    if (!ticket)
        co_return;
    isLoading = true;
    errorMessage = QString();
    const ApiResponse r = co_await ApiService().getRequest(ApiPath::getLeadListById(id), true);
    if (!alive || !m_load.finish(*ticket))
        co_return;
    isLoading = false;
    QString error = r.transportError;
    if (error.isEmpty()) {
        const auto object = json::parseObject(r.body, &error);
        if (object && r.statusCode == 200) {
            if (auto detail = LeadListDetail::fromJson(*object, &error)) {
                listDetail = std::move(*detail);
                co_return;
            }
        } else if (object) {
            const auto detail = lenient::text(json::Reader(*object).get("detail"));
            errorMessage = detail ? *detail : QStringLiteral("Failed to load lead list details");
            co_return;
        }
    }
    errorMessage = QStringLiteral("Error loading lead list details: ") + error;
}

void LeadListDetailController::onSearchChanged(const QString& text)
{
    searchQuery = text;
}

QList<LeadListRecord> LeadListDetailController::filteredRecords() const
{
    const auto& detail = listDetail.value();
    if (!detail)
        return {};
    const QString needle = searchQuery.value().toLower().trimmed();
    if (needle.isEmpty())
        return detail->listRecords;
    QList<LeadListRecord> out;
    for (const LeadListRecord& m : detail->listRecords) {
        if (!m.recordData)
            continue;
        const LeadRecordData& d = *m.recordData;
        for (const auto* field : { &d.name, &d.lastName, &d.email, &d.phone, &d.companyName })
            if (field->value_or(QString()).toLower().contains(needle)) {
                out.append(m);
                break;
            }
    }
    return out;
}

void LeadListDetailController::onClose()
{
    m_load.invalidate();
}
