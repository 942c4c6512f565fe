/*
 * Runs the page of saved company lists and the page of one such list. The first controller gives a
 * shared record list its URL builder, body reader and row order, then starts loads when the page
 * opens, when typing pauses, on refresh and for further pages. The second loads one list with its
 * members in a single request and filters those members locally. Its loads carry tickets, so an
 * answer that arrives after the controller is gone or after a newer load took over is dropped.
 */
#include "controller/company_list_controller.h"

#include "controller/list/member_match.h"
#include "controller/list/search_debounce.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/company_list_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

CompanyListController::CompanyListController()
    : lists(RecordList<CompanyList>::Config {})
{
    RecordList<CompanyList>::Config& c = lists.config();
    c.paging = Paging::Append;
    c.url = [](int page, int, const QString& search) { return companyListsUrl(page, search); };
    c.read = [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<CompanyList>> {
        const std::optional<json::Object> object = json::parseObject(body, error);
        if (!object)
            return std::nullopt;
        std::optional<CompanyListResponse> reply = CompanyListResponse::fromJson(*object, error);
        if (!reply)
            return std::nullopt;
        return PagedResponse<CompanyList> { reply->count, reply->next.value_or(QString()), std::move(reply->results) };
    };
    c.failureText = QStringLiteral("Server error");
    c.errorPrefix = QStringLiteral("Error loading company lists: ");
    // The sort choice is read when rows are arranged, not when the load starts, so a choice made
    // during a load still counts.
    c.arrange = [this](QList<CompanyList>& rows) { sortLists(rows, selectedSort.peek()); };
    // The URL asks for the same constant, so the page size in the state and the one sent to the
    // server stay equal.
    lists.state.pageSize = kPageSize;

    m_searchDebounce = searchDebounce(this, QStringLiteral("searchDebounce"), kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { lifetime().start(lists.load()); });
}

CompanyListController::~CompanyListController() = default;

void CompanyListController::onInit()
{
    // Without a stored access token the first load is not started; the other load methods make no
    // such check.
    if (!SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        lifetime().start(lists.load());
}

void CompanyListController::onClose()
{
    // The timer is stopped before the load is cancelled, so that a pending keystroke cannot start
    // a new load afterwards.
    m_searchDebounce->stop();
    lists.cancel();
}

QString CompanyListController::companyListsUrl(int page, const QString& search)
{
    // The server orders by newest first whatever sort is chosen. A name sort therefore covers just
    // the rows loaded so far: with 20 of 45 loaded, those 20 are in order and later pages are
    // sorted in as they come.
    return query::ListUrl(ApiPath::getContactLists())
        .encoded(QStringLiteral("source_model=lead.Company"))
        .page(page)
        .pageSize(kPageSize)
        .search(search)
        .encoded(QStringLiteral("ordering=-created_on"))
        .toString();
}

QCoro::Task<> CompanyListController::fetchCompanyLists(bool loadMore)
{
    co_await lists.loadOrMore(loadMore);
}

void CompanyListController::sortLists(QList<CompanyList>& rows, const QString& option)
{
    if (option == QStringLiteral("Recently Added")) {
        // Dates are compared as text, which gives time order as long as they share one year-first
        // format. A missing date becomes an empty string, which is smaller than other text and so
        // ends last: "2024-05-02", "2024-05-01", "".
        std::stable_sort(rows.begin(), rows.end(), [](const CompanyList& a, const CompanyList& b) {
            const QString x = a.createdOn.value_or(QString());
            const QString y = b.createdOn.value_or(QString());
            return x > y;
        });
    } else if (option == QStringLiteral("Name (A\u2013Z)") || option == QStringLiteral("Name (Z\u2013A)")) {
        const bool ascending = option == QStringLiteral("Name (A\u2013Z)");
        // Lower case keeps "acme" before "Beta"; by raw character codes the capital would come
        // first. Both comparisons are strict, as the sort requires, so equal names keep their
        // present order in either direction.
        std::stable_sort(rows.begin(), rows.end(), [ascending](const CompanyList& a, const CompanyList& b) {
            const QString x = a.name.toLower();
            const QString y = b.name.toLower();
            return ascending ? x < y : x > y;
        });
    }
}

void CompanyListController::applySort(const QString& option)
{
    // This sorts a copy and puts it back in one assignment. `selectedSort` is not written here,
    // and the next load arranges by that value, so the caller has to set it too.
    QList<CompanyList> rows = lists.state.rows.peek();
    sortLists(rows, option);
    lists.state.rows.assign(std::move(rows));
}

QCoro::Task<> CompanyListController::refreshCompanyLists()
{
    co_await lists.load();
}

QCoro::Task<> CompanyListController::loadMoreLists()
{
    co_await lists.loadMore();
}

void CompanyListController::onSearchChanged(const QString& text)
{
    searchAsTyped(lists.state, m_searchDebounce, text);
}

void CompanyListController::clearSearch()
{
    searchController.clear();
    searchAsTyped(lists.state, m_searchDebounce, QString());
}

void CompanyListController::toggleSelectionMode()
{
    lists.state.toggleSelectionMode();
}

QCoro::Task<BulkOutcome> CompanyListController::deleteRows(QList<qint64> ids)
{
    co_return co_await bulk::deleteRowsOnce(
        lists.state, isDeleting, std::move(ids),
        [](qint64 id) -> QCoro::Task<EndpointReply> {
            // An id that fails the check gets a reply with status 0 and an error text in place of
            // a request, so the batch handles it like another reply.
            if (!isValidServerId(id))
                co_return EndpointReply { 0, {}, QStringLiteral("Invalid list id") };
            co_return co_await endpoint::remove(
                ApiPath::getCompanyListById(id), QStringLiteral("Failed to delete list"));
        },
        lifetime().guard());
}

// ---- One list ------------------------------------------------------------------

namespace {

bool companyMemberMatches(const CompanyListRecord& r, const QString& needle)
{
    // A member without record data matches no search text.
    if (!r.recordData)
        return false;
    const CompanyRecordData& d = *r.recordData;
    return anyTextContains({ &d.name, &d.website, &d.contactPerson, &d.email }, needle);
}

} // namespace

CompanyListDetailController::CompanyListDetailController()
    : members(companyMemberMatches)
{
}

QCoro::Task<> CompanyListDetailController::fetchCompanyListDetail(qint64 id)
{
    const std::optional<quint64> ticket = m_load.begin(id);
    if (!ticket)
        co_return;
    QPointer<CompanyListDetailController> self(this);
    qCDebug(lcApp) << "CompanyListDetailController: Fetching company list detail for id:" << id;
    auto result = co_await CompanyListService().fetchCompanyListById(id);
    // `self` is tested first because `m_load` belongs to the controller and may be gone with it.
    if (!self || !m_load.finish(*ticket))
        co_return;
    if (result.ok()) {
        qCDebug(lcApp).noquote() << "Loaded company list:" << result.value->listName << "with"
                                 << result.value->listRecords.size() << "records";
        // The rows are copied before the result is moved into `listDetail`; the other way round
        // they would be read from a moved-from value.
        QList<CompanyListRecord> rows = result.value->listRecords;
        listDetail = std::move(result.value);
        members.take(std::move(rows));
    } else {
        // `listDetail` is left as it was, so a refresh after a failure still has an id to load.
        members.fail(QStringLiteral("Error loading company list: ") + result.error);
        qCDebug(lcApp).noquote() << "Error in fetchCompanyListDetail: " << result.error;
    }
}

QCoro::Task<> CompanyListDetailController::refreshCompanyListDetail()
{
    if (const auto& held = listDetail.peek())
        co_await fetchCompanyListDetail(held->id);
}

void CompanyListDetailController::onSearchChanged(const QString& text)
{
    members.applySearch(text);
}

void CompanyListDetailController::clearSearch()
{
    searchController.clear();
    members.applySearch(QString());
}
