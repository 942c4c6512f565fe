/*
 * Manages the saved contact lists by configuring a generic record list with a URL builder and a
 * parser, then forwarding loads, searches and selection to it. Typing goes through a debounce
 * timer whose timeout starts a first-page load. Deleting runs the chosen ids through the shared
 * bulk helper; if any succeeded, running loads are dropped and the contacts home is asked to
 * refresh, and then the outcome is reported.
 */
#include "controller/contact_list_controller.h"

#include "controller/list/search_debounce.h"
#include "controller/contact_home_hooks.h"
#include "service/api_path.h"
#include "service/contact_list_service.h"
#include "utils/log.h"

#include <QTimer>

namespace {
constexpr int kSearchDebounceMs = 500;

const BulkTexts kContactListsDeleted { QStringLiteral("deleted"), QStringLiteral("Contact list deleted successfully"),
    QStringLiteral("Contact lists deleted successfully"), QStringLiteral("Failed to delete contact lists") };
} // namespace

ContactListController::ContactListController()
    : lists(RecordList<ContactList>::Config {})
{
    RecordList<ContactList>::Config& c = lists.config();
    c.paging = Paging::Append;
    c.moreOnFullPage = true;
    c.url = [](int page, int, const QString& search) { return ContactListService::contactListsUrl(page, search); };
    // Both parsing stages receive the same `error` and end in nullopt on failure: first for a body
    // that isn't a JSON object, then for an object that isn't a list response.
    c.read = [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<ContactList>> {
        const std::optional<json::Object> object = json::parseObject(body, error);
        if (!object)
            return std::nullopt;
        std::optional<ContactListResponse> response = ContactListResponse::fromJson(*object, error);
        if (!response)
            return std::nullopt;
        return PagedResponse<ContactList>(std::move(*response));
    };
    c.failureText = QStringLiteral("Failed to load contact lists");
    c.errorPrefix = QStringLiteral("Error loading contact lists: ");
    // Uses `failureText`, so it must come after the assignment above.
    c.failure = failureWithStatus(c.failureText);
    lists.state.pageSize = kPageSize;

    m_searchDebounce = searchDebounce(this, QStringLiteral("searchDebounce"), kSearchDebounceMs);
    // The load is started without being awaited; passing `this` as context ties the continuation
    // to the controller's lifetime.
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { QCoro::connect(fetchContactLists(), this, [] {}); });
}

ContactListController::~ContactListController() = default;

void ContactListController::onClose()
{
    // Stopped first so a pending timeout can't start a new load after the cancel.
    m_searchDebounce->stop();
    lists.cancel();
}

QCoro::Task<> ContactListController::fetchContactLists(bool loadMore)
{
    qCDebug(lcApp).noquote() << "fetchContactLists" << (loadMore ? "next page" : "first page") << "search"
                             << applog::loggedText(lists.state.searchText.peek());
    co_await lists.loadOrMore(loadMore);
}

void ContactListController::onSearchChanged(const QString& text)
{
    // Compared before `searchAsTyped` receives the new text. Rows chosen under another search may
    // not be in the new results, so a real change drops the selection, while the same text keeps
    // it.
    if (text != lists.state.searchText.peek())
        clearSelection();
    searchAsTyped(lists.state, m_searchDebounce, text);
}

void ContactListController::toggleListSelection(qint64 id)
{
    lists.state.toggle(id);
}

void ContactListController::clearSelection()
{
    lists.state.clearSelection();
}

QCoro::Task<BulkOutcome> ContactListController::deleteRows(QList<qint64> ids)
{
    if (isDeleting.peek() || ids.isEmpty())
        co_return BulkOutcome {};
    // Taken before the await: afterwards the controller may be gone, and no member may be touched
    // until this is checked.
    const core::Lifetime::Guard alive = lifetime().guard();
    isDeleting = true;
    const BulkOutcome outcome = co_await bulk::deleteRows(
        lists.state, std::move(ids),
        [](qint64 id) -> QCoro::Task<EndpointReply> {
            // An invalid id becomes a failed reply without any request being sent.
            if (!isValidServerId(id))
                co_return EndpointReply { 0, {}, kContactListsDeleted.failure };
            co_return co_await endpoint::remove(ApiPath::getContactListById(id), kContactListsDeleted.failure);
        },
        alive);
    if (!alive)
        co_return outcome;
    m_lastDelete = outcome;
    if (outcome.anyDone()) {
        // Answers already on their way still hold the deleted lists.
        lists.cancelRunning();
        ContactHomeHooks::refreshContacts();
    }
    bulk::tell(outcome, kContactListsDeleted);
    isDeleting = false;
    co_return outcome;
}
