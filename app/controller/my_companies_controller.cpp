/*
 * Keeps a searchable list of companies that grows page by page. RecordList does the loading with
 * the config built here, which takes its URLs from myCompaniesUrl and its page reader from
 * CompaniesController. Typed searches go through one debounce timer whose timeout starts a load,
 * while refresh and paging call the list directly. Deleting rows, adding to saved lists and
 * opening links rely on CompaniesController's static functions.
 */
#include "controller/my_companies_controller.h"

#include "controller/list/search_debounce.h"
#include "controller/list/bulk_action.h"
#include "controller/companies_controller.h"
#include "service/api_path.h"
#include "service/company_service.h"
#include "service/endpoint.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"

#include <QTimer>

namespace {

RecordList<CompanyData>::Config myCompaniesList()
{
    RecordList<CompanyData>::Config c;
    c.paging = Paging::Append;
    // The size the list passes in is ignored, because myCompaniesUrl asks for kPageSize. The
    // constructor therefore gives list.state the same size, and the two must stay equal.
    c.url = [](int page, int, const QString& search) { return MyCompaniesController::myCompaniesUrl(page, search); };
    c.read = &CompaniesController::readCompaniesPage;
    c.failureText = QStringLiteral("Server error");
    c.errorPrefix = QStringLiteral("Error loading my companies: ");
    return c;
}

} // namespace

MyCompaniesController::MyCompaniesController()
    : list(myCompaniesList())
{
    list.state.pageSize = kPageSize;
    m_searchDebounce = searchDebounce(this, QStringLiteral("searchDebounce"), kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { lifetime().start(list.load()); });
}

MyCompaniesController::~MyCompaniesController() = default;

void MyCompaniesController::onInit()
{
    // Without a stored access token no first load is started.
    if (!SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        lifetime().start(list.load());
}

void MyCompaniesController::onClose()
{
    // A pending timeout would otherwise start a new load after the cancel.
    m_searchDebounce->stop();
    list.cancel();
}

QString MyCompaniesController::myCompaniesUrl(int page, const QString& search)
{
    return query::ListUrl(ApiPath::getCompanyData() + u'&')
        .page(page)
        .pageSize(kPageSize)
        .search(search)
        .encoded(QStringLiteral("ordering=-createdAt&all=true"))
        .toString();
}

QCoro::Task<> MyCompaniesController::fetchMyCompanies(bool loadMore)
{
    co_await list.loadOrMore(loadMore);
}

QCoro::Task<> MyCompaniesController::refreshMyCompanies()
{
    co_await list.load();
}

QCoro::Task<> MyCompaniesController::loadMoreCompanies()
{
    co_await list.loadMore();
}

void MyCompaniesController::onSearchChanged(const QString& text)
{
    searchAsTyped(list.state, m_searchDebounce, text);
}

void MyCompaniesController::clearSearch()
{
    searchController.clear();
    searchAsTyped(list.state, m_searchDebounce, QString());
}

QCoro::Task<BulkOutcome> MyCompaniesController::deleteRows(QList<qint64> ids)
{
    co_return co_await bulk::deleteRowsOnce(
        list.state, isDeleting, std::move(ids), &CompaniesController::removeCompany, lifetime().guard());
}

QCoro::Task<Result<QList<json::Object>>> MyCompaniesController::fetchCompanyLists(int page, QString search)
{
    // The same saved lists as the all-companies list offers.
    co_return co_await CompaniesController::fetchCompanyLists(page, std::move(search));
}

QCoro::Task<bool> MyCompaniesController::addCompaniesToList(qint64 listId)
{
    // A copy, so a selection that changes during the request does not alter what is sent.
    const QList<qint64> ids = list.state.selectedIds.peek();
    // With nothing selected or an invalid list id the result is false and no request goes out.
    if (ids.isEmpty() || !isValidServerId(listId))
        co_return false;
    const EndpointReply r = co_await CompaniesController::postCompaniesToList(listId, ids);
    // No member is used after the wait, so no lifetime guard is needed. The selection is left as
    // it was, and a refusal and a lost connection both come back as false.
    co_return r.ok();
}

void MyCompaniesController::launchURL(const QString& url)
{
    CompaniesController::launchURL(url);
}
