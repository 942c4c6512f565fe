#include "controller/contact_list_controller.h"

#include "controller/contact_home_hooks.h"
#include "controller/paged_list.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/contact_list_service.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

namespace {
constexpr int kSearchDebounceMs = 500;
}

ContactListController::ContactListController()
{
    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setObjectName(QStringLiteral("searchDebounce"));
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { QCoro::connect(fetchContactLists(), this, [] {}); });
}

ContactListController::~ContactListController() = default;

void ContactListController::onInit()
{
    qCDebug(lcApp) << "ContactListController onInit called";
    // Without a session the request could only fail; the home opens after a sign-in.
    if (!SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        QCoro::connect(fetchContactLists(), this, [] {});
    searchQuery.changes(lifetime(), [this](const QString&) { m_searchDebounce->start(); });
}

void ContactListController::onClose()
{
    m_searchDebounce->stop();
    m_firstPage.invalidate();
    m_nextPage.invalidate();
}

QCoro::Task<> ContactListController::fetchContactLists(bool loadMore)
{
    QPointer<ContactListController> self(this);
    const std::optional<quint64> ticket = paged_list::begin(*this, contactLists, m_firstPage, m_nextPage, loadMore,
        ContactListService::contactListsUrl(1, searchQuery.peek()));
    if (!ticket)
        co_return;
    LoadSlot& slot = loadMore ? m_nextPage : m_firstPage;
    const int page = currentPage.peek();
    qCDebug(lcApp).noquote() << "fetchContactLists page" << page << "search" << applog::loggedText(searchQuery.peek());

    const auto result = co_await ContactListService().fetchContactLists(page, searchQuery.peek());
    if (!self || !slot.finish(*ticket))
        co_return;
    paged_list::finish(*this, contactLists, loadMore, result, kPageSize, QStringLiteral("contact lists"));
}

void ContactListController::onSearchChanged(const QString& text)
{
    if (text != searchQuery.peek())
        clearSelection();
    searchQuery = text;
}

void ContactListController::toggleListSelection(qint64 id)
{
    if (selectedListIds.peek().contains(id))
        selectedListIds.removeIf([id](qint64 v) { return v == id; });
    else
        selectedListIds.append(id);
}

void ContactListController::clearSelection()
{
    selectedListIds.clear();
}

QCoro::Task<bool> ContactListController::deleteSelectedLists()
{
    if (isDeleting.peek() || selectedListIds.peek().isEmpty())
        co_return false;
    QPointer<ContactListController> self(this);
    isDeleting = true;
    const QList<qint64> ids = selectedListIds.peek();
    DeleteOutcome outcome;
    QSet<qint64> deleted;
    for (qint64 id : ids) {
        if (!isValidServerId(id)) {
            outcome.failed.append(id);
            continue;
        }
        const ApiResponse r = co_await ApiService().deleteRequest(ApiPath::getContactListById(id));
        if (!self)
            co_return false;
        if (!r.hasTransportError() && (r.statusCode == 200 || r.statusCode == 204)) {
            deleted.insert(id);
            ++outcome.deleted;
        } else {
            outcome.failed.append(id);
        }
    }
    m_lastDelete = outcome;
    if (deleted.isEmpty()) {
        isDeleting = false;
        co_return false;
    }
    // Only what the server removed leaves the view; the refused stay selected.
    m_firstPage.invalidate();
    m_nextPage.invalidate();
    isLoading = false;
    isLoadingMore = false;
    contactLists.removeIf([&deleted](const ContactList& l) { return deleted.contains(l.id); });
    selectedListIds.removeIf([&deleted](qint64 id) { return deleted.contains(id); });
    totalCount = std::max<qint64>(0, totalCount.peek() - deleted.size());
    if (!outcome.failed.isEmpty())
        customSnackBar(QStringLiteral("%1 deleted, %2 failed").arg(outcome.deleted).arg(outcome.failed.size()),
            ToastType::warning);
    ContactHomeHooks::refreshContacts();
    isDeleting = false;
    co_return true;
}
