#include "pages/dev/meeting_screens_gallery.h"

#include "pages/dev/compact_gallery_entries.h"
#include "pages/dev/gallery_support.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/meeting_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/meetings/compact/add_events.h"
#include "pages/shared/meetings/desktop_meeting_scheduler.h"
#include "pages/shared/meetings/schedule_meeting_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QCoro::Task<> meetingGalleryOpenMeeting(QString route)
{
    QPointer<MeetingController> c(gallery_support::keptController<MeetingController>());
    const std::function<bool()> loaded
        = [c] { return !c || (!c->meetings.state.isLoading.peek() && !c->meetings.state.rows.peek().isEmpty()); };
    co_await gallery_support::waitUntil(loaded);
    if (!c || c->meetings.state.rows.peek().isEmpty())
        co_return;
    c->selectedMeeting = c->meetings.state.rows.peek().first();
    core::Navigator::instance().to(route);
}

QCoro::Task<> meetingGalleryCreation(int tab)
{
    MeetingController* c = gallery_support::keptController<MeetingController>();
    c->currentTabIndex = tab;
    core::Navigator::instance().to(QStringLiteral("/add-new-meeting"));
    co_return;
}

QCoro::Task<> meetingGalleryEventForm(bool editing)
{
    QPointer<MeetingController> c(gallery_support::keptController<MeetingController>());
    c->currentTabIndex = 0;
    core::Navigator::instance().to(QStringLiteral("/add-new-meeting"));
    if (!editing) {
        c->clearEvent();
        c->eventDuration = 30;
        co_await AddEventScreen::open(c, std::nullopt);
        co_return;
    }
    const std::function<bool()> loaded
        = [c] { return !c || (!c->isEventTypesLoading.peek() && !c->eventTypes.peek().isEmpty()); };
    co_await gallery_support::waitUntil(loaded);
    if (!c || c->eventTypes.peek().isEmpty())
        co_return;
    const MeetingTypeModel type = c->eventTypes.peek().first();
    c->loadEventForEdit(type);
    co_await AddEventScreen::open(c, type);
}

// The three kinds of record Meet, on seeded records.
QCoro::Task<> meetingGalleryMeetButtons()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("meetButtonsPage"));
    page->setAutoFillBackground(true);
    auto* v = box::column(page, QMargins(16, 16, 16, 16), 12);
    const auto add = [&](const QString& caption, const QString& email, const QString& kind, const QString& id) {
        v->addWidget(profile::label(caption, 14, 600, tokens::kTextOnSurface, page));
        auto* meet
            = new MeetingButtonUpdate(email.isEmpty() ? std::nullopt : std::optional<QString>(email), kind, id, page);
        meet->setObjectName(QStringLiteral("meet:") + kind);
        v->addWidget(meet);
    };
    add(QStringLiteral("Contact (Contacts)"), QStringLiteral("ava.thompson@northwind.example"),
        QStringLiteral("Contacts"), QStringLiteral("1"));
    add(QStringLiteral("Lead (leads)"), QStringLiteral("lead.one@example.com"), QStringLiteral("leads"),
        QStringLiteral("1"));
    add(QStringLiteral("Deal (deals)"), QStringLiteral("deal.contact@example.com"), QStringLiteral("deals"),
        QStringLiteral("1"));
    add(QStringLiteral("Deal without e-mail"), QString(), QStringLiteral("deals"), QStringLiteral("3"));
    auto* close = new QPushButton(QStringLiteral("Close"), page);
    close->setObjectName(QStringLiteral("meetButtonsClose"));
    v->addWidget(close);
    v->addStretch(1);
    OverlayOptions o;
    o.barrierOpacity = 0;
    o.dismissOnBarrier = false;
    o.placement = [](const QRect& area, QWidget*) { return area; };
    DtOverlayRoute* route = DtOverlayRoute::push(page, o);
    if (!route) {
        delete page;
        co_return;
    }
    QObject::connect(close, &QPushButton::clicked, route, [route] { route->close(); });
    co_await route->result();
}

} // namespace

namespace meeting_screens_gallery {

const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("meetingScreens"),
    .heading = QStringLiteral("Compact meeting screens (sign in first; the calendar state is the user's)"),
    .entries = {
        { QStringLiteral("Meetings"),
            []() -> QCoro::Task<> {
                core::Navigator::instance().to(QStringLiteral("/meetings"));
                co_return;
            } },
        { QStringLiteral("Meeting detail"),
            [] { return meetingGalleryOpenMeeting(QStringLiteral("/meeting-detail")); } },
        { QStringLiteral("Schedule via link"), [] { return meetingGalleryCreation(0); } },
        { QStringLiteral("Create manually"), [] { return meetingGalleryCreation(1); } },
        { QStringLiteral("Edit meeting"), [] { return meetingGalleryOpenMeeting(QStringLiteral("/edit-meeting")); } },
        { QStringLiteral("New event type"), [] { return meetingGalleryEventForm(false); } },
        { QStringLiteral("Edit event type"), [] { return meetingGalleryEventForm(true); } },
        { QStringLiteral("Meet buttons"), [] { return meetingGalleryMeetButtons(); } },
    },
};

} // namespace meeting_screens_gallery
