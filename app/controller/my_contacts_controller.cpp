/*
 * Turns typing, filter settings and delete requests into calls on one record list. The constructor
 * tells that list how to build its address and read a page; typed text then goes through the
 * debounce timer, whose timeout runs fetchMyContacts. deleteRows awaits one batch call and, if any
 * row went, stops running loads and refreshes the home contacts.
 */
#include "controller/my_contacts_controller.h"

#include "controller/list/paged_bytes_reader.h"
#include "controller/list/search_debounce.h"
#include "controller/contact_home_hooks.h"
#include "service/contact_service.h"
#include "service/my_contacts_service.h"
#include "utils/log.h"

#include <QTimer>

namespace {
constexpr int kMyContactsControllerSearchDebounceMs = 500;
const QString kMyContactsDeleteFailure = QStringLiteral("Failed to delete contacts");
} // namespace

MyContactsController::MyContactsController()
    : list(RecordList<ContactData>::Config {})
{
    RecordList<ContactData>::Config& c = list.config();
    c.paging = Paging::Append;
    c.moreOnFullPage = true;
    // The address carries this list's own search text and filter.
    c.url = [this](int page, int size, const QString& search) {
        return MyContactsService::myContactsUrl(filter.generateFilterParams(), page, size, search);
    };
    c.read = &readPageBytes<ContactData, ContactModel>;
    c.failureText = QStringLiteral("Failed to load my contacts");
    c.errorPrefix = QStringLiteral("Error loading my contacts: ");
    // Built from failureText, so that field must be set first.
    c.failure = failureWithStatus(c.failureText);

    m_searchDebounce = searchDebounce(this, QStringLiteral("searchDebounce"), kMyContactsControllerSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { QCoro::connect(fetchMyContacts(), this, [] {}); });
}

MyContactsController::~MyContactsController() = default;

void MyContactsController::onClose()
{
    m_searchDebounce->stop();
    list.cancel();
}

QCoro::Task<> MyContactsController::fetchMyContacts(bool loadMore)
{
    qCDebug(lcApp).noquote() << "fetchMyContacts" << (loadMore ? "next page" : "first page") << "search"
                             << applog::loggedText(list.state.searchText.peek());
    co_await list.loadOrMore(loadMore);
}

void MyContactsController::onSearchChanged(const QString& text)
{
    // The comparison comes before searchAsTyped receives the new text: a real change drops the
    // chosen rows, while the same text sent again keeps them.
    if (text != list.state.searchText.peek())
        clearSelection();
    searchAsTyped(list.state, m_searchDebounce, text);
}

void MyContactsController::toggleContactSelection(qint64 id)
{
    list.state.toggle(id);
}

void MyContactsController::clearSelection()
{
    list.state.clearSelection();
}

const BulkTexts& MyContactsController::deleteTexts()
{
    static const BulkTexts texts { QStringLiteral("deleted"), QStringLiteral("Contact deleted successfully"),
        QStringLiteral("Contacts deleted successfully"), kMyContactsDeleteFailure };
    return texts;
}

QCoro::Task<BulkOutcome> MyContactsController::deleteRows(QList<qint64> ids)
{
    // A second call during a delete, or one with no ids, returns an empty outcome and leaves
    // errorMessage as it was.
    if (isDeleting.peek() || ids.isEmpty())
        co_return BulkOutcome {};
    const core::Lifetime::Guard alive = lifetime().guard();
    isDeleting = true;
    const bulk::BatchCall remove = [](QList<qint64> ids) -> QCoro::Task<EndpointReply> {
        // This list names no server reason: one fixed text.
        EndpointReply reply = co_await ContactService().bulkDelete(ids);
        if (reply.refused())
            reply.error = kMyContactsDeleteFailure;
        co_return reply;
    };
    const BulkOutcome outcome
        = co_await bulk::deleteRowsBatch(list.state, std::move(ids), remove, &endpoint::failedIds, alive);
    // The controller may have gone during the wait; from here on members are touched, so only the
    // local outcome may be returned.
    if (!alive)
        co_return outcome;
    errorMessage = outcome.allDone() ? QString() : bulk::outcomeText(outcome, MyContactsController::deleteTexts());
    // A partial success counts too: with 2 of 3 rows deleted, errorMessage is set above and the
    // refresh still runs.
    if (outcome.anyDone()) {
        // Answers already on their way still hold the deleted rows.
        list.cancelRunning();
        ContactHomeHooks::refreshContacts();
    }
    isDeleting = false;
    co_return outcome;
}
