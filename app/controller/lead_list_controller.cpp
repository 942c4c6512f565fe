#include "controller/lead_list_controller.h"

#include "models/contact/lenient_numbers.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"

#include <QTimer>

LeadListController::LeadListController()
{
    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setObjectName(QStringLiteral("leadListSearchDebounce"));
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(350);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] {
        currentPage = 1;
        hasMore = true;
        lifetime().then(fetchLeadLists(), [] {});
    });
}

LeadListController::~LeadListController() = default;

void LeadListController::onInit()
{
    searchQuery.changes(m_watchers, [this](const QString&) { m_searchDebounce->start(); });
    // Without a session the load could only fail; the home opens after a sign-in.
    if (!SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        lifetime().then(fetchLeadLists(), [] {});
}

void LeadListController::onClose()
{
    m_searchDebounce->stop();
    m_firstPage.invalidate();
    m_nextPage.invalidate();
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
    auto alive = lifetime().guard();
    const int page = loadMore ? currentPage + 1 : 1;
    const QString url = listsUrl(page);
    LoadSlot& slot = loadMore ? m_nextPage : m_firstPage;
    const std::optional<quint64> ticket = slot.begin(url);
    if (!ticket)
        co_return;
    if (loadMore) {
        isLoadingMore = true;
        currentPage = page;
    } else {
        m_nextPage.invalidate();
        isLoadingMore = false;
        isLoading = true;
        currentPage = 1;
        hasMore = true;
        leadLists.clear();
    }
    errorMessage = QString();
    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (!alive || !slot.finish(*ticket))
        co_return;
    (loadMore ? isLoadingMore : isLoading) = false;
    QString error = r.transportError;
    if (error.isEmpty() && r.statusCode != 200)
        error = QStringLiteral("Failed to load lead lists");
    if (error.isEmpty()) {
        const auto object = json::parseObject(r.body, &error);
        if (auto response = object ? LeadListResponse::fromJson(*object, &error) : std::nullopt) {
            qCDebug(lcApp) << "Lead lists page" << page << "rows" << response->results.size() << "of"
                           << response->count;
            if (loadMore) {
                leadLists.append(response->results);
            } else {
                leadLists.assign(response->results);
                totalCount = response->count;
            }
            hasMore = response->hasNext();
            co_return;
        }
    }
    errorMessage = QStringLiteral("Error loading lead lists: ") + error;
    if (loadMore)
        currentPage = page - 1;
}

void LeadListController::onSearchChanged(const QString& text)
{
    searchQuery = text;
}

void LeadListController::toggleListSelection(qint64 id)
{
    if (selectedListIds.peek().contains(id))
        selectedListIds.removeIf([id](qint64 s) { return s == id; });
    else
        selectedListIds.append(id);
}

void LeadListController::clearSelection()
{
    selectedListIds.clear();
}

QCoro::Task<bool> LeadListController::deleteSelectedLists()
{
    if (isDeleting.peek() || selectedListIds.peek().isEmpty())
        co_return false;
    auto alive = lifetime().guard();
    isDeleting = true;
    const QList<qint64> ids = selectedListIds.peek();
    int deleted = 0;
    int failed = 0;
    for (qint64 id : ids) {
        const ApiResponse r = co_await ApiService().deleteRequest(ApiPath::getLeadListById(id));
        if (!alive)
            co_return false;
        if (r.statusCode == 200 || r.statusCode == 204) {
            leadLists.removeIf([id](const LeadList& l) { return l.id == id; });
            selectedListIds.removeIf([id](qint64 s) { return s == id; });
            totalCount = totalCount.peek() - 1;
            ++deleted;
        } else {
            ++failed;
        }
    }
    errorMessage = failed > 0 ? QStringLiteral("%1 deleted, %2 failed").arg(deleted).arg(failed) : QString();
    isDeleting = false;
    co_return deleted > 0;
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
