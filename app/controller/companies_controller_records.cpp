// CompaniesController: the selection and its sequential delete, saved lists,
// the one company record and activity log the profiles show, the contacts
// allocated to a company and the logo address of a website.

#include "controller/companies_controller.h"

#include "service/failure_text.h"
#include "models/paged_response.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/company_service.h"
#include "utils/conversions.h"
#include "utils/link_launcher.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <QPointer>
#include <QSet>
#include <QUrl>

namespace {

// The text form of the answer's `detail`, else `fallback`.
QString companiesRecordDetailOr(const QByteArray& answer, const QString& fallback)
{
    // An answer that is not an object, a `detail` that is missing or null, and one whose text is
    // empty all lead to the fallback, so the user is not shown a blank message.
    if (const auto body = json::parseObject(answer))
        if (const json::Value* detail = body->if_contains("detail"); detail && !detail->is_null()) {
            const QString text = json::displayText(*detail);
            if (!text.isEmpty())
                return text;
        }
    return fallback;
}

} // namespace

void CompaniesController::toggleSelectionMode()
{
    all.state.toggleSelectionMode();
}

// An invalid id is answered here with status 0 and an error text, without a request. It uses no
// controller state, so it can serve as the delete step of any list of companies.
QCoro::Task<EndpointReply> CompaniesController::removeCompany(qint64 id)
{
    if (!isValidServerId(id))
        co_return EndpointReply { 0, {}, QStringLiteral("Invalid company id") };
    // The temporary service lives until the end of the whole expression, so it is still there
    // while the coroutine waits.
    co_return co_await CompanyService().deleteCompany(id);
}

QCoro::Task<BulkOutcome> CompaniesController::deleteRows(QList<qint64> ids)
{
    // The old message goes only when a new run can begin. A second press during a delete, or a
    // call without ids, leaves it as it is.
    if (!isDeleting.peek() && !ids.isEmpty())
        errorMessage = QString();
    // The deletes go on over several waits in which the controller may close, so its guard goes
    // along with the state they work on.
    co_return co_await bulk::deleteRowsOnce(
        all.state, isDeleting, std::move(ids), &CompaniesController::removeCompany, lifetime().guard());
}

QCoro::Task<bool> CompaniesController::addCompaniesToList(qint64 listId)
{
    // A copy of the selection, so rows ticked or cleared while the request is away do not change
    // what is sent.
    const QList<qint64> ids = all.state.selectedIds.peek();
    if (ids.isEmpty() || !isValidServerId(listId))
        co_return false;
    QPointer<CompaniesController> self(this);
    const EndpointReply r = co_await postCompaniesToList(listId, ids);
    if (!self)
        co_return false;
    // Handled apart from a refusal, because without an answer there is no body in which to look
    // for a `detail`.
    if (r.unanswered()) {
        errorMessage = r.error;
        co_return false;
    }
    if (r.ok()) {
        errorMessage = QString();
        co_return true;
    }
    errorMessage = companiesRecordDetailOr(r.body, QStringLiteral("Failed to add companies to list"));
    co_return false;
}

// Sends the ids as one array, for example {"record_ids": [5, 8]}. The ids are taken by value, so
// the coroutine owns them while it waits.
QCoro::Task<EndpointReply> CompaniesController::postCompaniesToList(qint64 listId, QList<qint64> ids)
{
    json::Object body;
    body["record_ids"] = json::Array(ids.begin(), ids.end());
    co_return co_await endpoint::create(ApiPath::addPartnersToList(listId), std::move(body), {});
}

QCoro::Task<Result<QList<json::Object>>> CompaniesController::fetchCompanyLists(int page, QString search)
{
    const QString url = query::ListUrl(ApiPath::getContactLists())
                            .encoded(QStringLiteral("source_model=lead.Company&ordering=-created_on"))
                            .page(page)
                            .search(search)
                            .toString();
    co_return co_await endpoint::rows(url, QStringLiteral("Failed to load company lists"));
}

QCoro::Task<> CompaniesController::fetchCompanyById(qint64 id, bool force, bool isMaster)
{
    if (!isValidServerId(id))
        co_return;
    const auto& held = companyDetails.peek();
    if (!force && held && held->id == id)
        co_return;
    // The address is also the key of the load slot. The master record and the ordinary record of
    // one id have different addresses, so they count as different requests and one supersedes the
    // other.
    const QString url = isMaster ? ApiPath::getMasterCompanyById(id) : ApiPath::updateCompany(id);
    // The same record on its way is not asked for again; another supersedes it.
    const std::optional<quint64> ticket = m_detailSlot.begin(url);
    if (!ticket)
        co_return;
    // Done only once the slot is won, so a call that asks for nothing new does not empty the
    // profile. A forced reload of the same company keeps its record on show, also when the reload
    // fails.
    if (held && held->id != id)
        companyDetails = std::nullopt;
    isLoadingDetails = true;
    companyLoadFailure = QString();
    QPointer<CompaniesController> self(this);

    const EndpointReply r = co_await endpoint::get(url, {});
    // When a later request has taken the slot, the loading flag and the messages belong to that
    // one, so this answer must leave before it touches them.
    if (!self || !m_detailSlot.finish(*ticket))
        co_return;
    QString error;
    bool absent = false;
    if (r.unanswered()) {
        error = r.error;
    } else if (!r.ok()) {
        error = failure_text::orRefusal(r, QStringLiteral("Failed to load company details"));
        absent = r.notFound();
    } else if (auto record = CompanyDetailsModel::fromBytes(r.body, &error)) {
        companyDetails = std::move(record);
    } else {
        error = failure_text::unreadable(error, u"company details unreadable:");
    }
    // An empty `error` stands for success here, so each failing branch above has to fill it. A 404
    // still sets `errorMessage`, but not `companyLoadFailure`.
    if (!error.isEmpty()) {
        errorMessage = QStringLiteral("Error loading company details: ") + error;
        qCDebug(lcApp).noquote() << errorMessage.peek();
        if (!absent)
            companyLoadFailure = error;
    }
    isLoadingDetails = false;
}

QCoro::Task<> CompaniesController::fetchCompanyLogs(qint64 companyId)
{
    if (!isValidServerId(companyId))
        co_return;
    // The company id is the key: a second call for the same company while its log is loading ends
    // here, and a call for another company supersedes it.
    const std::optional<quint64> ticket = m_logsSlot.begin(QString::number(companyId));
    if (!ticket)
        co_return;
    // Another company's log is not shown while this one loads.
    if (companyLogs.peek() && companyLogs.peek()->companyId != companyId)
        companyLogs = std::nullopt;
    isLoadingLogs = true;
    logsError = QString();
    QPointer<CompaniesController> self(this);

    const EndpointReply r = co_await CompanyService().getCompanyLogs(companyId);
    // A superseded load leaves `isLoadingLogs` set, since the newer load is still running and will
    // clear it.
    if (!self || !m_logsSlot.finish(*ticket))
        co_return;
    if (r.unanswered()) {
        logsError = r.error;
    } else if (!r.ok()) {
        logsError = companiesRecordDetailOr(r.body, QStringLiteral("Failed to load company logs"));
    } else {
        QString error;
        if (auto log = CompanyLogsResponse::fromBytes(r.body, &error))
            companyLogs = std::move(log);
        else
            logsError = failure_text::unreadable(error, u"company logs unreadable:");
    }
    isLoadingLogs = false;
}

// Failures are shown as a toast and not in a member, so the user learns of them even when the
// controller has gone in the meantime.
QCoro::Task<bool> CompaniesController::addCustomCompanyLog(qint64 companyId, QString message)
{
    if (!isValidServerId(companyId))
        co_return false;
    QPointer<CompaniesController> self(this);
    const EndpointReply r = co_await CompanyService().addCustomLog(companyId, message);
    if (r.unanswered()) {
        customSnackBar(r.error, ToastType::failed);
        co_return false;
    }
    if (!r.ok()) {
        customSnackBar(companiesRecordDetailOr(r.body, QStringLiteral("Failed to add custom log")), ToastType::failed);
        co_return false;
    }
    // The entry is already saved at this point, so the result stays true when the controller is
    // gone or the reload fails; a failed reload shows in `logsError`.
    if (self)
        co_await self->fetchCompanyLogs(companyId);
    co_return true;
}

// Sends all contacts in one request, for example {"contact_id": [3, 9]}. An empty list is not
// stopped here and goes out as an empty array.
QCoro::Task<bool> CompaniesController::allocateContactsToCompany(qint64 companyId, QList<qint64> contactIds)
{
    if (!isValidServerId(companyId))
        co_return false;
    QPointer<CompaniesController> self(this);
    json::Array ids;
    for (qint64 id : contactIds)
        ids.push_back(id);
    json::Object body;
    body["contact_id"] = std::move(ids);
    const EndpointReply r = co_await endpoint::update(ApiPath::allocateCompanyContacts(companyId), std::move(body), {});
    if (!self)
        co_return false;
    if (r.unanswered()) {
        errorMessage = r.error;
        co_return false;
    }
    if (!r.ok()) {
        errorMessage = companiesRecordDetailOr(r.body, QStringLiteral("Failed to allocate contacts"));
        co_return false;
    }
    co_await fetchCompanyById(companyId);
    co_return true;
}

QString CompaniesController::extractDomain(const QString& address)
{
    return WebsiteUtils::domain(address);
}

QString CompaniesController::getFaviconUrl(const QString& website)
{
    return WebsiteUtils::faviconUrl(website);
}

void CompaniesController::launchURL(const QString& url)
{
    const QString text = url.trimmed();
    const QUrl target = QUrl(
        text.startsWith(u"http", Qt::CaseInsensitive) ? text : QStringLiteral("https://") + text, QUrl::StrictMode);
    // Empty input has to be tested on `text`, because `target` already holds the added scheme. The
    // tests run from left to right, so the launcher is called only with a valid address.
    if (text.isEmpty() || !target.isValid() || !LinkLauncher::launch(target))
        customSnackBar(QStringLiteral("Failed to launch URL"), ToastType::failed);
}
