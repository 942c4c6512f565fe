#include "controller/my_contacts_controller.h"

#include "controller/contact_home_hooks.h"
#include "controller/paged_list.h"
#include "service/contact_service.h"
#include "service/my_contacts_service.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/shared_pref.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

namespace {
constexpr int kMyContactsControllerSearchDebounceMs = 500;
}

MyContactsController::MyContactsController()
{
    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setObjectName(QStringLiteral("searchDebounce"));
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(kMyContactsControllerSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { QCoro::connect(fetchMyContacts(), this, [] {}); });
}

MyContactsController::~MyContactsController() = default;

void MyContactsController::onInit()
{
    qCDebug(lcApp) << "MyContactsController onInit called";
    // Without a session the request could only fail; the home opens after a sign-in.
    if (!SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        QCoro::connect(fetchMyContacts(), this, [] {});
    searchQuery.changes(lifetime(), [this](const QString&) { m_searchDebounce->start(); });
}

void MyContactsController::onClose()
{
    m_searchDebounce->stop();
    m_firstPage.invalidate();
    m_nextPage.invalidate();
}

QCoro::Task<> MyContactsController::fetchMyContacts(bool loadMore)
{
    QPointer<MyContactsController> self(this);
    const QString suffix = filter.generateFilterParams();
    const std::optional<quint64> ticket = paged_list::begin(*this, contacts, m_firstPage, m_nextPage, loadMore,
        MyContactsService::myContactsUrl(suffix, 1, pageSize.peek(), searchQuery.peek()));
    if (!ticket)
        co_return;
    LoadSlot& slot = loadMore ? m_nextPage : m_firstPage;
    const int page = currentPage.peek();
    qCDebug(lcApp).noquote() << "fetchMyContacts page" << page << "search" << applog::loggedText(searchQuery.peek());

    const auto result = co_await MyContactsService().fetchMyContacts(suffix, page, pageSize.peek(), searchQuery.peek());
    if (!self || !slot.finish(*ticket))
        co_return;
    paged_list::finish(*this, contacts, loadMore, result, pageSize.peek(), QStringLiteral("my contacts"));
}

void MyContactsController::onSearchChanged(const QString& text)
{
    if (text != searchQuery.peek())
        clearSelection();
    searchQuery = text;
}

void MyContactsController::toggleContactSelection(qint64 id)
{
    if (selectedIds.peek().contains(id))
        selectedIds.removeIf([id](qint64 v) { return v == id; });
    else
        selectedIds.append(id);
}

void MyContactsController::clearSelection()
{
    selectedIds.clear();
}

QCoro::Task<bool> MyContactsController::deleteSelectedContacts()
{
    if (isDeleting.peek() || selectedIds.peek().isEmpty())
        co_return false;
    QPointer<MyContactsController> self(this);
    isDeleting = true;
    const QList<qint64> ids = selectedIds.peek();
    const ApiResponse r = co_await ContactService().bulkDelete(ids);
    if (!self)
        co_return false;
    if (r.hasTransportError()) {
        errorMessage = r.transportError;
        isDeleting = false;
        co_return false;
    }
    if (r.statusCode != 200 && r.statusCode != 204) {
        errorMessage = QStringLiteral("Failed to delete contacts");
        isDeleting = false;
        co_return false;
    }
    // The server may keep some (not found, not ours): those stay in view and selected.
    QSet<qint64> kept;
    if (const auto body = json::parseObject(r.body))
        if (const json::Array* failed = json::Reader(*body).array("failed"))
            for (const json::Value& v : *failed)
                if (v.is_int64())
                    kept.insert(v.get_int64());
    QSet<qint64> removed;
    for (qint64 id : ids)
        if (!kept.contains(id))
            removed.insert(id);

    // Answers already on their way still hold the deleted rows.
    m_firstPage.invalidate();
    m_nextPage.invalidate();
    isLoading = false;
    isLoadingMore = false;

    contacts.removeIf([&removed](const ContactData& c) { return removed.contains(c.id); });
    totalCount = std::max<qint64>(0, totalCount.peek() - removed.size());
    if (kept.isEmpty()) {
        clearSelection();
        errorMessage = QString();
    } else {
        selectedIds.removeIf([&removed](qint64 id) { return removed.contains(id); });
        errorMessage = QStringLiteral("%1 deleted, %2 failed").arg(removed.size()).arg(kept.size());
    }
    ContactHomeHooks::refreshContacts();
    isDeleting = false;
    co_return kept.isEmpty();
}
