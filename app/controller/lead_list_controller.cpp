/*
 * Pages the saved lead lists, deletes the chosen ones, and gives one list's members their shown
 * name and local search. Typed text goes through m_searchDebounce, whose timeout runs
 * fetchLeadLists; the load takes its address from listsUrl and its rows from
 * LeadListResponse::readPage. The detail controller hands leadMemberMatches to its base class, and
 * that match also tries memberName, so a member can be found by the name as shown.
 */
#include "controller/lead_list_controller.h"

#include "controller/list/member_match.h"
#include "controller/list/search_debounce.h"
#include "service/api_path.h"
#include "service/endpoint.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

#include <QTimer>

LeadListController::LeadListController()
    : lists(RecordList<LeadList>::Config {})
{
    RecordList<LeadList>::Config& c = lists.config();
    c.paging = Paging::Append;
    c.url = [](int page, int, const QString& search) { return listsUrl(page, search); };
    c.read = [](const QByteArray& body, QString* error) { return LeadListResponse::readPage(body, error); };
    c.failureText = QStringLiteral("Failed to load lead lists");
    c.errorPrefix = QStringLiteral("Error loading lead lists: ");
    c.serverReason = false;
    lists.state.pageSize = kPageSize;

    m_searchDebounce = searchDebounce(this, QStringLiteral("leadListSearchDebounce"), 350);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { lifetime().then(fetchLeadLists(), [] {}); });
}

LeadListController::~LeadListController() = default;

void LeadListController::onClose()
{
    // Stopped before the cancel, so that a pending timeout can't start a new load after it.
    m_searchDebounce->stop();
    lists.cancel();
}

QString LeadListController::listsUrl(int page, const QString& search)
{
    return query::ListUrl(ApiPath::getContactLists())
        .param(QStringLiteral("source_model"), QString::fromLatin1(source_models::kLead))
        .param(QStringLiteral("ordering"), QStringLiteral("-created_on"))
        .page(page)
        .pageSize(kPageSize)
        .search(search)
        .toString();
}

QCoro::Task<> LeadListController::fetchLeadLists(bool loadMore)
{
    co_await lists.loadOrMore(loadMore);
}

void LeadListController::onSearchChanged(const QString& text)
{
    searchAsTyped(lists.state, m_searchDebounce, text);
}

QCoro::Task<BulkOutcome> LeadListController::deleteRows(QList<qint64> ids)
{
    // The lambda captures nothing, so each delete's coroutine depends on its own copy of the id
    // alone.
    co_return co_await bulk::deleteRowsOnce(
        lists.state, isDeleting, std::move(ids),
        [](qint64 id) -> QCoro::Task<EndpointReply> {
            co_return co_await endpoint::remove(ApiPath::getLeadListById(id), QStringLiteral("Failed to delete list"));
        },
        lifetime().guard());
}

namespace {

// A member without recordData never matches. The needle must already be in lower case, as only the
// joined name is lowered here. With name Ann and last name Lee, "ann lee" is in neither field
// alone but is found in memberName.
bool leadMemberMatches(const LeadListRecord& m, const QString& needle)
{
    if (!m.recordData)
        return false;
    const LeadRecordData& d = *m.recordData;
    // Else the name as the table shows it, first and last together.
    return anyTextContains({ &d.name, &d.lastName, &d.email, &d.phone, &d.companyName }, needle)
        || LeadListDetailController::memberName(m).toLower().contains(needle);
}

} // namespace

LeadListDetailController::LeadListDetailController()
    : SavedListDetailController(leadMemberMatches,
        { [](qint64 id) { return ApiPath::getLeadListById(id); }, QStringLiteral("Failed to load lead list details"),
            QStringLiteral("Error loading lead list details: "), true, false })
{
}

QString LeadListDetailController::memberName(const LeadListRecord& record)
{
    if (!record.recordData)
        return {};
    const LeadRecordData& data = *record.recordData;
    QString first = data.name.value_or(QString()).trimmed();
    // A name of blanks only counts as missing, so the display text stands in.
    if (first.isEmpty())
        first = data.displayText.value_or(QString()).trimmed();
    const QString last = data.lastName.value_or(QString()).trimmed();
    if (last.isEmpty())
        return first;
    // With no first part this joins to " Lee", which the trim turns into "Lee".
    return QString(first + u' ' + last).trimmed();
}

void LeadListDetailController::onClose()
{
    m_load.invalidate();
}
