// CompaniesController: the list, its paging and search. The filter lives in
// companies_controller_filters.cpp, the selection, the record and the logs
// in companies_controller_records.cpp.

#include "controller/companies_controller.h"

#include "controller/list/search_debounce.h"
#include "models/paged_response.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"
#include "service/endpoint.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace {
const QString kCompaniesListTail = QStringLiteral("ordering=-createdAt&all=false");
const QString kCompaniesFilteredTail = QStringLiteral("ordering=-createdAt&all=false&is_master=true");
} // namespace

// Static and free of controller state, so the list can hold it as a plain function. A body that
// cannot be read gives nothing, with the reason left in `error`.
std::optional<PagedResponse<CompanyData>> CompaniesController::readCompaniesPage(const QByteArray& body, QString* error)
{
    std::optional<CompanyResponse> reply = CompanyResponse::fromBytes(body, error);
    if (!reply)
        return std::nullopt;
    PagedResponse<CompanyData> page { reply->totalData, reply->next.value_or(QString()), std::move(reply->results) };
    // Set apart from the braces above, which fill just the count, the next page and the rows;
    // without this line the value read from the reply would be lost.
    page.unreadable = reply->unreadable;
    return page;
}

CompaniesController::CompaniesController()
    : all(RecordList<CompanyData>::Config {})
{
    RecordList<CompanyData>::Config& c = all.config();
    c.paging = Paging::OnePage;
    // The list asks for its address at the start of a load, so rowsUrl sees the filter state of
    // that moment.
    c.url = [this](int page, int size, const QString& search) { return rowsUrl(page, size, search); };
    c.read = &CompaniesController::readCompaniesPage;
    c.failureText = QStringLiteral("Failed to load companies");
    c.errorPrefix = QStringLiteral("Error loading companies: ");
    c.serverReason = false;

    m_searchDebounce = searchDebounce(this, QStringLiteral("searchDebounce"), kSearchDebounceMs);
    // Started through the lifetime, like the first load in onInit, rather than tied to a page's
    // call.
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { lifetime().start(all.load()); });
    // The bounds follow their sliders, however the range was set.
    followCompanyRange(lifetime(), employeeRange, minEmployees, maxEmployees);
    followCompanyRange(lifetime(), revenueRange, minRevenue, maxRevenue);
}

CompaniesController::~CompaniesController() = default;

void CompaniesController::onInit()
{
    // Without a session every load could only fail; the home opens after a sign-in.
    if (SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        return;
    // The rows first: the page waits for them, the filters' lists can wait.
    lifetime().start(all.load());
    QCoro::connect(getIndustries(), this, [] {});
    QCoro::connect(getBusinessName(), this, [] {});
}

void CompaniesController::onClose()
{
    // A search typed just before the close would otherwise still fire and load rows for a closed
    // page.
    m_searchDebounce->stop();
    all.cancel();
    // The record and the logs have loads of their own, which cancelling the list does not reach.
    m_detailSlot.invalidate();
    m_logsSlot.invalidate();
}

QString CompaniesController::companyListUrl(int page, int pageSize, const QString& search)
{
    // The empty parameter after "?" is part of the list's address.
    return query::ListUrl(ApiPath::getCompanyData() + u'&')
        .page(page)
        .pageSize(pageSize)
        .search(search)
        .encoded(kCompaniesListTail)
        .toString();
}

QString CompaniesController::filteredUrl(int page, int pageSize, const QString& search) const
{
    // The filter query carries the search of a filtered list.
    return query::ListUrl(ApiPath::getCompanyData())
        .encoded(filterQuery(search))
        .page(page)
        .pageSize(pageSize)
        .encoded(kCompaniesFilteredTail)
        .toString();
}

// Chooses between the plain and the filtered address for the list's loads. While m_filtering is
// set the page is forced to 1, as a page number of the old rows means nothing in the new result:
// page 4 asked for then becomes page 1. Once isFiltered alone is set, the page asked for is kept,
// so page 3 is page 3 of the filtered rows.
QString CompaniesController::rowsUrl(int page, int pageSize, const QString& search) const
{
    if (m_filtering || isFiltered.peek())
        return filteredUrl(m_filtering ? 1 : page, pageSize, search);
    return companyListUrl(page, pageSize, search);
}

QCoro::Task<> CompaniesController::fetchCompanies(bool loadMore)
{
    co_await all.loadOrMore(loadMore);
}

QCoro::Task<> CompaniesController::goToPage(int page)
{
    // Pages count from 1; zero or less is ignored and the shown page stays.
    if (page < 1)
        co_return;
    co_await all.load(page);
}

QCoro::Task<> CompaniesController::refreshCompanies()
{
    co_await all.load();
}

QCoro::Task<> CompaniesController::ensureCompaniesLoaded()
{
    // No rows counts as not loaded, so a call after an empty result asks again. A load already
    // running is not waited for: this returns at once and the rows may still be empty.
    if (all.state.rows.peek().isEmpty() && !all.state.isLoading.peek())
        co_await all.load();
}

void CompaniesController::loadMoreIfAny()
{
    if (all.state.hasMore.peek())
        QCoro::connect(fetchCompanies(true), this, [] {});
}

void CompaniesController::onSearchChanged(const QString& text)
{
    searchAsTyped(all.state, m_searchDebounce, text);
}

void CompaniesController::clearSearch()
{
    // Emptying the field and emptying the list's search are separate steps; the second takes the
    // same path as typed text.
    searchController.clear();
    searchAsTyped(all.state, m_searchDebounce, QString());
}

// Draws on the rows loaded now, not on all companies. Rows named " Acme", "beta", "Acme" and ""
// give "Acme", "beta": names are trimmed, and blanks and repeats dropped.
QStringList CompaniesController::companyNameList() const
{
    QStringList names;
    QSet<QString> seen;
    for (const CompanyData& c : all.state.rows.peek()) {
        const QString name = c.companyName.trimmed();
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    // Repeats are told apart by case but the order ignores it, so "acme" and "Acme" both stay; the
    // stable sort keeps those two in row order.
    std::stable_sort(
        names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return names;
}

// Returns a copy, which a later reload does not change. Nothing means the id is not among the
// loaded rows, not that no such company exists.
std::optional<CompanyData> CompaniesController::getCompanyById(qint64 id) const
{
    for (const CompanyData& c : all.state.rows.peek())
        if (c.id == id)
            return c;
    return std::nullopt;
}

// Independent of the list: its page, search and filter are neither read nor changed, so a picker
// can page while the table stays put. A failure comes back in the Result instead of the list's
// error state.
QCoro::Task<Result<QList<json::Object>>> CompaniesController::fetchCompaniesForPicker(int page, QString search)
{
    const QString url = query::ListUrl(ApiPath::getCompanyData())
                            .page(page)
                            .pageSize(20)
                            .search(search)
                            .encoded(kCompaniesListTail)
                            .toString();
    co_return co_await endpoint::rows(url, QStringLiteral("Failed to load companies"));
}
