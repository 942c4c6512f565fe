#pragma once

// The in-app notification list that the top bar's drawer shows: the
// signed-in user's unread system notifications and the LinkedIn agent's new
// connection notices. Loaded each time the drawer opens; nothing polls.
//
// Marks, dismissals and clears leave the view at once and come back (with a
// toast) when the server does not confirm them. A load that lands after a
// mark or clear does not bring back what the user just removed. The lists
// belong to the session: they are emptied when it ends, and an answer for
// an ended session is dropped.
//
// Created on first use by the drawer and then kept for the whole run.

#include "core/controller.h"
#include "core/observable.h"
#include "models/notification/connection_notification.h"
#include "models/notification/notification_item.h"

#include <QCoroTask>

class NotificationController : public core::Controller {
    Q_OBJECT
public:
    core::RxList<NotificationItem> notifications;
    core::RxList<ConnectionNotification> connections;
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isClearing { false };
    core::Rx<QString> error; // the last load's failure; emptied when a load starts
    // The notices of the last load's answers left out, unreadable.
    core::Rx<qint64> unreadable { 0 };

    // The registered controller, registered (permanent) first when there is none.
    static NotificationController* ensure();

    // Loads both lists; a call while a load runs does nothing.
    QCoro::Task<> fetchAll();
    // Removes the system notification and marks it read on the server.
    QCoro::Task<> markAsRead(qint64 id);
    // Removes the connection notice and marks it read on the server.
    QCoro::Task<> dismissConnection(qint64 id);
    // Clears every system notification; connection notices stay.
    QCoro::Task<> clearAll();

    // The session's user id, else the box's, else the preferences' (0 when none).
    static qint64 resolveUserId();

protected:
    void onInit() override;

private:
    template <class T> QCoro::Task<> removeAndMark(core::RxList<T>& list, qint64 id, QString failureText);
    bool isHidden(qint64 id) const;
    void endSession();

    quint64 m_session = 0; // bumped when the session ends
    QList<qint64> m_inFlight; // removed, the server's answer still to come
    QList<qint64> m_doneDuringLoad; // confirmed while the current load runs
    qint64 m_unreadableNotes = 0; // of `unreadable`, the system notifications (a clear takes them)
};
