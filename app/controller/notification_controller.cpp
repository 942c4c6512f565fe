/*
 * Keeps two lists in step with the server while loads, marks and clears overlap. Removals change
 * the view first and record their ids in m_inFlight; a confirmation during a load moves them to
 * m_doneDuringLoad, and fetchAll filters its answer against both. Each coroutine remembers
 * m_session before it waits and stops if the number has changed. Every answer is applied only
 * after that check.
 */
#include "controller/notification_controller.h"

#include "controller/auth_controller.h"
#include "core/service_locator.h"
#include "service/notification_api_service.h"
#include "utils/conversions.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QPointer>

#include <algorithm>
#include <functional>

namespace {

const QString kMarkFailed = QStringLiteral("Could not mark the notification as read. Please try again.");
const QString kDismissFailed = QStringLiteral("Could not dismiss the connection notice. Please try again.");
const QString kClearFailed = QStringLiteral("Could not clear the notifications. Please try again.");

// Accepts numeric types only: a stored string such as "42" gives no value, and a double gives one
// only if WholeNumberX::exact does.
std::optional<qint64> integerIn(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::Double: {
        return WholeNumberX::exact(v.toDouble());
    }
    default:
        return std::nullopt;
    }
}

template <class T> QList<T> without(const QList<T>& items, const std::function<bool(qint64)>& hidden)
{
    // When nothing is hidden the list is returned as it is, sharing its data instead of building a
    // new one.
    if (std::none_of(items.cbegin(), items.cend(), [&](const T& item) { return hidden(item.id); }))
        return items;
    QList<T> out;
    for (const T& item : items)
        if (!hidden(item.id))
            out.append(item);
    return out;
}

} // namespace

NotificationController* NotificationController::ensure()
{
    auto& locator = core::ServiceLocator::instance();
    if (auto* existing = locator.find<NotificationController>())
        return existing;
    return locator.putPermanent(std::make_unique<NotificationController>());
}

void NotificationController::onInit()
{
    if (auto* auth = core::find<AuthController>())
        connect(auth, &AuthController::sessionEnded, this, [this] { endSession(); });
}

void NotificationController::endSession()
{
    // Coroutines still waiting compare this number when they resume and return early. They then
    // skip their own cleanup, which is why the flags and id lists are reset here.
    ++m_session;
    m_inFlight.clear();
    m_doneDuringLoad.clear();
    notifications.clear();
    connections.clear();
    unreadable = 0;
    m_unreadableNotes = 0;
    error = QString();
    isLoading = false;
    isClearing = false;
}

// Covers both stages of a removal. If 7 is marked during a load, it is in m_inFlight until
// confirmed and in m_doneDuringLoad afterwards, so a load answer still holding 7 does not bring it
// back.
bool NotificationController::isHidden(qint64 id) const
{
    return m_inFlight.contains(id) || m_doneDuringLoad.contains(id);
}

// Zero means no id at every step. With 0 in the session and the box but 17 in the preferences, 17
// is stored in the session and returned, and the next call stops at the first test. If all are 0,
// nothing is stored and the next call looks again.
qint64 NotificationController::resolveUserId()
{
    if (Session::userId != 0)
        return Session::userId;
    if (const auto boxed = integerIn(KeyValueBox::read(QString::fromLatin1(boxkeys::userIdKey)));
        boxed && *boxed != 0) {
        Session::userId = *boxed;
        return *boxed;
    }
    const qint64 stored = SharedPref::readInt(QString::fromLatin1(prefkeys::userIdKey));
    if (stored != 0)
        Session::userId = stored;
    return stored;
}

QCoro::Task<> NotificationController::fetchAll()
{
    if (isLoading.peek())
        co_return;
    isLoading = true;
    error = QString();
    m_doneDuringLoad.clear();
    QPointer<NotificationController> self(this);
    const quint64 session = m_session;

    const qint64 userId = resolveUserId();
    qCDebug(lcApp).noquote() << QStringLiteral("NotificationController.fetchAll userId=%1").arg(userId);
    // The service lives in this frame, so the requests never outlive it.
    const NotificationApiService service;
    // Both tasks are created before either is awaited, so the two requests run side by side.
    auto notesTask = service.fetchNotifications(userId);
    auto connectionsTask = service.fetchNewConnections();
    const auto notes = co_await std::move(notesTask);
    const auto notices = co_await std::move(connectionsTask);
    // The pointer is tested first, because reading m_session needs a living controller.
    if (!self || session != m_session)
        co_return;

    // The drawer is drawn once, from the finished state.
    const core::WatchHold hold;
    // One failed request is enough to leave both lists as they were; if both failed, the
    // notification error is the one kept.
    if (notes.failed() || notices.failed()) {
        error = notes.failed() ? notes.error : notices.error;
        qCDebug(lcApp).noquote() << QStringLiteral("NotificationController.fetchAll error: ") + error.peek();
    } else {
        qCDebug(lcApp).noquote() << QStringLiteral("NotificationController.fetchAll → notifications=%1, connections=%2")
                                        .arg(notes.items.size())
                                        .arg(notices.items.size());
        const auto hidden = [this](qint64 id) { return isHidden(id); };
        m_unreadableNotes = notes.unreadable;
        // The notification share is also kept apart so that a clear can take off just that part: 2
        // notes and 1 connection give 3, and a confirmed clear leaves 1.
        unreadable = notes.unreadable + notices.unreadable;
        notifications.assign(without(notes.items, hidden));
        connections.assign(without(notices.items, hidden));
    }
    m_doneDuringLoad.clear();
    isLoading = false;
}

template <class T>
QCoro::Task<> NotificationController::removeAndMark(core::RxList<T>& list, qint64 id, QString failureText)
{
    // Copies are taken before the removal so a refused mark can put them back.
    QList<T> removed;
    for (const T& item : list.peek())
        if (item.id == id)
            removed.append(item);
    list.removeIf([id](const T& item) { return item.id == id; });

    QPointer<NotificationController> self(this);
    const quint64 session = m_session;
    m_inFlight.append(id);
    const NotificationApiService service;
    const bool confirmed = co_await service.markAsRead(id);
    if (!self || session != m_session)
        co_return;
    m_inFlight.removeOne(id);
    if (confirmed) {
        unreadable = unreadable.peek() - m_unreadableNotes;
        m_unreadableNotes = 0;
        // Needed only while a load runs, since its answer may have been prepared before the mark.
        if (isLoading.peek())
            m_doneDuringLoad.append(id);
        co_return;
    }
    // If the id matched no row, there is nothing to restore and no message is shown.
    if (!removed.isEmpty()) {
        list.append(removed);
        customSnackBar(failureText, ToastType::failed);
    }
}

QCoro::Task<> NotificationController::markAsRead(qint64 id)
{
    co_await removeAndMark(notifications, id, kMarkFailed);
}

QCoro::Task<> NotificationController::dismissConnection(qint64 id)
{
    co_await removeAndMark(connections, id, kDismissFailed);
}

QCoro::Task<> NotificationController::clearAll()
{
    if (isClearing.peek())
        co_return;
    isClearing = true;
    const QList<NotificationItem> before = notifications.peek();
    notifications.clear();
    // Recorded before the request goes out, so a load finishing meanwhile cannot bring these rows
    // back.
    for (const auto& item : before)
        m_inFlight.append(item.id);

    QPointer<NotificationController> self(this);
    const quint64 session = m_session;
    const NotificationApiService service;
    const bool confirmed = co_await service.clearAll();
    if (!self || session != m_session)
        co_return;
    for (const auto& item : before)
        m_inFlight.removeOne(item.id);
    if (confirmed) {
        unreadable = unreadable.peek() - m_unreadableNotes;
        m_unreadableNotes = 0;
        if (isLoading.peek())
            for (const auto& item : before)
                m_doneDuringLoad.append(item.id);
    } else if (!before.isEmpty()) {
        // The previous entries in their order, then whatever arrived meanwhile.
        QList<NotificationItem> restored = before;
        // With 1 and 2 cleared and 3 loaded during the wait, a failure gives 1, 2, 3; entries
        // equal to an earlier one are not added twice.
        for (const auto& item : notifications.peek())
            if (!before.contains(item))
                restored.append(item);
        notifications.assign(restored);
        customSnackBar(kClearFailed, ToastType::failed);
    }
    isClearing = false;
}
