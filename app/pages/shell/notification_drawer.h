#pragma once

// The notification drawer of the top bar: a panel that slides in from the
// right edge with the signed-in user's unread system notifications and the
// LinkedIn agent's new-connection notices. Every opening reloads both lists;
// the entries of the previous opening stay on screen until the new ones
// arrive. A click outside the panel closes it; nothing inside does.

#include "utils/app_clock.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

class NotificationController;
class QScrollArea;

// Opens the drawer, registering the controller first when none is; completes
// when the drawer has closed. Closing it does not cancel a running load.
QCoro::Task<> showNotificationsDrawer();

// How long ago the ISO-8601 time stamp was: "Just now" (also for the
// future), "N minute(s) ago", "N hour(s) ago", "N day(s) ago", then the
// local date as d/M/yyyy. A text that does not parse is returned unchanged.
QString notificationRelativeTime(const QString& timestamp, const QDateTime& now = app_clock::now());
// The first characters of the name's first two words, upper-cased.
QString connectionInitials(const QString& name);

class NotificationDrawerBody : public QWidget {
    Q_OBJECT
public:
    explicit NotificationDrawerBody(NotificationController* controller, QWidget* parent = nullptr);

    QWidget* clearAllButton() const { return m_clearAll; }
    // The list area's current content (rebuilt when the lists change).
    QWidget* listContent() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuildList();

    QPointer<NotificationController> m_controller;
    QWidget* m_clearAll = nullptr;
    QScrollArea* m_scroll = nullptr;
};
