#pragma once

// The desktop add-meeting page: "SCHEDULE VIA LINK" (event types and the
// weekly working hours behind the booking link) and "CREATE MEETING
// MANUALLY" (a meeting in a free slot of the connected calendar).

#include "core/lifetime.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class DtTabStrip;
class MeetingController;
struct MeetingTypeModel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

class AddMeetingScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit AddMeetingScreenDesktop(QWidget* parent = nullptr);
    ~AddMeetingScreenDesktop() override;

    void showTab(int index);
    int currentTab() const;
    DtTabStrip* tabStrip() const { return m_tabStrip; }
    // Opens the event-type drawer, for a new type when `editing` is null.
    void openEventTypeDrawer(const MeetingTypeModel* editing);

private:
    QWidget* buildLinkTab();
    QWidget* buildManualTab();
    void rebuildEventTypes();
    void rebuildAvailability();
    void updateCreateButton();
    void pickHour(int row, bool start, const QString& held);

    QPointer<MeetingController> m_c;
    QStackedWidget* m_tabs = nullptr;
    DtTabStrip* m_tabStrip = nullptr;
    QVBoxLayout* m_eventRows = nullptr;
    QVBoxLayout* m_hoursRows = nullptr;
    QPushButton* m_create = nullptr;
    core::Lifetime m_lifetime { this };
};

namespace meeting_pages {
// Pops `page` when it is the top of the shell's page stack.
void closePage(QWidget* page);
// A click of `button` sends the controller's form through `send` and closes
// `page` once the server took it.
void sendThenClose(
    QPushButton* button, QWidget* page, MeetingController* controller, QCoro::Task<bool> (MeetingController::*send)());
} // namespace meeting_pages
